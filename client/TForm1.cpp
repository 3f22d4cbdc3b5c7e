/*
 * Runs the main window and ties together the socket, the session, the model and the controls.
 * Arriving bytes go from TCP1 through handleArrival() to the session, whose signals are wired back
 * to the chat view, the notice pane and the input line. Outgoing text takes the other way, through
 * sendLine() and the session's sendBytes signal to TCP1. TCP1Connect() and TCP1Close() bring
 * labels, buttons, timers and model into step with the connection. The lamps, the input history,
 * the automatic disconnect and a pending reconnect keep their state in the shared Vars.
 */
#include "client/TForm1.h"

#include "app/BotProfiles.h"
#include "app/IniFile.h"
#include "app/NumberText.h"
#include "app/Prompts.h"
#include "app/SharedState.h"
#include "app/Windows.h"
#include "client/DisplayRules.h"
#include "client/InputHistory.h"
#include "client/PartyLineSession.h"
#include "client/SingleLine.h"
#include "client/TextInsertion.h"
#include "client/UserListDelegate.h"
#include "dialogs/MemoLines.h"
#include "dialogs/TForm2.h"
#include "dialogs/TForm3.h"
#include "net/TTCP.h"
#include "ui_TForm1.h"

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

// Finds a control of the options dialog by its object name; null while there is no dialog or no
// such control, so callers must test the result.
template <typename Widget> Widget* optionsControl(const char* name)
{
    return Form2 ? Form2->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

// The on-connect settings, read from the options dialog's controls as they stand.
PartyLineSession::ConnectOptions readConnectOptions()
{
    // A setting whose control is not found keeps the default it has here.
    PartyLineSession::ConnectOptions options;
    if (auto* memo = optionsControl<QPlainTextEdit>("Memo2"))
        options.sentences = MemoLines(*memo);
    if (auto* beAway = optionsControl<QCheckBox>("CheckBox14"))
        options.beAway = beAway->isChecked();
    if (auto* reason = optionsControl<QLineEdit>("Edit4"))
        options.awayReason = FirstLineOf(reason->text());
    return options;
}
} // namespace

// The socket, timers and session are created before wireControls() connects them. They are
// children of the window, so Qt deletes them with it.
TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(560, 375);
    setWindowIcon(QIcon(QStringLiteral(":/icons/pellix.png")));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    TCP1 = new TTCP(this);
    TCP1->setObjectName(QStringLiteral("TCP1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Sets how long a lamp stays lit: until the next tick, at most about 200 ms.
    Timer1->setInterval(200);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // One tick a second, since Timer2Timer() counts ticks as seconds.
    Timer2->setInterval(1000);
    m_quitTimeout = new QTimer(this);
    m_quitTimeout->setObjectName(QStringLiteral("QuitTimeout"));
    m_quitTimeout->setSingleShot(true);
    m_quitTimeout->setInterval(5000);
    m_session = new PartyLineSession(m_model, this);
    // The function itself is handed over, not its result, so the dialog's controls are read when
    // the session asks for the options.
    m_session->setOptionsSource(readConnectOptions);

    ui->Memo1->viewport()->setCursor(Qt::ArrowCursor);
    // Lets eventFilter() see the input line's keys and focus events before the line itself does.
    ui->Edit1->installEventFilter(this);
    ui->ListBox1->setModel(&m_model.users());
    ui->ListBox1->setItemDelegate(new UserListDelegate(ui->ListBox1));
    ui->Shape1->setFillColor(palette().color(QPalette::Window));
    ui->Shape2->setFillColor(palette().color(QPalette::Window));
    paintAwayIndicator(false);
    createPopupMenu();
    wireControls();
    // The painter holds this window's pointer, so the destructor has to take it back.
    SetSendLampPainter([this] { ui->Shape2->setFillColor(LampLit); });

    FormCreate();
    Timer1->start();
    ui->Edit1->setFocus();
}

TForm1::~TForm1()
{
    // Replaces the painter while the controls still exist; a lamp lit later would otherwise paint
    // through a dead window.
    SetSendLampPainter({});
}

void TForm1::wireControls()
{
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(TCP1, &TTCP::OnConnect, this, &TForm1::TCP1Connect);
    connect(TCP1, &TTCP::OnDataArrival, this, &TForm1::TCP1DataArrival);
    connect(TCP1, &TTCP::OnClose, this, &TForm1::TCP1Close);
    connect(TCP1, &TTCP::OnError, this, &TForm1::TCP1Error);
    connect(TCP1, &TTCP::OnSendComplete, this, &TForm1::TCP1SendComplete);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    // The state is tested again because closeEvent() closes the socket without stopping this
    // timer.
    connect(m_quitTimeout, &QTimer::timeout, this, [this] {
        if (TCP1->State() != TTCP::Closed)
            TCP1Close();
    });

    connect(m_session, &PartyLineSession::sendBytes, TCP1, &TTCP::SendData);
    connect(m_session, &PartyLineSession::displayLine, this,
            [this](const QByteArray& line, const QList<StyledRun>& runs) { DisplayLine(line, runs); });
    connect(m_session, &PartyLineSession::noticeLine, this, &TForm1::appendNotice);
    connect(m_session, &PartyLineSession::beep, this, &TForm1::beep);
    connect(m_session, &PartyLineSession::focusInput, ui->Edit1, qOverload<>(&QWidget::setFocus));

    connect(&m_model, &PartyLineModel::userCountChanged, ui->Label7,
            [this](int count) { ui->Label7->setText(QString::number(count)); });
    connect(&m_model, &PartyLineModel::awayIndicatorChanged, this, &TForm1::paintAwayIndicator);
    connect(ui->ListBox1, &QWidget::customContextMenuRequested, this, &TForm1::showPopupMenu);
}

void TForm1::FormCreate()
{
    Vars.BotNameCaptured = false;
    ui->Button4->setEnabled(false);
    ui->Button6->setEnabled(false);
    Prompts::ReportPlatformErrors(RunFirstRunSeeding);
    const QByteArray botName = LoadProfiles();
    setWindowTitle(windowTitle() + QStringLiteral(" 0") + QStringLiteral(".6B3") + QStringLiteral(" May 1998"));
    setBotNameLabel(botName);
    setStatus(QStringLiteral("Disconnected"));
}

void TForm1::setBotNameLabel(const QByteArray& name)
{
    // Latin-1 maps each byte to one character, so no byte of a name is lost or merged.
    ui->Label2->setText(QString::fromLatin1(name));
}

void TForm1::setStatus(const QString& status)
{
    ui->Label4->setText(status);
}

// Connecting is possible only while closed, quitting and going away only while open.
void TForm1::setConnectionButtons(bool open)
{
    ui->Button3->setEnabled(!open);
    ui->Button4->setEnabled(open);
    ui->Button6->setEnabled(open);
}

void TForm1::paintAwayIndicator(bool lit)
{
    // A copy is changed and set back. Lit or not, the text stays in place and only its colour
    // differs.
    QPalette colours = ui->StaticText3->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Button));
    colours.setColor(QPalette::WindowText, lit ? AwayLit : palette().color(QPalette::Window));
    ui->StaticText3->setPalette(colours);
}

void TForm1::sendLine(const QByteArray& text)
{
    m_session->sendLine(text);
}

// The bot answers ".quit" by closing the connection; one that does not is left all the same.
void TForm1::sendQuit(const QByteArray& line)
{
    sendLine(line);
    // Starting a timer that already runs begins its five seconds again, so a second quit extends
    // the wait.
    m_quitTimeout->start();
}

void TForm1::beep()
{
    ++m_beeps;
    QApplication::beep();
}

// Runs for the button and also from TCP1Close() when a reconnect is pending.
void TForm1::Button3Click()
{
    if (TCP1->State() != TTCP::Closed) {
        Prompts::showMessage(QStringLiteral("You are already connected !"));
        return;
    }
    // Cleared before connecting, so that one request leads to one attempt and a later close does
    // not connect again.
    Vars.ReconnectPending = false;
    Prompts::ReportPlatformErrors([this] {
        // Host and port are read from Connection only after the selection has succeeded.
        if (SelectCurrentBot()) {
            TCP1->SetLocalPort(0);
            TCP1->Connect(QString::fromLatin1(Connection.host), Connection.port);
        } else {
            Prompts::showError(QStringLiteral("Can't make connection\r\nCheck in the options section"));
        }
    });
}

// Starts the new connection from a clean state: login step, user count, user list and the ignore
// and away lists of the last one are all reset.
void TForm1::TCP1Connect()
{
    setConnectionButtons(true);
    LoginStep = 0;
    m_session->connectionOpened();
    setStatus(QStringLiteral("OnLine"));
    m_model.setUserCount(0);
    Prompts::ReportPlatformErrors([this] {
        if (IniFile->ReadString(Vars.ProfileName, "AUTODISCONNECT", "FALSE") == "TRUE") {
            // Each connection counts its own minutes from the moment it opened.
            Vars.AutoDisconnectSeconds = 0;
            Timer2->start();
            Vars.AutoDisconnectMinutes = StrToInt(IniFile->ReadString(Vars.ProfileName, "ADTIME", "60"));
        }
        IgnoreList.clear();
        AwayList.clear();
        m_model.users().clear();
        ui->Edit1->setFocus();
    });
}

void TForm1::TCP1DataArrival(qint64 bytesTotal)
{
    ui->Shape1->setFillColor(LampLit);
    // Tells Timer1Timer() that there is a lamp to put out.
    Vars.ReceiveLampLit = true;
    handleArrival(TCP1->GetData(bytesTotal));
}

void TForm1::handleArrival(const QByteArray& data)
{
    // The lines of one arrival are shown together and the view scrolls once, at the end.
    // One edit block per pane: the views lay out the new lines once, not line by line.
    QTextCursor viewBatch(ui->RichEdit1->document());
    QTextCursor paneBatch(ui->Memo1->document());
    viewBatch.beginEditBlock();
    paneBatch.beginEditBlock();
    // While this is set, DisplayLine() and appendNotice() leave out their own scrolling.
    m_inArrival = true;
    m_session->dataArrived(data);
    m_inArrival = false;
    // Both blocks must end before the scrolling, because the new lines are laid out, and the
    // scroll range grows, only then.
    paneBatch.endEditBlock();
    viewBatch.endEditBlock();
    scrollViewToEnd();
    scrollPaneToEnd();
}

// Serves both a close reported by the socket and the quit timeout, so it closes the socket itself
// as well.
void TForm1::TCP1Close()
{
    TCP1->Close();
    // Otherwise the timeout of this quit could run on into the next connection.
    m_quitTimeout->stop();
    Connection.valid = false;
    m_session->connectionClosed();
    Timer2->stop();
    m_model.users().clear();
    setStatus(QStringLiteral("Disconnected"));
    m_model.setUserCount(0);
    setConnectionButtons(false);
    m_model.setAwayIndicator(false);
    // Comes last, since Button3Click() refuses while the socket is open and the resets above would
    // undo the new connection's state.
    if (Vars.ReconnectPending)
        Button3Click();
}

void TForm1::TCP1Error()
{
    Prompts::showError(QStringLiteral("An error has occured"));
}

void TForm1::TCP1SendComplete()
{
    LightSendLamp();
}

void TForm1::Button4Click()
{
    if (TCP1->State() == TTCP::Closed) {
        Prompts::showMessage(QStringLiteral("You are already disconnected !"));
        return;
    }
    Prompts::ReportPlatformErrors([this] {
        QString text = QString::fromLatin1(IniFile->ReadString("CONFIG", "EXITMSG", "dodo time"));
        // A cancelled prompt leaves the stored message and the connection as they are.
        if (!Prompts::askText(QStringLiteral("Exit"), QStringLiteral("Message of exit : "), text))
            return;
        const QByteArray message = FirstLineOf(text);
        // Stored so that the next prompt offers this message again.
        IniFile->WriteString("CONFIG", "EXITMSG", message);
        sendQuit(".quit " + message);
        LightSendLamp();
        // Only the label changes here; the buttons follow in TCP1Close() when the connection has
        // ended.
        setStatus(QStringLiteral("Disconnected"));
    });
}

void TForm1::Button6Click()
{
    Prompts::ReportPlatformErrors([this] {
        QString text = QString::fromLatin1(IniFile->ReadString("CONFIG", "AWAYMSG", "Coca-Cola time"));
        if (!Prompts::askText(QStringLiteral("Away"), QStringLiteral("Message of away : "), text))
            return;
        const QByteArray message = FirstLineOf(text);
        IniFile->WriteString("CONFIG", "AWAYMSG", message);
        sendLine(".away " + message);
        setStatus(QStringLiteral("Away"));
    });
}

void TForm1::Button2Click()
{
    if (Form2)
        Form2->exec();
}

void TForm1::Button1Click()
{
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The connection is dropped without a quit message.
    TCP1->Close();
    if (Vars.StartupCreated && Form3)
        Form3->close();
    event->accept();
    QCoreApplication::quit();
}

void TForm1::Timer1Timer()
{
    // The flags spare the lamps a repaint on the ticks when nothing was lit.
    if (Vars.ReceiveLampLit) {
        ui->Shape1->setFillColor(palette().color(QPalette::Window));
        Vars.ReceiveLampLit = false;
    }
    if (Vars.SendLampLit) {
        ui->Shape2->setFillColor(palette().color(QPalette::Window));
        Vars.SendLampLit = false;
    }
}

void TForm1::Timer2Timer()
{
    ++Vars.AutoDisconnectSeconds;
    // 60 minutes give 3600 ticks. The unsigned product wraps for huge values, where a signed one
    // would be undefined.
    const qint32 limit = qint32(quint32(Vars.AutoDisconnectMinutes) * 60u);
    // Equality makes this fire on one tick only. A limit of 0 is not met, as the first tick
    // already counts 1.
    if (Vars.AutoDisconnectSeconds != limit)
        return;
    // The quit goes out before the message box, so it does not wait for the user to answer.
    sendQuit(".quit Time reached");
    LightSendLamp();
    setStatus(QStringLiteral("Disconnected"));
    Prompts::showMessage(QStringLiteral("Time reached."));
}

void TForm1::DisplayLine(const QByteArray& line, const QList<StyledRun>& runs)
{
    QByteArray shown = line;
    if (shown.endsWith('\r'))
        shown.chop(1);
    // Planned on the text without its carriage return, so the ranges fit what is inserted.
    const DisplayPlan plan = PlanDisplayLine(shown, Connection.userName);

    QTextCursor cursor(ui->RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // An empty document already has one block, which the first line uses; a new block there would
    // leave a blank line on top. The plain formats keep the previous line's colours from carrying
    // over.
    if (m_viewHasLines)
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_viewHasLines = true;
    insertFormatted(cursor, shown, plan.ranges, runs);
    cursor.endEditBlock();

    if (plan.beep)
        for (int i = 0; i < 3; ++i)
            beep();
    // The next line starts after this one and the line break that will precede it.
    Vars.ViewPosition += int(shown.size()) + 1;
    if (!m_inArrival)
        scrollViewToEnd();
}

// A line laid out for display keeps its layout, about a kilobyte, until it changes. Lines that
// have scrolled far out of sight give theirs back; scrolling up lays them out again.
void TForm1::releaseOldLayouts(QTextDocument* document, int& releasedUpTo)
{
    constexpr int LinesKeptLaidOut = 300;
    // With 1000 blocks and nothing released yet, last is 700 and blocks 0 to 699 are cleared; at
    // 1001 blocks only block 700 is. Up to 300 blocks it is not above zero, and nothing happens.
    const int last = document->blockCount() - LinesKeptLaidOut;
    if (last <= releasedUpTo)
        return;
    for (QTextBlock block = document->findBlockByNumber(releasedUpTo); block.isValid() && block.blockNumber() < last;
         block = block.next())
        block.clearLayout();
    // Written through the reference into the caller's counter, one for each document, so the next
    // call goes on from here.
    releasedUpTo = last;
}

void TForm1::scrollViewToEnd()
{
    releaseOldLayouts(ui->RichEdit1->document(), m_viewLayoutsKept);
    ui->RichEdit1->verticalScrollBar()->setValue(ui->RichEdit1->verticalScrollBar()->maximum());
}

// Works as DisplayLine() does, but for the notice pane: no colour plan, no alert, and the line is
// inserted as it came.
void TForm1::appendNotice(const QByteArray& line, const QList<StyledRun>& runs)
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

void TForm1::scrollPaneToEnd()
{
    releaseOldLayouts(ui->Memo1->document(), m_paneLayoutsKept);
    ui->Memo1->verticalScrollBar()->setValue(ui->Memo1->verticalScrollBar()->maximum());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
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
                // Returning true keeps the key from the line edit, which would otherwise handle it
                // too.
                return true;
            case Qt::Key_Up:
                // Replaces whatever stands in the input line; text not yet entered is not stored
                // first.
                ui->Edit1->setText(QString::fromLatin1(HistoryUp()));
                return true;
            case Qt::Key_Down:
                ui->Edit1->setText(QString::fromLatin1(HistoryDown()));
                return true;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Taking the focus does not select the text.
            ui->Edit1->event(event);
            ui->Edit1->deselect();
            // The line edit has had the event through the direct call above, which does not pass
            // this filter again, so Qt must not deliver it a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::inputEnter()
{
    QByteArray text = FirstLineOf(ui->Edit1->text());
    // Stored before the connection is tested and before an empty line becomes a space, so the
    // history also gets unsent and empty lines.
    StoreTypedLine(text);
    if (text.isEmpty()) {
        ui->Edit1->setText(QStringLiteral(" "));
        text = " ";
    }
    if (TCP1->State() == TTCP::Connected) {
        // Commands are not echoed. The "> " put before other text is what makes PlanDisplayLine()
        // colour it blue.
        if (!text.startsWith('.'))
            DisplayLine("> " + text);
        sendLine(text);
        // Cleared only after sending; without a connection the text stays, ready to be entered
        // again.
        ui->Edit1->clear();
    } else {
        Prompts::showMessage(QStringLiteral("Error: Not connected"));
    }
}

QByteArray TForm1::selectedEntry() const
{
    const QModelIndexList selected = ui->ListBox1->selectionModel()->selectedIndexes();
    // An empty result means that nothing is selected or that the selected row lies past the end of
    // the list.
    if (selected.isEmpty() || selected.first().row() >= m_model.users().size())
        return {};
    return m_model.users().at(selected.first().row());
}
