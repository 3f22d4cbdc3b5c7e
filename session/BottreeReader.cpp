#include "session/BottreeReader.h"

#include "session/BotnetTexts.h"
#include "session/QuietReply.h"

// The reply to ".bottree" of an Eggdrop 1.10 bot, as its tell_bottree draws it:
//   - Link    = Encrypted link    + Userfile Sharing          legend (not in 1.8.4)
//   ------------------------------------------------          (not in 1.8.4)
//   (No trace info for: Lost)                                 bots it cannot place, if any
//   Hub                                                       the bot itself
//     |--Leaf                                                 a child with siblings below it
//     |    `=+Deep                                            its last child
//     `--Other                                                the root's last child
//   ------------------------------------------------          (not in 1.8.4)
//   Average hops: 1.3, total bots: 5
// Each column above a row is "  |  " or five spaces; then "  |" or "  `", '-' or '=' (an
// encrypted link, though the bot takes it from the first or last bot it knows, not the row's),
// one mark byte ('-', '+', '=' or whatever the linked bot announced) and the name.
// ".vbottree" puts " (1.10.0.0)" after every name. A tree deeper than 20 ends with an empty
// line and "Tree too complex!" instead of the last two lines; a broken one with
// "(( tree error ))". A bot without links answers "No bots linked." alone.
namespace {
const QByteArray Legend = "- Link    = Encrypted link    + Userfile Sharing";
const QByteArray TreeError = "(( tree error ))";
const QByteArray AverageHops = "Average hops: ";
const QByteArray TotalBots = ", total bots: ";

bool isDashedLine(const QByteArray& text)
{
    return text.size() >= 3 && text.count('-') == text.size();
}

// "Name" or "Name (1.10.0.0)".
bool readNameAndVersion(const QByteArray& text, QByteArray& name, QByteArray& version)
{
    const qsizetype space = text.indexOf(' ');
    name = space < 0 ? text : text.left(space);
    version.clear();
    if (space < 0)
        return !name.isEmpty();
    const QByteArray rest = text.mid(space + 1);
    version = rest.mid(1, rest.size() - 2);
    return !name.isEmpty() && rest.startsWith('(') && rest.endsWith(')') && !version.isEmpty() &&
           !version.contains(' ');
}

// The depth of a row below the root (1 for the root's children), or 0 when the text is no row.
int readRow(const QByteArray& text, QByteArray& name, QByteArray& version)
{
    int depth = 1;
    qsizetype at = 0;
    for (;;) {
        const QByteArray next = text.mid(at, 4);
        if ((next.startsWith("  |") || next.startsWith("  `")) && (next.endsWith('-') || next.endsWith('=')))
            break;
        const QByteArray column = text.mid(at, 5);
        if (column != "  |  " && column != "     ")
            return 0;
        at += 5;
        ++depth;
    }
    // After the connector comes the mark byte, then the name.
    const qsizetype nameStart = at + 5;
    if (nameStart > text.size() || !readNameAndVersion(text.mid(nameStart), name, version))
        return 0;
    return depth;
}

bool readTotalBots(const QByteArray& text, int& total)
{
    if (!text.startsWith(AverageHops))
        return false;
    const qsizetype at = text.indexOf(TotalBots);
    if (at < 0)
        return false;
    bool ok = false;
    total = text.mid(at + TotalBots.size()).toInt(&ok);
    return ok;
}
} // namespace

BottreeReader::BottreeReader(QObject* parent) : QObject(parent), m_wait(new QuietReply(this))
{
    connect(m_wait, &QuietReply::timedOut, this, [this] {
        m_tree = {};
        m_path.clear();
        emit gaveUp();
    });
}

void BottreeReader::expectReply(const QByteArray& handle, const QByteArray& botName, bool withVersions)
{
    m_botName = botName;
    m_wait->expect(handle, withVersions ? "vbottree" : "bottree");
}

bool BottreeReader::takeLine(const QByteArray& line)
{
    // Most lines come while nothing is awaited: those are not even copied.
    if (!isWaiting())
        return false;
    const QByteArray text = QuietReply::textOf(line);
    if (m_wait->state() == QuietReply::State::Awaiting)
        return m_wait->isOwnEcho(text) || takeFirstLine(text);
    return takeReplyLine(text);
}

bool BottreeReader::isWaiting() const
{
    return m_wait->state() != QuietReply::State::Idle;
}

void BottreeReader::stop()
{
    m_wait->finish();
    m_tree = {};
    m_path.clear();
}

void BottreeReader::setReplyTimeoutMs(int ms)
{
    m_wait->setTimeoutMs(ms);
}

bool BottreeReader::takeFirstLine(const QByteArray& text)
{
    if (text == Legend) {
        begin(Part::Legend);
        return true;
    }
    if (isNoBotsLinked(text)) {
        begin(Part::Rows);
        m_tree.setRoot(m_botName);
        end(true);
        return true;
    }
    // The 1.8.4 layout starts with the tree itself, known by the bot's own name.
    if (m_botName.isEmpty())
        return false;
    QByteArray names;
    if (readUnplacedBots(text, names)) {
        begin(Part::BeforeRoot);
        return takeUnplaced(text);
    }
    QByteArray name;
    QByteArray version;
    if (!readNameAndVersion(text, name, version) || name != m_botName)
        return false;
    begin(Part::BeforeRoot);
    return takeRoot(text);
}

bool BottreeReader::takeReplyLine(const QByteArray& text)
{
    int total = 0;
    switch (m_part) {
    case Part::Legend:
        if (!isDashedLine(text))
            return false;
        m_part = Part::BeforeRoot;
        return true;
    case Part::BeforeRoot:
        return takeUnplaced(text) || takeRoot(text);
    case Part::Rows:
        if (text.isEmpty()) {
            m_part = Part::CutShort;
            return true;
        }
        if (text == TreeError) {
            end(false);
            return true;
        }
        if (isDashedLine(text)) {
            m_part = Part::AfterRows;
            return true;
        }
        if (readTotalBots(text, total)) {
            end(total == m_tree.botCount());
            return true;
        }
        return takeRow(text);
    case Part::AfterRows:
        if (!readTotalBots(text, total))
            return false;
        end(total == m_tree.botCount());
        return true;
    case Part::CutShort:
        // "Tree too complex!", in the bot's language.
        end(false);
        return true;
    }
    return false;
}

bool BottreeReader::takeRoot(const QByteArray& text)
{
    QByteArray name;
    QByteArray version;
    if (!readNameAndVersion(text, name, version) || (!m_botName.isEmpty() && name != m_botName) ||
        !m_tree.setRoot(name, version))
        return false;
    m_path = {0};
    m_part = Part::Rows;
    return true;
}

bool BottreeReader::takeUnplaced(const QByteArray& text)
{
    QByteArray names;
    if (!readUnplacedBots(text, names))
        return false;
    for (const QByteArray& name : names.split(',')) {
        if (!m_tree.addUnplaced(name.trimmed()))
            m_lostBots = true;
    }
    return true;
}

bool BottreeReader::takeRow(const QByteArray& text)
{
    QByteArray name;
    QByteArray version;
    const int depth = readRow(text, name, version);
    if (depth == 0)
        return false;
    if (depth > m_path.size() || !m_tree.add(name, m_path.at(depth - 1), version)) {
        m_lostBots = true;
        return true;
    }
    m_path.resize(depth);
    m_path.append(int(m_tree.bots().size() - 1));
    return true;
}

void BottreeReader::begin(Part part)
{
    m_wait->startReading();
    m_part = part;
    m_tree = {};
    m_path.clear();
    m_lostBots = false;
}

void BottreeReader::end(bool whole)
{
    m_wait->finish();
    const BotnetTree tree = m_tree;
    const bool lostBots = m_lostBots;
    m_tree = {};
    m_path.clear();
    emit treeRead(tree, whole && !lostBots);
}
