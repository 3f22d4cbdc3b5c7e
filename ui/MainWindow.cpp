#include "ui/MainWindow.h"

#include "core/BotAddress.h"
#include "core/BotProfiles.h"
#include "core/NumberText.h"
#include "core/PlatformError.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/SingleLine.h"
#include "core/TextHelpers.h"
#include "net/BotConnection.h"
#include "session/ChatAlert.h"
#include "session/DisplayRules.h"
#include "session/LineStyle.h"
#include "session/MessageLog.h"
#include "session/PartyLineSession.h"
#include "session/ReconnectSchedule.h"
#include "ui/LineLayout.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/TextLines.h"
#include "ui/UnreadLines.h"
#include "ui/UpdatePacer.h"
#include "ui/UserListDelegate.h"
#include "ui/WindowPlacement.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {
const QColor LampLit(255, 0, 0);
const QColor AwayLit(255, 0, 0);
// The window as first designed: its size, and the heights of the notice pane and the party-line view.
const QSize OriginalSize(560, 375);
const QList<int> OriginalPaneHeights{113, 217};
// CONFIG/CONNECTTIMEOUT when it is missing or not a number of seconds.
constexpr int DefaultConnectTimeoutSeconds = 20;
// The shortest time between two repaints of the user list and of the information box.
constexpr int SidePaneRepaintMs = 20;

int connectTimeoutSeconds(const SettingsFile& settings)
{
    const QByteArray text = settings.readString("CONFIG", "CONNECTTIMEOUT", "");
    bool isNumber = false;
    const int seconds = text.trimmed().toInt(&isNumber);
    return isNumber && seconds > 0 && seconds <= 24 * 3600 ? seconds : DefaultConnectTimeoutSeconds;
}

// How many lines a view keeps: CONFIG/`key` when it is a number of lines, else `fallback`.
qint64 historyLimit(const SettingsFile& settings, const char* key, qint64 fallback)
{
    bool isNumber = false;
    const qint64 lines = settings.readString("CONFIG", key, "").trimmed().toLongLong(&isNumber);
    return isNumber && lines > 0 && lines <= 100000000 ? lines : fallback;
}

QString timeoutMessage(const ConnectionTarget& target, int timeoutMs)
{
    const int seconds = timeoutMs / 1000;
    return QStringLiteral("The bot at %1 did not answer within %2 %3.")
        .arg(QString::fromUtf8(addressText(target.host, target.port)))
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}
} // namespace

MainWindow::MainWindow(BotProfiles& profiles, MessageLog& messageLog, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()), m_profiles(profiles), m_messageLog(messageLog)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/icons/pellix.png")));

    m_connection = new BotConnection(this);
    m_connection->setObjectName(QStringLiteral("botConnection"));
    m_lampTimer = new QTimer(this);
    m_lampTimer->setObjectName(QStringLiteral("lampTimer"));
    m_lampTimer->setInterval(200);
    m_autoDisconnectTimer = new QTimer(this);
    m_autoDisconnectTimer->setObjectName(QStringLiteral("autoDisconnectTimer"));
    m_autoDisconnectTimer->setInterval(1000);
    m_quitTimeout = new QTimer(this);
    m_quitTimeout->setObjectName(QStringLiteral("quitTimeout"));
    m_quitTimeout->setSingleShot(true);
    m_quitTimeout->setInterval(5000);
    m_session = new PartyLineSession(m_model, m_profiles, this);
    m_reconnect = new ReconnectSchedule({}, this);
    m_unreadLines = new UnreadLines(*this);

    ui->inputLine->installEventFilter(this);
    ui->inputLine->setToolTip(
        QStringLiteral("Tab completes commands and nicks; Shift+Tab on an empty line moves to the user list"));
    ui->userList->setModel(&m_model.users());
    ui->userList->setItemDelegate(new UserListDelegate(m_model, ui->userList));
    ui->receivedLamp->setFillColor(palette().color(QPalette::Window));
    ui->sendLamp->setFillColor(palette().color(QPalette::Window));
    paintAwayIndicator(false);
    createUserMenu();
    wireControls();

    loadSettings();
    useHistoryOf(m_profiles.currentName());
    restorePlacement();
    m_lampTimer->start();
    ui->inputLine->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::setOptionsDialog(OptionsDialog* dialog)
{
    m_optionsDialog = dialog;
    // Changed options end a reconnection cycle: the user may have meant another bot.
    if (!dialog)
        return;
    connect(dialog, &QDialog::accepted, this, [this] {
        cancelReconnection();
        // While a connection is in use its lines stay in its profile's history.
        if (m_connection->state() == BotConnection::Closed)
            useHistoryOf(m_profiles.currentName());
    });
    connect(dialog, &OptionsDialog::historyTurnedOff, this,
            [this](const QByteArray& profileName) { m_historyFile.remove(profileName); });
}

void MainWindow::setUserFlagsDialog(UserFlagsDialog* dialog)
{
    m_userFlagsDialog = dialog;
}

void MainWindow::setStartupWindow(StartupWindow* window)
{
    m_startupWindow = window;
}

void MainWindow::setDesktopAlerts(DesktopAlerts* alerts)
{
    m_unreadLines->setDesktopAlerts(alerts);
}

// Turns the send lamp red until the next lamp-timer tick.
void MainWindow::lightSendLamp()
{
    ui->sendLamp->setFillColor(LampLit);
    m_sendLampLit = true;
}

void MainWindow::wireControls()
{
    connect(ui->connectButton, &QPushButton::clicked, this, &MainWindow::connectToBot);
    connect(ui->disconnectButton, &QPushButton::clicked, this, &MainWindow::disconnectFromBot);
    connect(ui->awayButton, &QPushButton::clicked, this, &MainWindow::goAway);
    connect(ui->optionsButton, &QPushButton::clicked, this, &MainWindow::openOptions);
    connect(ui->exitButton, &QPushButton::clicked, this, &MainWindow::exitProgram);
    // Ctrl+F searches the notices when they have the focus, else the party line, wherever the
    // focus is in the window (the input line, most of the time).
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        QWidget* focused = focusWidget();
        LineView* searched = focused && ui->noticePane->isAncestorOf(focused) ? ui->noticePane : ui->partyLineView;
        searched->openFindBar();
    });
    connect(m_connection, &BotConnection::connected, this, &MainWindow::onConnectionOpened);
    connect(m_connection, &BotConnection::dataArrived, this, &MainWindow::onDataArrived);
    connect(m_connection, &BotConnection::closed, this, &MainWindow::onConnectionClosed);
    connect(m_connection, &BotConnection::failed, this, &MainWindow::onConnectionFailed);
    connect(m_connection, &BotConnection::certificateNeedsTrust, this, &MainWindow::onCertificateNeedsTrust);
    connect(m_connection, &BotConnection::sendComplete, this, &MainWindow::onSendComplete);
    connect(m_lampTimer, &QTimer::timeout, this, &MainWindow::onLampTimer);
    connect(m_autoDisconnectTimer, &QTimer::timeout, this, &MainWindow::onAutoDisconnectTimer);
    connect(m_quitTimeout, &QTimer::timeout, this, [this] {
        if (m_connection->state() != BotConnection::Closed)
            onConnectionClosed();
    });

    connect(m_session, &PartyLineSession::sendBytes, m_connection, &BotConnection::send);
    connect(m_session, &PartyLineSession::displayLine, this,
            [this](const QByteArray& line, const QList<StyledRun>& runs) { displayLine(line, runs); });
    connect(m_session, &PartyLineSession::noticeLine, this, &MainWindow::appendNotice);
    connect(m_session, &PartyLineSession::beep, this, &MainWindow::beep);
    connect(m_session, &PartyLineSession::focusInput, ui->inputLine, qOverload<>(&QWidget::setFocus));
    connect(&m_messageLog, &MessageLog::failed, this, [this](const QByteArray& report) { appendNotice(report, {}); });

    // A flood of joins and parts repaints the user list and the count a few dozen times a second.
    auto* userListPacer = new UpdatePacer(*ui->userList, SidePaneRepaintMs);
    userListPacer->follow(m_model.users());
    auto* infoPacer = new UpdatePacer(*ui->infoGroup, SidePaneRepaintMs);
    connect(&m_model, &PartyLineModel::userCountChanged, ui->userCountValue, [this, infoPacer](int count) {
        infoPacer->changed();
        ui->userCountValue->setText(QString::number(count));
    });
    connect(&m_model, &PartyLineModel::awayIndicatorChanged, this, &MainWindow::paintAwayIndicator);
    connect(ui->userList, &QWidget::customContextMenuRequested, this, &MainWindow::showUserMenu);
    wireReconnection();
    wireFirstTextCheck();
}

void MainWindow::loadSettings()
{
    ui->disconnectButton->setEnabled(false);
    ui->awayButton->setEnabled(false);
    Prompts::reportPlatformErrors([this] { m_profiles.seedFirstProfile(); });
    const QByteArray botName = m_profiles.load();
    // The oldest lines go once a view holds more than this; the settings may ask for other sizes.
    ui->partyLineView->setMaxLines(historyLimit(m_profiles.settings(), "VIEWLINES", 100000));
    ui->noticePane->setMaxLines(historyLimit(m_profiles.settings(), "NOTICELINES", 20000));
    setWindowTitle(windowTitle() + QStringLiteral(" 0") + QStringLiteral(".6B3") + QStringLiteral(" May 1998"));
    setBotNameLabel(botName);
    setStatus(QStringLiteral("Disconnected"));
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
    // Kept when the placement read back names another number of panes.
    ui->viewSplitter->setSizes(OriginalPaneHeights);
    placement.applyTo(*this, *ui->viewSplitter);
}

// A placement that cannot be written is lost without a word: the window is closing, nothing the
// user typed is at stake, and an error box now would only hold up the end of the program.
void MainWindow::savePlacement()
{
    try {
        WindowPlacement::of(*this, *ui->viewSplitter).write(m_profiles.settings());
    } catch (const PlatformError&) {
    }
}

void MainWindow::setBotNameLabel(const QByteArray& name)
{
    ui->botNameValue->setText(QString::fromUtf8(name));
}

void MainWindow::setStatus(const QString& status)
{
    ui->statusValue->setText(status);
}

void MainWindow::setConnectionButtons(bool open)
{
    ui->connectButton->setEnabled(!open);
    ui->disconnectButton->setEnabled(open);
    ui->awayButton->setEnabled(open);
}

void MainWindow::paintAwayIndicator(bool lit)
{
    QPalette colours = ui->awayIndicator->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Button));
    colours.setColor(QPalette::WindowText, lit ? AwayLit : palette().color(QPalette::Window));
    ui->awayIndicator->setPalette(colours);
}

void MainWindow::sendLine(const QByteArray& text)
{
    m_session->sendLine(text);
}

// The bot answers ".quit" by closing the connection; one that does not is left all the same.
void MainWindow::sendQuit(const QByteArray& line)
{
    sendLine(line);
    m_quitTimeout->start();
}

void MainWindow::beep()
{
    ++m_beeps;
    QApplication::beep();
}

bool MainWindow::beepsOnNick() const
{
    return isTrueText(m_profiles.settings().readString(m_profiles.currentName(), "BEEPMSGNICK", "FALSE"));
}

void MainWindow::connectToBot()
{
    if (m_connection->state() != BotConnection::Closed) {
        Prompts::showMessage(QStringLiteral("You are already connected !"));
        return;
    }
    m_reconnect->stop();
    openConnection();
}

bool MainWindow::openConnection()
{
    m_model.setReconnectPending(false);
    m_closeRequested = false;
    bool started = false;
    Prompts::reportPlatformErrors([this, &started] {
        if (m_profiles.chooseConnectionTarget()) {
            useHistoryOf(m_profiles.currentName());
            const ConnectionTarget& target = m_profiles.connectionTarget();
            m_connection->setLocalPort(0);
            m_connection->setConnectTimeoutMs(connectTimeoutSeconds(m_profiles.settings()) * 1000);
            connectToTarget(target);
            // Until the attempt ends, Disconnect cancels it.
            ui->connectButton->setEnabled(false);
            ui->disconnectButton->setEnabled(true);
            started = true;
        } else {
            Prompts::showError(QStringLiteral("Can't make connection\r\nCheck in the options section"));
        }
    });
    return started;
}

void MainWindow::onConnectionOpened()
{
    setConnectionButtons(true);
    startFirstTextCheck();
    m_session->connectionOpened();
    setStatus(QStringLiteral("OnLine"));
    m_model.setUserCount(0);
    Prompts::reportPlatformErrors([this] {
        const SettingsFile& settings = m_profiles.settings();
        const QByteArray& profile = m_profiles.currentName();
        if (settings.readString(profile, "AUTODISCONNECT", "FALSE") == "TRUE") {
            // Each connection counts its own minutes from the moment it opened.
            m_autoDisconnectSeconds = 0;
            m_autoDisconnectTimer->start();
            m_autoDisconnectMinutes = parseInteger(settings.readString(profile, "ADTIME", "60"));
        }
        if (settings.readString(profile, "LOGMSGS", "FALSE") == "TRUE")
            m_messageLog.connectionOpened(QString::fromUtf8(settings.readString("CONFIG", "LOGFILE", "logging.txt")),
                                          profile);
        m_model.ignoreList().clear();
        m_model.awayList().clear();
        m_model.users().clear();
        ui->inputLine->setFocus();
    });
}

void MainWindow::onDataArrived(qint64 bytesTotal)
{
    m_firstTextTimer->stop();
    ui->receivedLamp->setFillColor(LampLit);
    m_receiveLampLit = true;
    handleArrival(m_connection->read(bytesTotal));
}

void MainWindow::handleArrival(const QByteArray& data)
{
    // The message log is written once for all the lines of an arrival.
    m_inArrival = true;
    m_session->dataArrived(data);
    m_inArrival = false;
    m_messageLog.flush();
}

void MainWindow::onConnectionClosed()
{
    m_firstTextTimer->stop();
    m_connection->close();
    m_quitTimeout->stop();
    m_profiles.forgetConnectionTarget();
    m_session->connectionClosed();
    m_messageLog.connectionClosed();
    m_autoDisconnectTimer->stop();
    m_model.users().clear();
    setStatus(QStringLiteral("Disconnected"));
    m_model.setUserCount(0);
    setConnectionButtons(false);
    m_model.setAwayIndicator(false);
    if (m_model.reconnectPending())
        connectToBot();
    else
        reconnectAfterDrop();
}

void MainWindow::onConnectionFailed()
{
    m_session->connectionFailed();
    setConnectionButtons(false);
    const BotConnection::Failure failure = m_connection->lastFailure();
    // A refused certificate or an unusable client certificate stays so however often it is tried.
    if (failure == BotConnection::Failure::Refused || failure == BotConnection::Failure::Tls)
        m_reconnect->stop();
    else if (retryAfterFailure())
        return;
    setStatus(QStringLiteral("Disconnected"));
    if (failure == BotConnection::Failure::Refused)
        return;
    if (failure == BotConnection::Failure::Tls)
        Prompts::showError(m_connection->lastFailureText());
    else if (failure == BotConnection::Failure::TimedOut)
        Prompts::showError(timeoutMessage(m_profiles.connectionTarget(), m_connection->connectTimeoutMs()));
    else
        Prompts::showError(QStringLiteral("An error has occured"));
}

bool MainWindow::cancelAttempt()
{
    const qint16 state = m_connection->state();
    if (state != BotConnection::ResolvingHost && state != BotConnection::Connecting)
        return false;
    m_reconnect->stop();
    m_connection->close();
    m_session->connectionFailed();
    setConnectionButtons(false);
    setStatus(QStringLiteral("Disconnected"));
    return true;
}

void MainWindow::onSendComplete()
{
    lightSendLamp();
}

void MainWindow::disconnectFromBot()
{
    if (cancelReconnection() || cancelAttempt())
        return;
    if (m_connection->state() == BotConnection::Closed) {
        Prompts::showMessage(QStringLiteral("You are already disconnected !"));
        return;
    }
    Prompts::reportPlatformErrors([this] {
        QByteArray message;
        if (!askStoredMessage("EXITMSG", "dodo time", QStringLiteral("Exit"), QStringLiteral("Message of exit : "),
                              message))
            return;
        m_closeRequested = true;
        sendQuit(".quit " + message);
        lightSendLamp();
        setStatus(QStringLiteral("Disconnected"));
    });
}

// Asks for a message, offering the last one, kept in CONFIG/`key`; what the user confirms is
// kept there for the next time. False when cancelled.
bool MainWindow::askStoredMessage(const char* key, const char* firstMessage, const QString& caption,
                                  const QString& prompt, QByteArray& message)
{
    SettingsFile& settings = m_profiles.settings();
    QString text = QString::fromUtf8(settings.readString("CONFIG", key, firstMessage));
    if (!Prompts::askText(caption, prompt, text))
        return false;
    message = firstLineBytes(text);
    settings.writeString("CONFIG", key, message);
    return true;
}

void MainWindow::goAway()
{
    Prompts::reportPlatformErrors([this] {
        QByteArray message;
        if (!askStoredMessage("AWAYMSG", "Coca-Cola time", QStringLiteral("Away"), QStringLiteral("Message of away : "),
                              message))
            return;
        sendLine(".away " + message);
        setStatus(QStringLiteral("Away"));
    });
}

void MainWindow::openOptions()
{
    if (m_optionsDialog)
        m_optionsDialog->exec();
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    savePlacement();
    // The connection is dropped without a quit message, and nothing reconnects.
    m_reconnect->stop();
    m_connection->close();
    m_messageLog.connectionClosed();
    if (m_startupWindow)
        m_startupWindow->close();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::onLampTimer()
{
    if (m_receiveLampLit) {
        ui->receivedLamp->setFillColor(palette().color(QPalette::Window));
        m_receiveLampLit = false;
    }
    if (m_sendLampLit) {
        ui->sendLamp->setFillColor(palette().color(QPalette::Window));
        m_sendLampLit = false;
    }
}

void MainWindow::onAutoDisconnectTimer()
{
    ++m_autoDisconnectSeconds;
    const qint32 limit = qint32(quint32(m_autoDisconnectMinutes) * 60u);
    if (m_autoDisconnectSeconds != limit)
        return;
    m_closeRequested = true;
    sendQuit(".quit Time reached");
    lightSendLamp();
    setStatus(QStringLiteral("Disconnected"));
    Prompts::showMessage(QStringLiteral("Time reached."));
}

void MainWindow::displayLine(const QByteArray& line, const QList<StyledRun>& runs, bool logged)
{
    QByteArray shown = line;
    if (shown.endsWith('\r'))
        shown.chop(1);
    if (logged)
        m_messageLog.addLine(shown);
    const QByteArray& userName = m_profiles.connectionTarget().userName;
    const DisplayPlan plan = planDisplayLine(shown, userName);
    const ChatAlert chat = readChatAlert(shown, userName);
    // The settings file is read only for the few lines that may beep.
    const bool beepOnNick = (plan.beep || chat.mentionsUser) && beepsOnNick();

    ui->partyLineView->appendLine(shown, mergeLineStyles(int(shown.size()), plan.ranges, runs));

    for (int i = beepsForLine(plan.beep, chat.mentionsUser, beepOnNick); i > 0; --i)
        beep();
    m_unreadLines->lineShown(chat, shown, beepOnNick, m_model.botName());
    // The next line starts after this one and the line break that will precede it.
    m_viewPosition += int(utf16Position(shown, shown.size())) + 1;
    if (!m_inArrival)
        m_messageLog.flush();
}

void MainWindow::appendNotice(const QByteArray& line, const QList<StyledRun>& runs)
{
    m_messageLog.addLine(line);
    ui->noticePane->appendLine(line, mergeLineStyles(int(line.size()), {}, runs));
    if (!m_inArrival)
        m_messageLog.flush();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (rightButtonOnUserList(watched, event))
        return true;
    if (watched == ui->inputLine) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (completeWord(*key))
                return true;
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                sendTypedLine();
                return true;
            case Qt::Key_Up:
                ui->inputLine->setText(QString::fromUtf8(m_history.up()));
                return true;
            case Qt::Key_Down:
                ui->inputLine->setText(QString::fromUtf8(m_history.down()));
                return true;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Taking the focus does not select the text.
            ui->inputLine->event(event);
            ui->inputLine->deselect();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (cancelReconnection() || cancelAttempt()))
        return;
    QWidget::keyPressEvent(event);
}

void MainWindow::sendTypedLine()
{
    QByteArray text = firstLineBytes(ui->inputLine->text());
    m_history.store(text);
    if (text.isEmpty()) {
        ui->inputLine->setText(QStringLiteral(" "));
        text = " ";
    }
    if (m_connection->state() == BotConnection::Connected) {
        // Until the login is over a typed line may answer the bot's password prompt: it is
        // shown but never logged.
        if (!text.startsWith('.'))
            displayLine("> " + text, {}, m_session->loggedIn());
        // What the user sends is what the user wants to see.
        ui->partyLineView->scrollToEnd();
        sendLine(text);
        keepInLastingHistory(text);
        ui->inputLine->clear();
    } else {
        Prompts::showMessage(QStringLiteral("Error: Not connected"));
    }
}

QByteArray MainWindow::selectedEntry() const
{
    const QModelIndexList selected = ui->userList->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || selected.first().row() >= m_model.users().size())
        return {};
    return m_model.users().at(selected.first().row());
}
