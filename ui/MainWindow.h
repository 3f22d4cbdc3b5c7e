#pragma once

#include "session/FormatCodes.h"
#include "session/InputHistory.h"
#include "session/PartyLineModel.h"

#include <QByteArray>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class MainWindow;
}

class QAction;
class QMenu;
class QTimer;
class QTextDocument;
class BotConnection;
class BotProfiles;
class OptionsDialog;
class PartyLineSession;
class StartupWindow;
class UserFlagsDialog;

// The main window: the party line, the notices, the users present and the connection.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // Connects with the profiles' current profile and reads its options from them.
    explicit MainWindow(BotProfiles& profiles, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The only writer of the party-line view.
    void DisplayLine(const QByteArray& line, const QList<StyledRun>& runs = {});
    void setBotNameLabel(const QByteArray& name);
    // What an arrival's bytes go through once taken from the TCP control.
    void handleArrival(const QByteArray& data);

    BotConnection* tcp() const { return m_connection; }
    PartyLineSession* session() const { return m_session; }
    PartyLineModel& partyLine() { return m_model; }
    int beepsSounded() const { return m_beeps; }
    const InputHistory& inputHistory() const { return m_history; }
    // Characters the party-line view holds: each line counts its shown length and a line break.
    int viewPosition() const { return m_viewPosition; }

    void setOptionsDialog(OptionsDialog* dialog);
    void setUserFlagsDialog(UserFlagsDialog* dialog);
    // The startup window, closed with the main window once it exists.
    void setStartupWindow(StartupWindow* window);
    void lightSendLamp();

    // Handlers, connected to their controls and events.
    void FormCreate();
    void Button3Click();
    void Button4Click();
    void Button6Click();
    void Button2Click();
    void Button1Click();
    void TCP1Connect();
    void TCP1DataArrival(qint64 bytesTotal);
    void TCP1Close();
    void TCP1Error();
    void TCP1SendComplete();
    void Timer1Timer();
    void Timer2Timer();

    // The user list's popup menu and its commands.
    void PopupMenu1Popup();
    void Ignore1Click();
    void Whois1Click();
    void Note1Click();
    void Boot1Click();
    void Info1Click();
    void EMail1Click();
    void Nick1Click();
    void Flags1Click();
    void SendFile1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void wireControls();
    void createPopupMenu();
    void showPopupMenu(const QPoint& position);
    bool rightButtonOnUserList(QObject* watched, QEvent* event) const;
    void changeUserValue(const QString& caption, const std::function<QString(const QByteArray&)>& prompt,
                         const QByteArray& command);
    void setStatus(const QString& status);
    void setConnectionButtons(bool open);
    void paintAwayIndicator(bool lit);
    void sendLine(const QByteArray& text);
    void sendQuit(const QByteArray& message);
    void beep();
    void appendNotice(const QByteArray& line, const QList<StyledRun>& runs);
    void scrollViewToEnd();
    static void releaseOldLayouts(QTextDocument* document, int& releasedUpTo);
    void scrollPaneToEnd();
    void inputEnter();
    // The selected entry of the user list, or empty when none is selected.
    QByteArray selectedEntry() const;

    std::unique_ptr<Ui::MainWindow> ui;
    PartyLineModel m_model;
    BotConnection* m_connection = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    // A bot that does not answer ".quit" by closing is left after this long.
    QTimer* m_quitTimeout = nullptr;
    PartyLineSession* m_session = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Ignore2 = nullptr;
    bool m_viewHasLines = false;
    bool m_paneHasLines = false;
    int m_viewLayoutsKept = 0;
    int m_paneLayoutsKept = 0;
    bool m_inArrival = false;
    int m_beeps = 0;
    BotProfiles& m_profiles;
    OptionsDialog* m_optionsDialog = nullptr;
    UserFlagsDialog* m_userFlagsDialog = nullptr;
    StartupWindow* m_startupWindow = nullptr;
    InputHistory m_history;
    int m_viewPosition = 0;
    bool m_receiveLampLit = false;
    bool m_sendLampLit = false;
    int m_autoDisconnectSeconds = 0;
    int m_autoDisconnectMinutes = 0;
};
