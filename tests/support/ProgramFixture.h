#pragma once

#include "app/ProgramWindows.h"
#include "support/ScriptedPrompts.h"
#include "support/TestSettings.h"
#include "ui/MainWindow.h"

#include <QByteArray>
#include <QWidget>

// The whole program for one test case: private settings holding one profile "PELLIX" (with a
// plain-text password, so no secret store is needed) that points at the given port on
// loopback, every window created as at program start (no startup window), prompts scripted.
class ProgramFixture
{
public:
    explicit ProgramFixture(quint16 port = 3333, const QByteArray& userName = "bob",
                            const QByteArray& extraSettings = {}, const QByteArray& password = "secret");
    ~ProgramFixture();

    template <typename Control> Control* control(const char* name) const
    {
        return mainWindow->findChild<Control*>(QLatin1String(name));
    }
    // The profile option `key` of the current profile, written to the settings file.
    void setOption(const QByteArray& key, const QByteArray& value) const;
    // Every window deleted and created again, as at the next start of the program, on the same
    // settings file.
    void restart() const;

    TestSettings settings;
    ScriptedPrompts prompts;
};
