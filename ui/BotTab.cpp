#include "ui/BotTab.h"

#include "core/BotProfiles.h"
#include "core/PlatformError.h"
#include "core/Prompts.h"
#include "core/SecretWipe.h"
#include "core/SettingKeys.h"
#include "core/SettingsFile.h"
#include "core/SingleLine.h"
#include "core/TextHelpers.h"
#include "net/BotConnection.h"
#include "session/ChatAlert.h"
#include "session/DisplayRules.h"
#include "session/LineStyle.h"
#include "session/PartyLineSession.h"
#include "ui/GrooveCachingStyle.h"
#include "ui/LineLayout.h"
#include "ui/SecretInputLine.h"
#include "ui/TextLines.h"
#include "ui/ThemeColours.h"
#include "ui/UpdatePacer.h"
#include "ui/UserListDelegate.h"
#include "ui_BotTab.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {
// A lit lamp and the AWAY indicator: the theme's alert colour on the window.
QColor litColour(const QWidget& window)
{
    return themeColour(ColourMeaning::Alert, isDarkBackground(window.palette().color(QPalette::Window)));
}

// The shortest time between two repaints of the user list and of the information box.
constexpr int SidePaneRepaintMs = 20;

// How many lines a view keeps: `key` when it is a number of lines, else its default.
qint64 historyLimit(const SettingsFile& settings, const SettingKey& key)
{
    // Takes numbers from 1 to 100000000, with spaces around them allowed; "0", "-5" or "abc" give
    // the default. The upper bound also keeps the megabyte limits within 64 bits when the
    // constructor multiplies them by 1024 * 1024. The default itself is not checked, so it must be
    // written as a number.
    bool isNumber = false;
    const qint64 lines = key.read(settings).trimmed().toLongLong(&isNumber);
    return isNumber && lines > 0 && lines <= 100000000 ? lines : QByteArray(key.defaultValue).toLongLong();
}

// Translates the dialog's answer into the session's own type. Whatever is not listed falls through
// to Cancel, so an unexpected value does not grant trust.
BotSession::TrustAnswer sessionAnswer(Prompts::TrustAnswer answer)
{
    switch (answer) {
    case Prompts::TrustAnswer::Always:
        return BotSession::TrustAnswer::Always;
    case Prompts::TrustAnswer::Once:
        return BotSession::TrustAnswer::Once;
    case Prompts::TrustAnswer::Cancel:
        break;
    }
    return BotSession::TrustAnswer::Cancel;
}
} // namespace

BotTab::BotTab(BotProfiles& profiles, const QByteArray& profileName, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::BotTab>()), m_profiles(profiles),
      m_botSession(new BotSession(profiles, profileName, this)), m_model(m_botSession->model()),
      m_usersOfBot(new QSortFilterProxyModel(this))
{
    ui->setupUi(this);
    m_lampTimer = new QTimer(this);
    m_lampTimer->setObjectName(QStringLiteral("lampTimer"));
    m_lampTimer->setInterval(200);
    connect(m_lampTimer, &QTimer::timeout, this, &BotTab::onLampTimer);

    ui->inputLine->installEventFilter(this);
    ui->inputLine->setToolTip(
        tr("Tab completes commands and nicks; Shift+Tab on an empty line moves to the user list"));
    ui->userList->setModel(&m_model.users());
    ui->userList->setItemDelegate(new UserListDelegate(m_model, ui->userList));
    ui->receivedLamp->setFillColor(palette().color(QPalette::Window));
    ui->sendLamp->setFillColor(palette().color(QPalette::Window));
    // The oldest lines go once a view holds more than this; the settings may ask for other sizes.
    ui->partyLineView->setMaxLines(historyLimit(profiles.settings(), Setting::ViewLines));
    ui->noticePane->setMaxLines(historyLimit(profiles.settings(), Setting::NoticeLines));
    ui->partyLineView->setMaxBytes(historyLimit(profiles.settings(), Setting::ViewMegabytes) * 1024 * 1024);
    ui->noticePane->setMaxBytes(historyLimit(profiles.settings(), Setting::NoticeMegabytes) * 1024 * 1024);
    paintAwayIndicator(false);
    createUserMenu();
    setUpBotnetPanel();
    setUpUsersByBot();
    wireSession();
    wireSecretInput();
    wireSyntaxLine();
    wireViews();
    showStatus(m_botSession->status());
    m_lampTimer->start();
}

// Defined here, where Ui::BotTab is a complete type, as the unique_ptr needs it to delete the
// object.
BotTab::~BotTab() = default;

void BotTab::wireSession()
{
    BotSession* session = m_botSession;
    connect(session, &BotSession::statusChanged, this, &BotTab::showStatus);
    // The view draws the user's own nick in its own colour.
    const auto showOwnNick = [this] { ui->partyLineView->setOwnNick(m_botSession->profile().target.userName); };
    // Called once for the nick the profile already has; the connection below covers later changes.
    showOwnNick();
    connect(session, &BotSession::profileChanged, this, showOwnNick);
    connect(
        session, &BotSession::chatLine, this,
        [this](const QByteArray& line, const QList<StyledRun>& runs, bool logged) { displayLine(line, runs, logged); });
    connect(session, &BotSession::noticeLine, this, &BotTab::appendNotice);
    connect(session, &BotSession::beep, this, &BotTab::beep);
    connect(session, &BotSession::focusInput, this, &BotTab::focusInputLine);
    connect(session, &BotSession::showEnd, ui->partyLineView, &LineView::scrollToEnd);
    // The input line is emptied by the session's signal and not on pressing Return, so text the
    // session does not report as sent stays there to be used again.
    connect(session, &BotSession::typedLineSent, ui->inputLine, &QLineEdit::clear);
    connect(session, &BotSession::lineSent, this, &BotTab::lightSendLamp);
    // Sets the colour and the flag together: without the flag onLampTimer() would leave the lamp
    // lit.
    connect(session, &BotSession::bytesArrived, this, [this] {
        ui->receivedLamp->setFillColor(litColour(*this));
        m_receiveLampLit = true;
    });
    connect(session, &BotSession::message, this, [](const QString& text) { Prompts::showMessage(text); });
    connect(session, &BotSession::error, this, [](const QString& text) { Prompts::showError(text); });
    // The questions open once the session has finished handling what led to them, so that no
    // bot's data is handled inside an open question's event loop on the session's behalf.
    connect(session, &BotSession::passwordNeeded, this, &BotTab::askPassword, Qt::QueuedConnection);
    connect(session, &BotSession::certificateNeedsTrust, this, &BotTab::askTrust, Qt::QueuedConnection);
}

// A secret goes to the bot only: the view shows a mask, unlogged.
void BotTab::wireSecretInput()
{
    // The session tells the helper when a secret is expected, and the helper tells the session
    // when the user gives up. A typed secret arrives in the lambda below and goes out through
    // sendLine(), while displayLine() gets the mask with `logged` false.
    auto* secretInput = new SecretInputLine(*ui->inputLine, this);
    PartyLineSession* session = m_botSession->partyLineSession();
    connect(session, &PartyLineSession::secretInputChanged, secretInput, &SecretInputLine::setActive);
    connect(secretInput, &SecretInputLine::givenUp, session, &PartyLineSession::endSecretInput);
    connect(secretInput, &SecretInputLine::secretTyped, this, [this](const QByteArray& secret) {
        displayLine("> " + SecretInputLine::Mask, {}, false);
        sendLine(secret);
    });
}

void BotTab::wireViews()
{
    // A flood of joins and parts repaints the user list and the count a few dozen times a second.
    // Their scroll bars paint all of themselves, so that they repaint alone rather than with
    // everything between them and the views.
    for (QAbstractScrollArea* list :
         {static_cast<QAbstractScrollArea*>(ui->userList), static_cast<QAbstractScrollArea*>(ui->usersByBotList)}) {
        auto* userListPacer = new UpdatePacer(*list, SidePaneRepaintMs);
        userListPacer->follow(m_model.users());
        GrooveCachingStyle::applyTo(*list->verticalScrollBar());
    }
    auto* infoPacer = new UpdatePacer(*ui->infoGroup, SidePaneRepaintMs);
    connect(&m_model, &PartyLineModel::userCountChanged, ui->userCountValue, [this, infoPacer](int count) {
        infoPacer->changed();
        ui->userCountValue->setText(QString::number(count));
    });
    connect(&m_model, &PartyLineModel::awayIndicatorChanged, this, &BotTab::paintAwayIndicator);
    connect(ui->userList, &QWidget::customContextMenuRequested, this, &BotTab::showUserMenu);
    connect(ui->usersByBotList, &QWidget::customContextMenuRequested, this, &BotTab::showUserMenu);
}

// This and the following accessors hand out objects that belong to the tab and go away with it;
// callers must not delete them.
QLayout* BotTab::buttonSlot() const
{
    return ui->buttonSlot;
}

QSplitter* BotTab::viewSplitter() const
{
    return ui->viewSplitter;
}

LineView* BotTab::partyLineView() const
{
    return ui->partyLineView;
}

LineView* BotTab::noticePane() const
{
    return ui->noticePane;
}

QWidget* BotTab::inputLine() const
{
    return ui->inputLine;
}

void BotTab::focusInputLine()
{
    ui->inputLine->setFocus();
}

// Searches the notice pane when the focus is in it, and otherwise the party line, also when
// nothing has the focus. focusWidget() still names the last focused child of the tab while another
// window is active.
void BotTab::openFindBar()
{
    QWidget* focused = focusWidget();
    LineView* searched = focused && ui->noticePane->isAncestorOf(focused) ? ui->noticePane : ui->partyLineView;
    searched->openFindBar();
}

// Turns the send lamp red until the next lamp-timer tick.
void BotTab::lightSendLamp()
{
    ui->sendLamp->setFillColor(litColour(*this));
    m_sendLampLit = true;
}

// The lamps and the away indicator hold fixed colours that do not follow a new palette by
// themselves. After a change of theme this sets them again from the stored flags, without turning
// anything on or off.
void BotTab::repaintIndicators()
{
    paintAwayIndicator(m_model.awayIndicator());
    ui->receivedLamp->setFillColor(m_receiveLampLit ? litColour(*this) : palette().color(QPalette::Window));
    ui->sendLamp->setFillColor(m_sendLampLit ? litColour(*this) : palette().color(QPalette::Window));
}

// Puts out whatever was lit since the last tick. The timer runs freely at 200 ms, so a lamp lit
// 150 ms after a tick goes out 50 ms later; continuing traffic lights it again.
void BotTab::onLampTimer()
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

void BotTab::setBotNameLabel(const QByteArray& name)
{
    ui->botNameValue->setText(QString::fromUtf8(name));
}

void BotTab::showStatus(const QString& status)
{
    ui->statusValue->setText(status);
}

// When unlit, the text is painted in the window colour instead of being hidden, so the label keeps
// its place in the layout. Both colours come from the tab's palette, since the label's own was
// changed by earlier calls.
void BotTab::paintAwayIndicator(bool lit)
{
    QPalette colours = ui->awayIndicator->palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Button));
    colours.setColor(QPalette::WindowText, lit ? litColour(*this) : palette().color(QPalette::Window));
    ui->awayIndicator->setPalette(colours);
}

void BotTab::sendLine(const QByteArray& text)
{
    m_botSession->sendLine(text);
}

void BotTab::beep()
{
    ++m_beeps;
    QApplication::beep();
}

// Asks for a message, offering the last one, kept in CONFIG/`key`; what the user confirms is
// kept there for the next time. False when cancelled.
bool BotTab::askStoredMessage(const SettingKey& key, const QString& caption, const QString& prompt, QByteArray& message)
{
    // The stored text is the starting text of the question. A cancel returns before anything is
    // written, so both the stored message and `message` stay as they were. Of a longer text the
    // first line is kept.
    QString text = QString::fromUtf8(key.read(m_profiles.settings()));
    if (!Prompts::askText(caption, prompt, text))
        return false;
    message = firstLineBytes(text);
    key.write(m_profiles.settings(), {}, message);
    return true;
}

void BotTab::disconnectFromBot()
{
    // Hands the question over as a function, which leaves it to the session whether and when to
    // ask it.
    m_botSession->disconnectFromBot([this] { return askQuitMessage(); });
}

// Gives no value when the user cancels, which differs from a confirmed empty message.
std::optional<QByteArray> BotTab::askQuitMessage()
{
    QByteArray message;
    if (!askStoredMessage(Setting::ExitMessage, tr("Exit"), tr("Message of exit : "), message))
        return std::nullopt;
    return message;
}

void BotTab::goAway()
{
    // The `return` inside leaves the lambda: after a cancel nothing is sent and the user does not
    // go away.
    Prompts::reportPlatformErrors([this] {
        QByteArray message;
        if (!askStoredMessage(Setting::AwayMessage, tr("Away"), tr("Message of away : "), message))
            return;
        m_botSession->goAway(message);
    });
}

// The tab may be closed, and its session gone, while a question is open: the answer then
// goes nowhere.
void BotTab::askPassword(const QString& caption, const QString& prompt)
{
    // The pointer becomes null when the session is deleted. It is a local copy because the tab
    // itself may be gone when the dialog returns, so nothing after the question may touch a
    // member.
    const QPointer<BotSession> session = m_botSession;
    QString typed;
    const bool accepted = Prompts::askPassword(caption, prompt, typed);
    // Stays without a value on cancel, which the session receives as the answer too; an empty
    // password that was confirmed is a value.
    std::optional<QByteArray> password;
    if (accepted)
        password = typed.toUtf8();
    // The typed text is wiped once its bytes are copied, and after a cancel as well. The copy is
    // wiped last, when the session has had it.
    wipeSecret(typed);
    if (session)
        session->answerPassword(password);
    if (password)
        wipeSecret(*password);
}

void BotTab::askTrust(const CertificateFacts& facts)
{
    // The attempt may have ended while the question waited to be asked.
    if (m_botSession->state() != BotSession::State::CheckingCertificate)
        return;
    // As in askPassword(): the answer goes through a local guarded pointer, and no member is used
    // once the question has been open.
    const QPointer<BotSession> session = m_botSession;
    const BotSession::TrustAnswer answer = sessionAnswer(Prompts::askCertificateTrust(facts));
    if (session)
        session->answerTrust(answer);
}

void BotTab::displayLine(const QByteArray& line, const QList<StyledRun>& runs, bool logged)
{
    const QByteArrayView shown = QByteArrayView(line).chopped(line.endsWith('\r') ? 1 : 0);
    // The log reads the line within the call: no copy of it is needed.
    if (logged)
        m_botSession->logLine(QByteArray::fromRawData(shown.data(), shown.size()));
    const QByteArray& userName = m_botSession->profile().target.userName;
    const DisplayPlan plan = planDisplayLine(shown, userName);
    const ChatAlert chat = readChatAlert(shown, userName);
    const bool beepOnNick = (plan.beep || chat.mentionsUser) && m_botSession->profile().options.beepOnNick;

    ui->partyLineView->appendLine(shown, mergeLineStyles(int(shown.size()), plan.ranges, runs));

    for (int i = beepsForLine(plan.beep, chat.mentionsUser, beepOnNick); i > 0; --i)
        beep();
    noteUnread(chat, shown, beepOnNick);
    // The next line starts after this one and the line break that will precede it.
    m_viewPosition += int(utf16Position(shown, shown.size())) + 1;
}

// Lines said by others count while the tab is not what the user looks at.
void BotTab::noteUnread(const ChatAlert& chat, QByteArrayView line, bool beepOnNick)
{
    if (!chat.fromOthers || (m_inFront && window()->isActiveWindow()))
        return;
    ++m_unread;
    if (chat.mentionsUser)
        m_mentionUnread = true;
    emit unreadChanged();
    if (chat.mentionsUser)
        emit mentioned(QString::fromUtf8(chat.sender), QString::fromUtf8(line), beepOnNick);
}

void BotTab::clearUnread()
{
    // Leaves early when there is nothing to clear, so that unreadChanged() is sent for real
    // changes.
    if (m_unread == 0 && !m_mentionUnread)
        return;
    m_unread = 0;
    m_mentionUnread = false;
    emit unreadChanged();
}

// Brought to the front of an inactive window, the tab keeps its count, because the user may not be
// looking. It then takes a later call, once the window is active, to clear it.
void BotTab::setShownInFront(bool inFront)
{
    m_inFront = inFront;
    if (inFront && window()->isActiveWindow())
        clearUnread();
}

// Notices carry just the runs they came with: no display rules, alerts or unread count apply, and
// nothing is logged here.
void BotTab::appendNotice(const QByteArray& line, const QList<StyledRun>& runs)
{
    ui->noticePane->appendLine(line, mergeLineStyles(int(line.size()), {}, runs));
}

// Returning true ends the event here; the widget it was meant for does not get it. Events not
// taken reach the base class at the end.
bool BotTab::eventFilter(QObject* watched, QEvent* event)
{
    if (rightButtonOnUserList(watched, event))
        return true;
    // The syntax text is laid out again for the new width; the resize itself goes on to the label.
    if (watched == ui->syntaxLine && event->type() == QEvent::Resize)
        showSyntax(m_syntax);
    if (watched == ui->inputLine) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Completion is asked first, so a key it uses is not treated as one of the keys below,
            // nor as a move of the focus.
            if (completeWord(*key))
                return true;
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                sendTypedLine();
                return true;
            case Qt::Key_Up:
                // The whole text is replaced by the entry from the history, and the key is
                // consumed so that the line edit does not act on it too.
                ui->inputLine->setText(QString::fromUtf8(m_botSession->inputHistory().up()));
                return true;
            case Qt::Key_Down:
                ui->inputLine->setText(QString::fromUtf8(m_botSession->inputHistory().down()));
                return true;
            case Qt::Key_Escape:
                // Escape is consumed if there was a syntax line to hide; otherwise it goes on to
                // the line edit.
                if (hideSyntaxLine())
                    return true;
                break;
            default:
                break;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // Taking the focus does not select the text.
            ui->inputLine->event(event);
            // The line edit has handled the focus event just above, which is where it may select
            // its text, so the selection can be dropped only now. Returning true then keeps the
            // event from being delivered a second time.
            ui->inputLine->deselect();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BotTab::sendTypedLine()
{
    // The first line of the text is what gets sent. The input line is not emptied here; the
    // session's typedLineSent signal does that.
    const QByteArray text = firstLineBytes(ui->inputLine->text());
    // An empty line goes to the bot as one space, which the input line shows.
    if (text.isEmpty())
        ui->inputLine->setText(QStringLiteral(" "));
    m_botSession->sendTypedLine(text);
}

QByteArray BotTab::selectedEntry() const
{
    const int shownRow = selectedUserRow();
    return shownRow < 0 ? QByteArray() : entryOfShownRow(shownRow);
}

QByteArray BotTab::entryOfShownRow(int shownRow) const
{
    const int row = ui->userList->model() == m_usersOfBot
                        ? m_usersOfBot->mapToSource(m_usersOfBot->index(shownRow, 0)).row()
                        : shownRow;
    if (row < 0 || row >= m_model.users().size())
        return {};
    return m_model.users().at(row);
}
