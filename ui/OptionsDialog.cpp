#include "ui/OptionsDialog.h"

#include "core/ConsoleModeString.h"
#include "core/Prompts.h"
#include "core/SettingsFile.h"
#include "core/SingleLine.h"
#include "core/TextHelpers.h"
#include "ui/FixedWindow.h"
#include "ui/NewBotDialog.h"
#include "ui/TextLines.h"
#include "ui_OptionsDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {
const QByteArray Config = QByteArrayLiteral("CONFIG");
constexpr int SentenceCount = 5;
const QString LogFileFilter = QStringLiteral("Text Document (*.txt);;All Files (*.*)");

// Keys of the double-click buttons, in loading order; only "Send a note" defaults to true.
constexpr int DoubleClickCount = 7;
const char* const DoubleClickKeys[DoubleClickCount] = {"DBBOOT",     "DBDSPYINFO", "DBDSPYADRESS", "DBSENDNOTE",
                                                       "DBGETMATCH", "DBIGNORE",   "DBNOTHING"};
constexpr int SendNoteIndex = 3;

QByteArray sentenceKey(int number)
{
    return QByteArrayLiteral("SENTENCE") + QByteArray::number(number);
}

// The memo's lines counted like a list of lines: no text is no line, and a final line break
// does not begin another line.
// Selects the button at `index` and clears the others; -1 clears them all, which an exclusive
// set of radio buttons does not allow by itself.
void selectOnly(const QList<QRadioButton*>& buttons, int index)
{
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(i == index);
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(true);
}

// The save dialog's default extension, for a name typed without one.
QString withDefaultExtension(const QString& fileName)
{
    return QFileInfo(fileName).fileName().contains(QLatin1Char('.')) ? fileName : fileName + QStringLiteral(".txt");
}
} // namespace

OptionsDialog::OptionsDialog(BotProfiles& profiles, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::OptionsDialog>()), m_profiles(profiles)
{
    ui->setupUi(this);
    setUpFixedWindow(*this, QSize(409, 449), Qt::WindowCloseButtonHint);
    // The four tab captions fit side by side only with less room around each.
    ui->w->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 5px; }"));
    wireControls();
    applyEnablingRules();
    FormCreate();
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::setNewBotDialog(QDialog* dialog)
{
    m_newBotDialog = dialog;
}

PartyLineSession::ConnectOptions OptionsDialog::connectOptions() const
{
    PartyLineSession::ConnectOptions options;
    options.sentences = textLines(*ui->Memo2);
    options.beAway = ui->CheckBox14->isChecked();
    options.awayReason = firstLineBytes(ui->Edit4->text());
    return options;
}

// This dialog takes "TRUE" in any letter case as true, unlike the other readers.
bool OptionsDialog::readFlag(const QByteArray& section, const char* key, const char* defaultValue) const
{
    return isTrueText(m_profiles.settings().readString(section, key, defaultValue));
}

QString OptionsDialog::readText(const QByteArray& section, const char* key, const char* defaultValue) const
{
    return QString::fromLatin1(m_profiles.settings().readString(section, key, defaultValue));
}

void OptionsDialog::writeFlag(const QByteArray& section, const char* key, bool flag)
{
    QByteArray text;
    boolText(flag, text);
    m_profiles.settings().writeString(section, key, text);
}

void OptionsDialog::writeText(const QByteArray& section, const char* key, const QString& text)
{
    m_profiles.settings().writeString(section, key, text.toLatin1());
}

void OptionsDialog::wireControls()
{
    connect(ui->Button1, &QPushButton::clicked, this, &OptionsDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Button5, &QPushButton::clicked, this, &OptionsDialog::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &OptionsDialog::Button6Click);
    connect(ui->Button8, &QPushButton::clicked, this, &OptionsDialog::Button8Click);
    connect(ui->Button4, &QPushButton::clicked, this, &OptionsDialog::Button4Click);
    connect(ui->Button3, &QPushButton::clicked, this, &OptionsDialog::Button3Click);
    // A click, or the arrow keys moving the selection; the program's own changes to the list
    // are made with its signals blocked.
    connect(ui->ListBox2, &QListWidget::itemClicked, this, &OptionsDialog::ListBox2Click);
    connect(ui->ListBox2, &QListWidget::currentRowChanged, this, &OptionsDialog::ListBox2Click);
    // Toggled fires for the program's changes too, so loading a ticked box applies its rule.
    connect(ui->CheckBox14, &QCheckBox::toggled, this, &OptionsDialog::CheckBox14Click);
    connect(ui->CheckBox16, &QCheckBox::toggled, this, &OptionsDialog::CheckBox16Click);
    connect(ui->CheckBox19, &QCheckBox::toggled, this, &OptionsDialog::CheckBox19Click);
    connect(ui->CheckBox20, &QCheckBox::toggled, this, &OptionsDialog::CheckBox20Click);
}

void OptionsDialog::applyEnablingRules()
{
    CheckBox14Click();
    CheckBox16Click();
    CheckBox19Click();
    CheckBox20Click();
}

QList<QCheckBox*> OptionsDialog::consoleBoxes() const
{
    return {ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,  ui->CheckBox5,  ui->CheckBox6,
            ui->CheckBox7, ui->CheckBox8, ui->CheckBox9, ui->CheckBox10, ui->CheckBox11, ui->CheckBox12};
}

QList<QRadioButton*> OptionsDialog::doubleClickButtons() const
{
    return {ui->RadioButton1, ui->RadioButton2, ui->RadioButton3, ui->RadioButton4,
            ui->RadioButton5, ui->RadioButton9, ui->RadioButton10};
}

void OptionsDialog::FormCreate()
{
    const QByteArray section = m_profiles.currentName();
    {
        const QSignalBlocker blocker(ui->ListBox2);
        for (const BotProfile& bot : m_profiles.stored())
            ui->ListBox2->addItem(QString::fromLatin1(bot.name));
    }
    loadConsoleModes(section);
    loadSentences(section);
    ui->CheckBox14->setChecked(readFlag(section, "OCBEAWAY", "FALSE"));
    ui->Edit4->setText(readText(section, "OCREASON", "Coca-Cola time"));
    ui->CheckBox15->setChecked(readFlag(section, "OBRECONNECT", "FALSE"));
    ui->CheckBox16->setChecked(readFlag(section, "OBREVENGE", "FALSE"));
    ui->Edit6->setText(readText(section, "OBREASON", "Lamer !"));
    ui->CheckBox17->setChecked(readFlag(section, "OBPUTIGNORE", "FALSE"));
    loadDoubleClickAction(section);
    ui->CheckBox18->setChecked(readFlag(section, "ECHOON", "FALSE"));
    ui->CheckBox19->setChecked(readFlag(section, "AUTODISCONNECT", "FALSE"));
    ui->Edit7->setText(readText(section, "ADTIME", "60"));
    ui->CheckBox20->setChecked(readFlag(section, "LOGMSGS", "FALSE"));
    ui->Edit8->setText(readText(Config, "LOGFILE", "logging.txt"));
    ui->CheckBox21->setChecked(readFlag(section, "BEEPMSGNICK", "FALSE"));
    ui->CheckBox22->setChecked(readFlag(section, "BOTSAVECONFIG", "FALSE"));
}

void OptionsDialog::loadConsoleModes(const QByteArray& section)
{
    const QList<QCheckBox*> boxes = consoleBoxes();
    ConsoleModes ticked{};
    for (int i = 0; i < ConsoleModeCount; ++i)
        ticked[i] = boxes[i]->isChecked();
    applyConsoleModeString(m_profiles.settings().readString(section, "CONSOLE", "FALSE"), ticked);
    for (int i = 0; i < ConsoleModeCount; ++i)
        boxes[i]->setChecked(ticked[i]);
}

void OptionsDialog::loadSentences(const QByteArray& section)
{
    // Empty sentences are dropped and the later ones move up.
    for (int n = 0; n < SentenceCount; ++n) {
        const QByteArray sentence = m_profiles.settings().readString(section, sentenceKey(n), QByteArray());
        if (!sentence.isEmpty())
            ui->Memo2->appendPlainText(QString::fromLatin1(sentence));
    }
}

void OptionsDialog::loadDoubleClickAction(const QByteArray& section)
{
    // Each true value selects its button and clears the others, so the last true one wins;
    // when all are false none is selected.
    int selected = -1;
    for (int i = 0; i < DoubleClickCount; ++i)
        if (readFlag(section, DoubleClickKeys[i], i == SendNoteIndex ? "TRUE" : "FALSE"))
            selected = i;
    selectOnly(doubleClickButtons(), selected);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void OptionsDialog::FormShow()
{
    if (const BotProfile* bot = m_profiles.find(m_profiles.currentName())) {
        showProfileValues(*bot);
        showProfileName(bot->name);
    }
}

void OptionsDialog::Button1Click()
{
    // The dialog closes even when a write fails; the keys written before it stay.
    Prompts::reportPlatformErrors([this] { storeOptions(); });
    accept();
}

void OptionsDialog::storeOptions()
{
    const QByteArray section = m_profiles.currentName();
    m_profiles.settings().writeString(Config, "DEFAULT", section);
    emit botLabelChanged(section);

    ConsoleModes modes{};
    const QList<QCheckBox*> boxes = consoleBoxes();
    for (int i = 0; i < ConsoleModeCount; ++i)
        modes[i] = boxes[i]->isChecked();
    m_profiles.settings().writeString(section, "CONSOLE", consoleModeString(modes));
    storeSentences(section);
    writeFlag(section, "OCBEAWAY", ui->CheckBox14->isChecked());
    writeText(section, "OCREASON", ui->Edit4->text());
    writeFlag(section, "OBRECONNECT", ui->CheckBox15->isChecked());
    writeFlag(section, "OBREVENGE", ui->CheckBox16->isChecked());
    writeText(section, "OBREASON", ui->Edit6->text());
    writeFlag(section, "OBPUTIGNORE", ui->CheckBox17->isChecked());
    storeDoubleClickAction(section);
    writeFlag(section, "ECHOON", ui->CheckBox18->isChecked());
    writeFlag(section, "AUTODISCONNECT", ui->CheckBox19->isChecked());
    writeText(section, "ADTIME", ui->Edit7->text());
    writeFlag(section, "LOGMSGS", ui->CheckBox20->isChecked());
    writeFlag(section, "BEEPMSGNICK", ui->CheckBox21->isChecked());
    writeFlag(section, "BOTSAVECONFIG", ui->CheckBox22->isChecked());
    // The log-file name is kept too, so that the edit shows it again at the next start.
    writeText(Config, "LOGFILE", ui->Edit8->text());

    if (ui->ListBox2->count() == 0) {
        m_profiles.forgetConnectionTarget();
        emit botLabelChanged("NO BOT");
    }
}

void OptionsDialog::storeSentences(const QByteArray& section)
{
    // An empty memo leaves the stored sentences as they are.
    const QList<QByteArray> lines = textLines(*ui->Memo2);
    if (lines.isEmpty())
        return;
    for (int n = 0; n < SentenceCount; ++n)
        m_profiles.settings().writeString(section, sentenceKey(n), n < lines.size() ? lines[n] : QByteArray());
}

void OptionsDialog::storeDoubleClickAction(const QByteArray& section)
{
    const QList<QRadioButton*> buttons = doubleClickButtons();
    for (int i = 0; i < buttons.size(); ++i)
        writeFlag(section, DoubleClickKeys[i], buttons[i]->isChecked());
}

void OptionsDialog::Button5Click()
{
    Prompts::reportPlatformErrors([this] {
        m_profiles.saveCurrent(ui->Edit5->text().toLatin1(), ui->Edit1->text().toLatin1(), ui->Edit2->text().toLatin1(),
                           ui->Edit3->text().toLatin1());
    });
}

void OptionsDialog::Button6Click()
{
    Prompts::reportPlatformErrors([this] { m_profiles.removeCurrent(*this); });
}

void OptionsDialog::ListBox2Click()
{
    if (const QListWidgetItem* item = ui->ListBox2->currentItem())
        m_profiles.pick(*this, item->text().toLatin1());
}

void OptionsDialog::Button8Click()
{
    if (m_newBotDialog)
        m_newBotDialog->exec();
}

void OptionsDialog::Button4Click()
{
    emit aboutRequested();
}

void OptionsDialog::Button3Click()
{
    // Whatever the user does in the file dialog, the edit shows the last name chosen.
    const Prompts::Reply reply = Prompts::saveFile(QStringLiteral("Save logging file"), m_logFileName, LogFileFilter);
    if (reply.accepted && !reply.text.isEmpty())
        m_logFileName = withDefaultExtension(reply.text);
    ui->Edit8->setText(m_logFileName);
    ui->Edit8->setFocus();
    ui->Edit8->deselect();
}

void OptionsDialog::CheckBox14Click()
{
    const bool ticked = ui->CheckBox14->isChecked();
    ui->Label22->setEnabled(ticked);
    ui->Edit4->setEnabled(ticked);
}

void OptionsDialog::CheckBox16Click()
{
    const bool ticked = ui->CheckBox16->isChecked();
    ui->Label23->setEnabled(ticked);
    ui->Edit6->setEnabled(ticked);
}

void OptionsDialog::CheckBox19Click()
{
    const bool ticked = ui->CheckBox19->isChecked();
    ui->Edit7->setEnabled(ticked);
    ui->Label24->setEnabled(ticked);
}

void OptionsDialog::CheckBox20Click()
{
    const bool ticked = ui->CheckBox20->isChecked();
    ui->Edit8->setEnabled(ticked);
    ui->Label25->setEnabled(ticked);
    ui->Button3->setEnabled(ticked);
}

void OptionsDialog::showProfileValues(const BotProfile& bot)
{
    ui->Edit5->setText(QString::fromLatin1(bot.host));
    ui->Edit1->setText(QString::fromLatin1(bot.port));
    ui->Edit2->setText(QString::fromLatin1(bot.userName));
    ui->Edit3->setText(QString::fromLatin1(bot.password));
}

void OptionsDialog::showProfileName(const QByteArray& name)
{
    ui->Label28->setText(QString::fromLatin1(name));
    // The list marks the current profile as well.
    const QSignalBlocker blocker(ui->ListBox2);
    ui->ListBox2->setCurrentRow(rowOfProfile(name));
}

void OptionsDialog::appendProfileName(const QByteArray& name)
{
    const QSignalBlocker blocker(ui->ListBox2);
    ui->ListBox2->addItem(QString::fromLatin1(name));
}

void OptionsDialog::removeFirstProfileName(const QByteArray& name)
{
    const QSignalBlocker blocker(ui->ListBox2);
    const int row = rowOfProfile(name);
    if (row >= 0)
        delete ui->ListBox2->takeItem(row);
}

int OptionsDialog::rowOfProfile(const QByteArray& name) const
{
    for (int row = 0; row < ui->ListBox2->count(); ++row)
        if (ui->ListBox2->item(row)->text().toLatin1() == name)
            return row;
    return -1;
}

QList<QByteArray> OptionsDialog::profileNames() const
{
    QList<QByteArray> names;
    for (int i = 0; i < ui->ListBox2->count(); ++i)
        names.append(ui->ListBox2->item(i)->text().toLatin1());
    return names;
}
