#include "ui/MainWindow.h"

#include "core/BotProfiles.h"
#include "core/PlatformError.h"
#include "core/Prompts.h"
#include "core/SettingKeys.h"
#include "core/SettingsFile.h"
#include "session/BotSession.h"
#include "session/HistoryFile.h"
#include "session/LogFileSharing.h"
#include "session/MessageLog.h"
#include "session/PartyLineSession.h"
#include "ui/BotTab.h"
#include "ui/OptionsDialog.h"
#include "ui/PacedAction.h"
#include "ui/StartupWindow.h"
#include "ui/TabMarks.h"
#include "ui/TrayIcon.h"
#include "ui/UnreadLines.h"
#include "ui/ViewLook.h"
#include "ui/WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>

namespace {
// The window as first designed: its size, and the heights of the notice pane and the party-line view.
const QSize OriginalSize(560, 375);
const QList<int> OriginalPaneHeights{113, 217};
// A tab's label shows a new unread count at most this often.
constexpr int TabLabelIntervalMs = 250;
// Profile names in OPENTABS are separated by this.
constexpr char TabSeparator = ',';

// The bot's connection is open: logging in or logged in.
bool connectionOpen(BotSession::State state)
{
    return state == BotSession::State::LoggingIn || state == BotSession::State::Online;
}
} // namespace

MainWindow::MainWindow(BotProfiles& profiles, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()), m_profiles(profiles),
      m_logFiles(std::make_shared<LogFileSharing>())
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/pellix.png")));
    m_unreadLines = new UnreadLines(*this);
    m_viewLook = new ViewLook(m_profiles.settings(), this);
    m_viewLook->addZoomKeys(*this);
    connect(m_viewLook, &ViewLook::changed, this, [this] {
        for (int i = 0; i < tabCount(); ++i)
            tabAt(i)->repaintIndicators();
    });
    m_plainTitle = windowTitle() + QStringLiteral(" 0") + QStringLiteral(".6B3") + QStringLiteral(" May 1998");

    // A settings file that was not read whole is kept as it is: no first-run profile over it.
    const QString unreadSettings = m_profiles.settings().readProblemMessage();
    if (unreadSettings.isEmpty())
        Prompts::reportPlatformErrors([this] { m_profiles.seedFirstProfile(); });
    else
        Prompts::showError(unreadSettings);
    const QByteArray botLabel = m_profiles.load();
    restoreTabs();
    // The stored label names the current profile's bot; the other tabs name their own.
    BotTab* labelled = tabOf(m_profiles.currentName());
    (labelled ? labelled : currentTab())->setBotNameLabel(botLabel);
    wireControls();
    wireShortcuts();
    onCurrentTabChanged(ui->botTabs->currentIndex());
    restorePlacement();
    currentTab()->focusInputLine();
}

MainWindow::~MainWindow() = default;

void MainWindow::wireControls()
{
    connect(ui->connectButton, &QPushButton::clicked, this, &MainWindow::connectToBot);
    connect(ui->disconnectButton, &QPushButton::clicked, this, &MainWindow::disconnectFromBot);
    connect(ui->awayButton, &QPushButton::clicked, this, &MainWindow::goAway);
    connect(ui->optionsButton, &QPushButton::clicked, this, &MainWindow::openOptions);
    connect(ui->exitButton, &QPushButton::clicked, this, &MainWindow::exitProgram);
    connect(ui->botTabs, &QTabWidget::currentChanged, this, &MainWindow::onCurrentTabChanged);
    connect(ui->botTabs, &QTabWidget::tabCloseRequested, this, &MainWindow::closeTab);
}

void MainWindow::wireShortcuts()
{
    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    // Ctrl+F searches the notices when they have the focus, else the party line, wherever the
    // focus is in the tab (the input line, most of the time).
    shortcut(QKeySequence::Find, [this] { currentTab()->openFindBar(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), &MainWindow::newTab);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { closeTab(ui->botTabs->currentIndex()); });
    const auto step = [this](int by) {
        const int count = ui->botTabs->count();
        ui->botTabs->setCurrentIndex((ui->botTabs->currentIndex() + by + count) % count);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), [step] { step(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), [step] { step(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), [step] { step(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [step] { step(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [step] { step(-1); });
    for (int number = 1; number <= 9; ++number) {
        shortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + number)), [this, number] {
            if (number <= ui->botTabs->count())
                ui->botTabs->setCurrentIndex(number - 1);
        });
    }
}

BotTab* MainWindow::addTab(const QByteArray& profileName)
{
    auto* tab = new BotTab(m_profiles, profileName);
    tab->botSession().messageLog().setSharing(m_logFiles);
    tab->setUserFlagsDialog(m_userFlagsDialog);
    m_viewLook->addView(tab->noticePane());
    m_viewLook->addView(tab->partyLineView());
    tab->setBotNameLabel(profileName);
    // A new tab shares the views out as the tab in front does.
    if (BotTab* model = currentTab()) {
        tab->viewSplitter()->setSizes(model->viewSplitter()->sizes());
        tab->showBotnetPanel(model->botnetPanelHeight());
        tab->groupUsersByBot(model->usersGroupedByBot());
    } else {
        tab->viewSplitter()->setSizes(OriginalPaneHeights);
    }
    BotSession& session = tab->botSession();
    adjustOptionsOf(session);
    connect(&session, &BotSession::stateChanged, this, [this, tab] {
        updateTabLabel(tab);
        if (tab == currentTab())
            showButtonsFor(tab);
    });
    // A flood in a tab behind would otherwise relay the tab bar out for every line.
    auto* labelUpdate = new PacedAction(*tab, TabLabelIntervalMs, [this, tab] { updateTabLabel(tab); });
    connect(tab, &BotTab::unreadChanged, this, [this, labelUpdate] {
        labelUpdate->request();
        updateTitle();
    });
    connect(tab, &BotTab::mentioned, this, [this, tab](const QString& sender, const QString& line, bool beepOnNick) {
        // With several bots the notification says which bot the line came from.
        const QString who = tabCount() > 1 ? tr("%1 on %2").arg(sender, QString::fromUtf8(tab->profileName())) : sender;
        m_unreadLines->mentioned(*tab, who, line, beepOnNick);
    });
    ui->botTabs->addTab(tab, QString::fromUtf8(profileName));
    tab->setShownInFront(tab == currentTab());
    updateTabLabel(tab);
    return tab;
}

BotTab* MainWindow::openTab(const QByteArray& profileName)
{
    BotTab* tab = tabOf(profileName);
    if (!tab)
        tab = addTab(profileName);
    ui->botTabs->setCurrentWidget(tab);
    updateTitle();
    return tab;
}

void MainWindow::closeTab(int index)
{
    BotTab* tab = tabAt(index);
    if (!tab || tabCount() == 1)
        return;
    BotSession& session = tab->botSession();
    if (session.isOpen()) {
        ui->botTabs->setCurrentWidget(tab);
        tab->disconnectFromBot();
        // Cancelled: the tab stays.
        if (session.state() != BotSession::State::Disconnecting)
            return;
    }
    session.cancelPending();
    // The buttons live in the tab in front: they move out before the tab goes.
    ui->buttonPanel->setParent(this);
    ui->botTabs->removeTab(ui->botTabs->indexOf(tab));
    // The quit line leaves before the connection goes with the tab; the window no longer
    // follows the session.
    session.disconnect(this);
    session.closeAfterQuit(*this);
    tab->deleteLater();
    onCurrentTabChanged(ui->botTabs->currentIndex());
    updateTray();
}

void MainWindow::newTab()
{
    QStringList names;
    for (const BotProfile& bot : m_profiles.stored())
        names.append(QString::fromUtf8(bot.name));
    const QString newBot = tr("New bot...");
    names.append(newBot);
    QString chosen;
    if (!Prompts::askChoice(tr("New tab"), tr("Bot :"), names, chosen))
        return;
    if (chosen == newBot) {
        openOptions();
        return;
    }
    BotTab* tab = openTab(chosen.toUtf8());
    if (tab->botSession().canConnect() && tab->botSession().state() == BotSession::State::Disconnected)
        tab->botSession().connectToBot();
}

QList<QByteArray> MainWindow::connectProfiles(const QList<QByteArray>& profileNames)
{
    QList<QByteArray> unknown;
    BotTab* first = nullptr;
    for (const QByteArray& name : profileNames) {
        if (!m_profiles.find(name)) {
            if (!unknown.contains(name))
                unknown.append(name);
            continue;
        }
        BotTab* tab = tabOf(name);
        // The one tab the window started with, unconnected, takes the first profile.
        if (!tab && !first && tabCount() == 1 &&
            currentTab()->botSession().state() == BotSession::State::Disconnected) {
            tab = currentTab();
            tab->botSession().retarget(name);
            tab->setBotNameLabel(name);
            updateTabLabel(tab);
        }
        tab = tab ? tab : addTab(name);
        if (!first)
            first = tab;
        if (tab->botSession().state() == BotSession::State::Disconnected)
            tab->botSession().connectToBot();
    }
    if (first)
        ui->botTabs->setCurrentWidget(first);
    updateTitle();
    return unknown;
}

BotTab* MainWindow::currentTab() const
{
    return qobject_cast<BotTab*>(ui->botTabs->currentWidget());
}

BotTab* MainWindow::tabAt(int index) const
{
    return qobject_cast<BotTab*>(ui->botTabs->widget(index));
}

BotTab* MainWindow::tabOf(const QByteArray& profileName) const
{
    for (int i = 0; i < tabCount(); ++i)
        if (tabAt(i)->profileName() == profileName)
            return tabAt(i);
    return nullptr;
}

int MainWindow::tabCount() const
{
    return ui->botTabs->count();
}

void MainWindow::onCurrentTabChanged(int index)
{
    BotTab* shown = tabAt(index);
    if (!shown)
        return;
    for (int i = 0; i < tabCount(); ++i)
        tabAt(i)->setShownInFront(i == index);
    // The buttons stand where the single-bot window had them, under the tab's information box.
    shown->buttonSlot()->addWidget(ui->buttonPanel);
    ui->buttonPanel->show();
    // Tab goes from the input line on to the buttons, in their order.
    const QList<QWidget*> order{shown->inputLine(),   ui->fileSystemButton, ui->awayButton, ui->connectButton,
                                ui->disconnectButton, ui->optionsButton,    ui->exitButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    showButtonsFor(shown);
    updateTitle();
    shown->focusInputLine();
}

void MainWindow::showButtonsFor(BotTab* tab)
{
    const BotSession& session = tab->botSession();
    ui->connectButton->setEnabled(session.canConnect());
    ui->disconnectButton->setEnabled(session.canDisconnect());
    ui->awayButton->setEnabled(session.canGoAway());
}

void MainWindow::updateTabLabel(BotTab* tab)
{
    const int index = ui->botTabs->indexOf(tab);
    if (index < 0)
        return;
    // Through the tab bar: the tab widget's own setters lay it out and repaint it whole, the
    // views included, even while its bar is hidden; a shown bar that needs another size asks for
    // that layout itself.
    QTabBar* bar = ui->botTabs->tabBar();
    bar->setTabText(index, tabText(tab->profileName(), tab->unreadCount(), tab->mentionUnread()));
    bar->setTabIcon(index, stateMark(tab->botSession().state()));
    bar->setTabToolTip(index, tab->botSession().status());
    // The close button shows a cross only: a screen reader says what it closes.
    if (QWidget* closeButton = bar->tabButton(index, QTabBar::RightSide))
        closeButton->setAccessibleName(tr("Close %1").arg(QString::fromUtf8(tab->profileName())));
    updateTray();
}

// With several bots the title names the bot in front; the count is of all the tabs' unread lines.
void MainWindow::updateTitle()
{
    int unread = 0;
    for (int i = 0; i < tabCount(); ++i)
        unread += tabAt(i)->unreadCount();
    BotTab* tab = currentTab();
    m_unreadLines->setPlainTitle(tabCount() > 1 && tab
                                     ? QString::fromUtf8(tab->profileName()) + QStringLiteral(" - ") + m_plainTitle
                                     : m_plainTitle);
    m_unreadLines->setCount(unread);
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && currentTab())
        currentTab()->clearUnread();
    return QWidget::event(event);
}

void MainWindow::setOptionsDialog(OptionsDialog* dialog)
{
    m_optionsDialog = dialog;
    for (int i = 0; i < tabCount(); ++i)
        adjustOptionsOf(tabAt(i)->botSession());
    if (!dialog)
        return;
    connect(dialog, &QDialog::accepted, this, &MainWindow::onOptionsAccepted);
    connect(dialog, &OptionsDialog::historyTurnedOff, this, [this](const QByteArray& profileName) {
        if (BotTab* tab = tabOf(profileName))
            tab->botSession().forgetLastingHistory();
        else
            HistoryFile(HistoryFile::defaultFolder()).remove(profileName);
    });
}

// The OK applies to the live connection of the profile it saved and to nothing else. A tab with
// nothing open takes the profile the user chose, as the single-bot window always did.
void MainWindow::onOptionsAccepted()
{
    const QByteArray saved = m_profiles.currentName();
    if (BotTab* tab = tabOf(saved)) {
        tab->botSession().refreshOptions();
        return;
    }
    BotTab* tab = currentTab();
    if (tab->botSession().state() != BotSession::State::Disconnected &&
        tab->botSession().state() != BotSession::State::WaitingToReconnect)
        return;
    tab->botSession().retarget(saved);
    updateTabLabel(tab);
    updateTitle();
}

void MainWindow::adjustOptionsOf(BotSession& session)
{
    if (!m_optionsDialog) {
        session.setOptionsAdjustment({});
        return;
    }
    session.setOptionsAdjustment(
        [dialog = m_optionsDialog](ProfileOptions& options) { dialog->applyConnectControls(options); });
}

void MainWindow::setUserFlagsDialog(UserFlagsDialog* dialog)
{
    m_userFlagsDialog = dialog;
    for (int i = 0; i < tabCount(); ++i)
        tabAt(i)->setUserFlagsDialog(dialog);
}

void MainWindow::setStartupWindow(StartupWindow* window)
{
    m_startupWindow = window;
}

void MainWindow::setDesktopAlerts(DesktopAlerts* alerts)
{
    m_alerts = alerts;
    m_unreadLines->setDesktopAlerts(alerts);
}

// The tabs open at the last exit (OPENTABS), or the current profile's alone; those whose
// profile asks for it connect.
void MainWindow::restoreTabs()
{
    const QByteArray current = m_profiles.currentName();
    QList<QByteArray> names;
    for (const QByteArray& name : Setting::OpenTabs.read(m_profiles.settings()).split(TabSeparator))
        if (!name.isEmpty() && m_profiles.find(name) && !names.contains(name))
            names.append(name);
    if (names.size() < 2)
        names = {current};
    for (const QByteArray& name : names)
        addTab(name);
    BotTab* front = tabOf(Setting::CurrentTab.read(m_profiles.settings()));
    if (!front)
        front = tabOf(current) ? tabOf(current) : tabAt(0);
    ui->botTabs->setCurrentWidget(front);
    for (int i = 0; i < tabCount(); ++i) {
        BotSession& session = tabAt(i)->botSession();
        if (Setting::ConnectAtStart.readFlag(m_profiles.settings(), session.profileName()))
            session.connectToBot();
    }
}

// OPENTABS and CURRENTTAB are written only once several tabs were open, so that a single-bot
// user's file stays as it was.
void MainWindow::rememberTabs()
{
    SettingsFile& settings = m_profiles.settings();
    if (tabCount() < 2 && !settings.hasKey("CONFIG", Setting::OpenTabs.key))
        return;
    QByteArray names;
    for (int i = 0; i < tabCount(); ++i) {
        const QByteArray& name = tabAt(i)->profileName();
        if (name.contains(TabSeparator))
            continue;
        names += (names.isEmpty() ? "" : QByteArray(1, TabSeparator)) + name;
    }
    Setting::OpenTabs.write(settings, {}, tabCount() < 2 ? QByteArray() : names);
    Setting::CurrentTab.write(settings, {}, tabCount() < 2 ? QByteArray() : currentTab()->profileName());
}

// The window's size, position and splitter of the last run; the original arrangement when there
// are none.
void MainWindow::restorePlacement()
{
    QRect original(QPoint(), OriginalSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        original.moveCenter(screen->availableGeometry().center());
    const WindowPlacement placement =
        WindowPlacement::read(m_profiles.settings()).value_or(WindowPlacement{original, false, OriginalPaneHeights});
    for (int i = 0; i < tabCount(); ++i) {
        // Kept when the placement read back names another number of panes.
        tabAt(i)->viewSplitter()->setSizes(OriginalPaneHeights);
        placement.applyTo(*this, *tabAt(i)->viewSplitter());
    }
    const int botnetPanel = Setting::BotnetPanel.read(m_profiles.settings()).toInt();
    const bool usersByBot = Setting::UsersByBot.readFlag(m_profiles.settings());
    for (int i = 0; i < tabCount(); ++i) {
        tabAt(i)->showBotnetPanel(botnetPanel);
        tabAt(i)->groupUsersByBot(usersByBot);
    }
}

// A placement that cannot be written is lost without a word: the window is closing, nothing the
// user typed is at stake, and an error box now would only hold up the end of the program.
void MainWindow::savePlacement()
{
    try {
        WindowPlacement::of(*this, *currentTab()->viewSplitter()).write(m_profiles.settings());
        // Written once the user has shown the panel: until then the file keeps no such key.
        const QByteArray botnetPanel = QByteArray::number(currentTab()->botnetPanelHeight());
        if (botnetPanel != Setting::BotnetPanel.read(m_profiles.settings()))
            Setting::BotnetPanel.write(m_profiles.settings(), {}, botnetPanel);
        const bool usersByBot = currentTab()->usersGroupedByBot();
        if (usersByBot != Setting::UsersByBot.readFlag(m_profiles.settings()))
            Setting::UsersByBot.writeFlag(m_profiles.settings(), {}, usersByBot);
        rememberTabs();
    } catch (const PlatformError&) {
    }
}

void MainWindow::connectToBot()
{
    currentTab()->botSession().connectToBot();
}

void MainWindow::disconnectFromBot()
{
    currentTab()->disconnectFromBot();
}

void MainWindow::goAway()
{
    currentTab()->goAway();
}

void MainWindow::openOptions()
{
    if (!m_optionsDialog)
        return;
    // The dialog opens on the profile of the tab in front.
    m_profiles.setCurrentName(currentTab()->profileName());
    m_optionsDialog->exec();
}

void MainWindow::exitProgram()
{
    quit();
}

void MainWindow::quit()
{
    m_quitting = true;
    close();
}

void MainWindow::connectAll()
{
    for (int i = 0; i < tabCount(); ++i) {
        BotSession& session = tabAt(i)->botSession();
        if (session.canConnect() && session.state() == BotSession::State::Disconnected)
            session.connectToBot();
    }
}

void MainWindow::disconnectAll()
{
    std::optional<std::optional<QByteArray>> quitMessage;
    for (int i = 0; i < tabCount(); ++i) {
        BotTab* tab = tabAt(i);
        if (!connectionOpen(tab->botSession().state()))
            continue;
        tab->botSession().disconnectFromBot([&quitMessage, tab] {
            if (!quitMessage)
                quitMessage = tab->askQuitMessage();
            return *quitMessage;
        });
    }
}

void MainWindow::setTrayIcon(TrayIcon* tray)
{
    m_tray = tray;
    if (!tray)
        return;
    connect(tray, &TrayIcon::connectAllRequested, this, &MainWindow::connectAll);
    connect(tray, &TrayIcon::disconnectAllRequested, this, &MainWindow::disconnectAll);
    connect(tray, &TrayIcon::quitRequested, this, &MainWindow::quit);
    updateTray();
}

void MainWindow::updateTray()
{
    if (!m_tray)
        return;
    TrayState state;
    state.open = tabCount();
    for (int i = 0; i < tabCount(); ++i) {
        const BotTab* tab = tabAt(i);
        state.connected += connectionOpen(tab->botSession().state()) ? 1 : 0;
        state.unread += tab->unreadCount();
        state.mentioned = state.mentioned || tab->mentionUnread();
    }
    m_tray->showState(state);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && currentTab()->botSession().cancelPending())
        return;
    QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // In the tray the program goes on: the bots stay connected.
    if (m_tray && m_tray->closesToTray() && !m_quitting) {
        hide();
        event->ignore();
        return;
    }
    savePlacement();
    // The connections are dropped without a quit message, and nothing reconnects.
    for (int i = 0; i < tabCount(); ++i)
        tabAt(i)->botSession().closeNow();
    if (m_startupWindow)
        m_startupWindow->close();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::setBotNameLabel(const QByteArray& name)
{
    BotTab* tab = tabOf(name);
    (tab ? tab : currentTab())->setBotNameLabel(name);
}
