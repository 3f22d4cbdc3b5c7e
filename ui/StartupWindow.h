#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class StartupWindow;
}

class QUrl;

// The startup window, shown at start unless CONFIG/STARTUP says not to, and reused as the
// About box. Its OK only hides it; it lives until the program ends.
class StartupWindow : public QDialog
{
    Q_OBJECT

public:
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit StartupWindow(QWidget* parent = nullptr);
    ~StartupWindow() override;

    void onOkClicked();
    void onHomePageClicked();

    // Shows the window as the About box, usable while `owner` (a modal dialog) stays open.
    void showAsAbout(QWidget* owner);

    // How the home page is opened; the desktop's browser unless replaced (tests record it).
    static void setUrlOpener(UrlOpener opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::StartupWindow> ui;
};

// The options dialog's About: creates the startup window when it does not exist yet and shows
// it as the About box.
void showAboutWindow(QWidget* owner);
