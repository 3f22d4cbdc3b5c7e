#pragma once

#include "session/BotSession.h"
#include "session/FormatCodes.h"
#include "session/InputCompletion.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class BotTab;
}

class QAbstractItemView;
class QAction;
class QLayout;
class QMenu;
class QModelIndex;
class QSortFilterProxyModel;
class QSplitter;
class QTimer;
class BotConnection;
class BotProfiles;
class DesktopAlerts;
class LineView;
class PartyLineSession;
class ReconnectSchedule;
class UserFlagsDialog;
class UsersByBotModel;
struct SettingKey;
struct ChatAlert;

// One bot in the main window: its notice pane, party-line view, user list with its popup
// menu, the information box (bot name, status, user count, lamps) and its own input line, over
// the bot's session, which the tab owns.
class BotTab : public QWidget
{
    Q_OBJECT

public:
    BotTab(BotProfiles& profiles, const QByteArray& profileName, QWidget* parent = nullptr);
    ~BotTab() override;

    BotSession& botSession() const { return *m_botSession; }
    const QByteArray& profileName() const { return m_botSession->profileName(); }

    // The only writer of the party-line view; a line not `logged` stays out of the message log.
    void displayLine(const QByteArray& line, const QList<StyledRun>& runs = {}, bool logged = true);
    void setBotNameLabel(const QByteArray& name);
    void setUserFlagsDialog(UserFlagsDialog* dialog) { m_userFlagsDialog = dialog; }
    int beepsSounded() const { return m_beeps; }
    // Characters shown in the party-line view since the start, dropped lines included: each line
    // counts its shown length (UTF-16) and a line break.
    int viewPosition() const { return m_viewPosition; }
    // Chat lines of others shown while the tab was not in front, or the window not active.
    int unreadCount() const { return m_unread; }
    bool mentionUnread() const { return m_mentionUnread; }
    void clearUnread();
    // The tab is in front of the window, or no longer.
    void setShownInFront(bool inFront);
    // The main window's buttons live in the tab in front, where the window first had them.
    QLayout* buttonSlot() const;
    QSplitter* viewSplitter() const;
    // The height of the botnet panel above the user list; 0 while it is hidden.
    int botnetPanelHeight() const;
    // Shows the panel at `height` pixels, or hides it for 0.
    void showBotnetPanel(int height);
    // The user list shows the users grouped by bot, or all in one list.
    bool usersGroupedByBot() const;
    void groupUsersByBot(bool grouped);
    LineView* partyLineView() const;
    LineView* noticePane() const;
    void focusInputLine();
    QWidget* inputLine() const;
    // Ctrl+F: the notices when they have the focus, else the party line.
    void openFindBar();
    // The selected entry of the user list ("nick@bot"), or empty when none is selected.
    QByteArray selectedEntry() const;
    void lightSendLamp();
    // The lamps and the AWAY indicator take the theme's colours again.
    void repaintIndicators();

    // Disconnect: asks for the quit message (kept for the next time) and sends ".quit".
    void disconnectFromBot();
    // The quit message, asked as Disconnect asks it; nullopt when the user cancelled.
    std::optional<QByteArray> askQuitMessage();
    void goAway();

    // The timers.
    void onLampTimer();

    // The user list's popup menu and its commands.
    void prepareUserMenu();
    void onIgnoreChosen();
    void onWhoisChosen();
    void onNoteChosen();
    void onBootChosen();
    void onInfoChosen();
    void onEmailChosen();
    void onNickChosen();
    void onFlagsChosen();
    void onSendFileChosen();
    // A double click on an entry runs the profile's double-click action on it.
    void onUserDoubleClicked(const QModelIndex& index);

signals:
    // A line of others was shown while the tab or the window was not in front: the unread count
    // or the mention mark changed.
    void unreadChanged();
    // A chat line named the user while the window was not active: `line` said by `sender`.
    void mentioned(const QString& sender, const QString& line, bool beepOnNick);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireSession();
    void wireViews();
    void setUpBotnetPanel();
    void followBotnet(bool follow);
    void chooseBot(const QByteArray& bot);
    void showUsersFrom(QAbstractItemModel& users);
    void selectShownUserRow(int row);
    void setUpUsersByBot();
    void keepGroupsOpen();
    // The user list shown now: the flat list or the one grouped by bot.
    QAbstractItemView* shownUserList() const;
    // The user entry on a row of the flat list as it is shown (filtered or not).
    QByteArray entryOfShownRow(int shownRow) const;
    // The row in the flat list's model of the selected user of the shown list, or -1.
    int selectedUserRow() const;
    // The input line masks what is typed while the bot waits for a secret.
    void wireSecretInput();
    void createUserMenu();
    void showUserMenu(const QPoint& position);
    bool rightButtonOnUserList(QObject* watched, QEvent* event) const;
    void setIgnored(const QByteArray& entry, bool ignored);
    void askAboutSelectedUser(const QByteArray& command);
    bool askStoredMessage(const SettingKey& key, const QString& caption, const QString& prompt, QByteArray& message);
    void changeUserValue(const QString& caption, const std::function<QString(const QByteArray&)>& prompt,
                         const QByteArray& command);
    void showStatus(const QString& status);
    void paintAwayIndicator(bool lit);
    void sendLine(const QByteArray& text);
    void beep();
    void appendNotice(const QByteArray& line, const QList<StyledRun>& runs);
    void noteUnread(const ChatAlert& chat, QByteArrayView line, bool beepOnNick);
    void askPassword(const QString& caption, const QString& prompt);
    void askTrust(const CertificateFacts& facts);
    void sendTypedLine();
    // Tab and Shift+Tab on an input line with text complete the word before the cursor; every
    // other key ends the completion's cycle. False when the key is left to the input line.
    bool completeWord(const QKeyEvent& key);
    // The syntax line under the input line (see BotTabSyntax.cpp).
    void wireSyntaxLine();
    void updateSyntaxLine();
    void showSyntax(const QString& syntax);
    // Escape hides a shown syntax line until the command word changes; false when none is shown.
    bool hideSyntaxLine();

    std::unique_ptr<Ui::BotTab> ui;
    BotProfiles& m_profiles;
    BotSession* m_botSession;
    PartyLineModel& m_model;
    // Puts out the received and send lamps.
    QTimer* m_lampTimer = nullptr;
    // The user list as shown: all users, or those of the bot chosen in the botnet panel.
    QSortFilterProxyModel* m_usersOfBot;
    QByteArray m_chosenBot;
    UsersByBotModel* m_usersByBot = nullptr;
    // Bots whose group the user closed, in lower case: they stay closed when the list regroups.
    QSet<QString> m_closedBots;
    QMenu* m_userMenu = nullptr;
    QAction* m_ignoreAction = nullptr;
    UserFlagsDialog* m_userFlagsDialog = nullptr;
    InputCompletion m_completion;
    // The syntax the syntax line shows, whole; the label may show it shortened.
    QString m_syntax;
    // The command (in lower case) whose syntax Escape hid; empty when none is hidden.
    QByteArray m_syntaxHiddenFor;
    int m_beeps = 0;
    int m_viewPosition = 0;
    int m_unread = 0;
    bool m_mentionUnread = false;
    bool m_inFront = false;
    bool m_receiveLampLit = false;
    bool m_sendLampLit = false;
};
