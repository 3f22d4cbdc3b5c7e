#pragma once

#include "ui/ViewLook.h"

#include <QWidget>
#include <memory>

namespace Ui {
class ViewOptionsPage;
}

class QDialog;

// The options dialog's page for the views' look: theme, times, nick colours, font and size. It
// shows the look each time it is shown, and applies what it holds when `dialog` is accepted.
class ViewOptionsPage : public QWidget
{
    Q_OBJECT

public:
    ViewOptionsPage(ViewLook& look, QDialog& dialog);
    ~ViewOptionsPage() override;

    // The look as the page's controls hold it now.
    ViewLookSettings chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLook(const ViewLookSettings& settings);
    void showFont(const QFont& font);
    void chooseFont();

    std::unique_ptr<Ui::ViewOptionsPage> ui;
    ViewLook& m_look;
    // The font the page holds, before its size; empty: the desktop's.
    QString m_font;
    // Whether the dialog was shown, so that the page holds a look the user saw.
    bool m_shown = false;
};
