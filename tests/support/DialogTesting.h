#pragma once

#include "support/TestProgram.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

// A control of a window by its name; the test fails when it is missing.
template <typename Control> Control* FindControl(const QWidget* window, const char* name)
{
    Control* control = window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!control)
        qFatal("no control named %s", name);
    return control;
}

// The keys of one section of a settings file's text, in file order (section names compared
// without regard to letter case, as the settings file does).
QList<QByteArray> SectionKeys(const QByteArray& content, const QByteArray& section);

// Saves a picture of the window under the build folder's "screenshots", for looking at.
void SaveScreenshot(QWidget& window, const QString& name);
