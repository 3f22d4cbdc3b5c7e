#include "ui/MainWindow.h"

#include "app/ProgramWindows.h"
#include "core/BotProfiles.h"
#include "core/NumberText.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/SharedState.h"
#include "core/SingleLine.h"
#include "net/BotConnection.h"
#include "session/DisplayRules.h"
#include "session/InputHistory.h"
#include "session/PartyLineSession.h"
#include "ui/OptionsDialog.h"
#include "ui/StartupWindow.h"
#include "ui/TextInsertion.h"
#include "ui/TextLines.h"
#include "ui/UserListDelegate.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace {
const QColor LampLit(255, 0, 0);
const QColor AwayLit(255, 0, 0);

template <typename Widget> Widget* optionsControl(const char* name)
{
    return optionsDialog ? optionsDialog->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

// The on-connect settings, read from the options dialog's controls as they stand.
PartyLineSession::ConnectOptions readConnectOptions()
{
    PartyLineSession::ConnectOptions options;
    if (auto* memo = optionsControl<QPlainTextEdit>("sentencesEdit"))
        options.sentences = textLines(*memo);
    if (auto* beAway = optionsControl<QCheckBox>("awayOnConnectBox"))
        options.beAway = beAway->isChecked();
    if (auto* reason = optionsControl<QLineEdit>("awayReasonEdit"))
        options.awayReason = firstLineBytes(reason->text());
    return options;
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(560, 375);
    setWindowIcon(QIcon(QStringLiteral(":/icons/pellix.png")));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_connection = new BotConnection(this);
    m_connection->setObjectName(QStringLiteral("m_connection"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    m_quitTimeout = new QTimer(this);
    m_quitTimeout->setObjectName(QStringLiteral("QuitTimeout"));
    m_quitTimeout->setSingleShot(true);
    m_quitTimeout->setInterval(5000);
    m_session = new PartyLineSession(m_model, this);
    m_session->setOptionsSource(readConnectOptions);

    ui->Memo1->viewport()->setCursor(Qt::ArrowCursor);
    ui->Edit1->installEventFilter(this);
    ui->ListBox1->setModel(&m_model.users());
    ui->ListBox1->setItemDelegate(new UserListDelegate(ui->ListBox1));
    ui->Shape1->setFillColor(palette().color(QPalette::Window));
    ui->Shape2->setFillColor(palette().color(QPalette::Window));
    paintAwayIndicator(false);
    createPopupMenu();
    wireControls();
    setSendLampPainter([this] { ui->Shape2->setFillColor(LampLit); });

    FormCreate();
    Timer1->start();
    ui->Edit1->setFocus();
}

MainWindow::~MainWindow()
{
    setSendLampPainter({});
}

void MainWindow::wireControls()
{
    connect(ui->Button3, &QPushButton::clicked, this, &MainWindow::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &MainWindow::Button4Click);
    connect(ui->Button6, &QPushButton::clicked, this, &MainWindow::Button6Click);
    connect(ui->Button2, &QPushButton::clicked, this, &MainWindow::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &MainWindow::Button1Click);
    connect(m_connection, &BotConnection::connected, this, &MainWindow::TCP1Connect);
    connect(m_connection, &BotConnection::dataArrived, this, &MainWindow::TCP1DataArrival);
    connect(m_connection, &BotConnection::closed, this, &MainWindow::TCP1Close);
    connect(m_connection, &BotConnection::failed, this, &MainWindow::TCP1Error);
    connect(m_connection, &BotConnection::sendComplete, this, &MainWindow::TCP1SendComplete);
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &MainWindow::Timer2Timer);
    connect(m_quitTimeout, &QTimer::timeout, this, [this] {
        if (m_connection->state() != BotConnection::Closed)
            TCP1Close();
    });

    connect(m_session, &PartyLineSession::sendBytes, m_connection, &BotConnection::send);
    connect(m_session, &PartyLineSession::displayLine, this,
            [this](const QByteArray& line, const QList<StyledRun>& runs) { DisplayLine(line, runs); });
    connect(m_session, &PartyLineSession::noticeLine, this, &MainWindow::appendNotice);
    connect(m_session, &PartyLineSession::beep, this, &MainWindow::beep);
    connect(m_session, &PartyLineSession::focusInput, ui->Edit1, qOverload<>(&QWidget::setFocus));

    connect(&m_model, &PartyLineModel::userCountChanged, ui->Label7,
            [this](int count) { ui->Label7->setText(QString::number(count)); });
    connect(&m_model, &PartyLineModel::awayIndicatorChanged, this, &MainWindow::paintAwayIndicator);
    connect(ui->ListBox1, &QWidget::customContextMenuRequested, this, &MainWindow::showPopupMenu);
}

void MainWindow::FormCreate()
{
    programState.BotNameCaptured = false;
    ui->Button4->setEnabled(false);
    ui->Button6->setEnabled(false);
    Prompts::reportPlatformErrors(seedFirstProfile);
    const QByteArray botName = loadProfiles();
    setWindowTitle(windowTitle() + QStringLiteral(" 0") + QStringLiteral(".6B3") + QStringLiteral(" May 1998"));
    setBotNameLabel(botName);
    setStatus(QStringLiteral("Disconnected"));
}

void MainWindow::setBotNameLabel(const QByteArray& name)
{
    ui->Label2->setText(QString::fromLatin1(name));
}

void MainWindow::setStatus(const QString& status)
{
    ui->Label4->setText(status);
}

void MainWindow::setConnectionButtons(bool open)
{
    ui->Button3->setEnabled(!open);
    ui->Button4->setEnabled(open);
    ui->Button6->setEnabled(open);
}

void MainWindow::paintAwayIndicator(bool lit)
{
    QPalette colours = ui->StaticText3->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Button));
    colours.setColor(QPalette::WindowText, lit ? AwayLit : palette().color(QPalette::Window));
    ui->StaticText3->setPalette(colours);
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

void MainWindow::Button3Click()
{
    if (m_connection->state() != BotConnection::Closed) {
        Prompts::showMessage(QStringLiteral("You are already connected !"));
        return;
    }
    programState.ReconnectPending = false;
    Prompts::reportPlatformErrors([this] {
        if (chooseConnectionTarget()) {
            m_connection->setLocalPort(0);
            m_connection->connectTo(QString::fromLatin1(connectionTarget.host), connectionTarget.port);
        } else {
            Prompts::showError(QStringLiteral("Can't make connection\r\nCheck in the options section"));
        }
    });
}

void MainWindow::TCP1Connect()
{
    setConnectionButtons(true);
    LoginStep = 0;
    m_session->connectionOpened();
    setStatus(QStringLiteral("OnLine"));
    m_model.setUserCount(0);
    Prompts::reportPlatformErrors([this] {
        if (settingsFile->readString(programState.ProfileName, "AUTODISCONNECT", "FALSE") == "TRUE") {
            // Each connection counts its own minutes from the moment it opened.
            programState.AutoDisconnectSeconds = 0;
            Timer2->start();
            programState.AutoDisconnectMinutes =
                parseInteger(settingsFile->readString(programState.ProfileName, "ADTIME", "60"));
        }
        IgnoreList.clear();
        AwayList.clear();
        m_model.users().clear();
        ui->Edit1->setFocus();
    });
}

void MainWindow::TCP1DataArrival(qint64 bytesTotal)
{
    ui->Shape1->setFillColor(LampLit);
    programState.ReceiveLampLit = true;
    handleArrival(m_connection->read(bytesTotal));
}

void MainWindow::handleArrival(const QByteArray& data)
{
    // The lines of one arrival are shown together and the view scrolls once, at the end.
    // One edit block per pane: the views lay out the new lines once, not line by line.
    QTextCursor viewBatch(ui->RichEdit1->document());
    QTextCursor paneBatch(ui->Memo1->document());
    viewBatch.beginEditBlock();
    paneBatch.beginEditBlock();
    m_inArrival = true;
    m_session->dataArrived(data);
    m_inArrival = false;
    paneBatch.endEditBlock();
    viewBatch.endEditBlock();
    scrollViewToEnd();
    scrollPaneToEnd();
}

void MainWindow::TCP1Close()
{
    m_connection->close();
    m_quitTimeout->stop();
    connectionTarget.valid = false;
    m_session->connectionClosed();
    Timer2->stop();
    m_model.users().clear();
    setStatus(QStringLiteral("Disconnected"));
    m_model.setUserCount(0);
    setConnectionButtons(false);
    m_model.setAwayIndicator(false);
    if (programState.ReconnectPending)
        Button3Click();
}

void MainWindow::TCP1Error()
{
    Prompts::showError(QStringLiteral("An error has occured"));
}

void MainWindow::TCP1SendComplete()
{
    lightSendLamp();
}

void MainWindow::Button4Click()
{
    if (m_connection->state() == BotConnection::Closed) {
        Prompts::showMessage(QStringLiteral("You are already disconnected !"));
        return;
    }
    Prompts::reportPlatformErrors([this] {
        QString text = QString::fromLatin1(settingsFile->readString("CONFIG", "EXITMSG", "dodo time"));
        if (!Prompts::askText(QStringLiteral("Exit"), QStringLiteral("Message of exit : "), text))
            return;
        const QByteArray message = firstLineBytes(text);
        settingsFile->writeString("CONFIG", "EXITMSG", message);
        sendQuit(".quit " + message);
        lightSendLamp();
        setStatus(QStringLiteral("Disconnected"));
    });
}

void MainWindow::Button6Click()
{
    Prompts::reportPlatformErrors([this] {
        QString text = QString::fromLatin1(settingsFile->readString("CONFIG", "AWAYMSG", "Coca-Cola time"));
        if (!Prompts::askText(QStringLiteral("Away"), QStringLiteral("Message of away : "), text))
            return;
        const QByteArray message = firstLineBytes(text);
        settingsFile->writeString("CONFIG", "AWAYMSG", message);
        sendLine(".away " + message);
        setStatus(QStringLiteral("Away"));
    });
}

void MainWindow::Button2Click()
{
    if (optionsDialog)
        optionsDialog->exec();
}

void MainWindow::Button1Click()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The connection is dropped without a quit message.
    m_connection->close();
    if (programState.StartupCreated && startupWindow)
        startupWindow->close();
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::Timer1Timer()
{
    if (programState.ReceiveLampLit) {
        ui->Shape1->setFillColor(palette().color(QPalette::Window));
        programState.ReceiveLampLit = false;
    }
    if (programState.SendLampLit) {
        ui->Shape2->setFillColor(palette().color(QPalette::Window));
        programState.SendLampLit = false;
    }
}

void MainWindow::Timer2Timer()
{
    ++programState.AutoDisconnectSeconds;
    const qint32 limit = qint32(quint32(programState.AutoDisconnectMinutes) * 60u);
    if (programState.AutoDisconnectSeconds != limit)
        return;
    sendQuit(".quit Time reached");
    lightSendLamp();
    setStatus(QStringLiteral("Disconnected"));
    Prompts::showMessage(QStringLiteral("Time reached."));
}

void MainWindow::DisplayLine(const QByteArray& line, const QList<StyledRun>& runs)
{
    QByteArray shown = line;
    if (shown.endsWith('\r'))
        shown.chop(1);
    const DisplayPlan plan = planDisplayLine(shown, connectionTarget.userName);

    QTextCursor cursor(ui->RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (m_viewHasLines)
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_viewHasLines = true;
    insertFormatted(cursor, shown, plan.ranges, runs);
    cursor.endEditBlock();

    if (plan.beep)
        for (int i = 0; i < 3; ++i)
            beep();
    // The next line starts after this one and the line break that will precede it.
    programState.ViewPosition += int(shown.size()) + 1;
    if (!m_inArrival)
        scrollViewToEnd();
}

// A line laid out for display keeps its layout, about a kilobyte, until it changes. Lines that
// have scrolled far out of sight give theirs back; scrolling up lays them out again.
void MainWindow::releaseOldLayouts(QTextDocument* document, int& releasedUpTo)
{
    constexpr int LinesKeptLaidOut = 300;
    const int last = document->blockCount() - LinesKeptLaidOut;
    if (last <= releasedUpTo)
        return;
    for (QTextBlock block = document->findBlockByNumber(releasedUpTo); block.isValid() && block.blockNumber() < last;
         block = block.next())
        block.clearLayout();
    releasedUpTo = last;
}

void MainWindow::scrollViewToEnd()
{
    releaseOldLayouts(ui->RichEdit1->document(), m_viewLayoutsKept);
    ui->RichEdit1->verticalScrollBar()->setValue(ui->RichEdit1->verticalScrollBar()->maximum());
}

void MainWindow::appendNotice(const QByteArray& line, const QList<StyledRun>& runs)
{
    QTextCursor cursor(ui->Memo1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (m_paneHasLines)
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_paneHasLines = true;
    insertFormatted(cursor, line, {}, runs);
    cursor.endEditBlock();
    if (!m_inArrival)
        scrollPaneToEnd();
}

void MainWindow::scrollPaneToEnd()
{
    releaseOldLayouts(ui->Memo1->document(), m_paneLayoutsKept);
    ui->Memo1->verticalScrollBar()->setValue(ui->Memo1->verticalScrollBar()->maximum());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (rightButtonOnUserList(watched, event))
        return true;
    if (watched == ui->Edit1) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                inputEnter();
                return true;
            case Qt::Key_Up:
                ui->Edit1->setText(QString::fromLatin1(historyUp()));
                return true;
            case Qt::Key_Down:
                ui->Edit1->setText(QString::fromLatin1(historyDown()));
                return true;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Taking the focus does not select the text.
            ui->Edit1->event(event);
            ui->Edit1->deselect();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::inputEnter()
{
    QByteArray text = firstLineBytes(ui->Edit1->text());
    storeTypedLine(text);
    if (text.isEmpty()) {
        ui->Edit1->setText(QStringLiteral(" "));
        text = " ";
    }
    if (m_connection->state() == BotConnection::Connected) {
        if (!text.startsWith('.'))
            DisplayLine("> " + text);
        sendLine(text);
        ui->Edit1->clear();
    } else {
        Prompts::showMessage(QStringLiteral("Error: Not connected"));
    }
}

QByteArray MainWindow::selectedEntry() const
{
    const QModelIndexList selected = ui->ListBox1->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || selected.first().row() >= m_model.users().size())
        return {};
    return m_model.users().at(selected.first().row());
}
