#pragma once

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class StartupWindow;
}

class QUrl;
class SettingsFile;
struct WebAddresses;

// The startup window, shown at start unless CONFIG/STARTUP says not to, and reused as the
// About box. Its OK only hides it; it lives until the program ends.
class StartupWindow : public QDialog
{
    Q_OBJECT

public:
    using UrlOpener = std::function<void(const QUrl&)>;

    // CONFIG/STARTUP of `settings` keeps the "don't show again" choice.
    explicit StartupWindow(SettingsFile& settings, QWidget* parent = nullptr);
    ~StartupWindow() override;

    void onOkClicked();
    void onHomePageClicked();

    // Shows the window as the About box, usable while `owner` (a modal dialog) stays open.
    void showAsAbout(QWidget* owner);

    // Shows the report address and the home page, each only when it is not empty. The window
    // starts with the build's addresses.
    void setWebAddresses(const WebAddresses& addresses);
    // How the home page is opened; the desktop's browser unless replaced (tests record it).
    void setUrlOpener(UrlOpener opener);
    // The window that OK brings to the front when this one was shown at start.
    void setMainWindow(QWidget* window);
    // Shown by About rather than at start: its OK leaves the other windows as they are.
    bool shownAsAbout() const { return m_shownAsAbout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::StartupWindow> ui;
    SettingsFile& m_settings;
    QWidget* m_mainWindow = nullptr;
    UrlOpener m_urlOpener;
    bool m_shownAsAbout = false;
};
