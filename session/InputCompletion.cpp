/*
 * Completes the word before the cursor and steps through the matches on repeated presses. press()
 * compares the line with the one it last produced: if they are equal it moves to the neighbouring
 * match, otherwise start() gathers new candidates and the text around the word. shown() joins
 * these parts into the new line. Candidates stay fixed while cycling, so changed sources count
 * only from the next start().
 */
#include "session/InputCompletion.h"

#include "core/BidiText.h"
#include "session/CommandArguments.h"

#include <QSet>
#include <algorithm>

namespace {
// What a word after the first completes from: an argument of a dot-command from the bots,
// handles or channels, where the command's help says it takes them; any other word from the nicks.
QList<QByteArray> wordCandidates(const QString& text, int wordStart, const InputCompletion::Sources& sources)
{
    if (!text.startsWith(QLatin1Char('.')))
        return sources.nicks;
    const QStringList before = text.left(wordStart).simplified().split(QLatin1Char(' '));
    // The position is the number of words before this one, the command included: 1 for the first
    // argument, 2 after ".chattr joe ".
    const ArgumentKinds kinds = CommandArguments::eggdrop().kinds(before.first().mid(1), int(before.size()));
    if (!kinds)
        return sources.nicks;
    QList<QByteArray> candidates;
    if (kinds.testFlag(ArgumentKind::Bot))
        candidates += sources.bots;
    if (kinds.testFlag(ArgumentKind::Handle))
        candidates += sources.handles;
    if (kinds.testFlag(ArgumentKind::Channel))
        candidates += sources.channels;
    return candidates;
}
} // namespace

bool InputCompletion::press(Line& line, Direction direction, const Sources& sources)
{
    const bool forward = direction == Direction::Forward;
    if (m_cycling && line == m_shown) {
        const qsizetype count = m_candidates.size();
        // Going back adds count - 1 instead of subtracting 1, which keeps the index from turning
        // negative: with 3 matches, 0 becomes (0 + 2) % 3 = 2.
        m_index = (m_index + (forward ? 1 : count - 1)) % count;
    } else {
        if (!start(line, sources))
            return false;
        m_index = forward ? 0 : m_candidates.size() - 1;
    }
    m_shown = shown();
    line = m_shown;
    return true;
}

void InputCompletion::reset()
{
    m_cycling = false;
    m_candidates.clear();
}

bool InputCompletion::start(const Line& line, const Sources& sources)
{
    // Resetting first means that a failed start also ends the earlier cycle.
    reset();
    const int cursor = std::clamp(line.cursor, 0, int(line.text.size()));
    int wordStart = cursor;
    while (wordStart > 0 && !line.text.at(wordStart - 1).isSpace())
        --wordStart;
    const QString word = line.text.mid(wordStart, cursor - wordStart);
    if (word.isEmpty())
        return false;
    const bool command = wordStart == 0 && word.startsWith(QLatin1Char('.'));
    const QString typed = command ? word.mid(1) : word;
    QSet<QString> found;
    const QList<QByteArray> names = command ? sources.commands : wordCandidates(line.text, wordStart, sources);
    for (const QByteArray& name : names) {
        const QString candidate = QString::fromUtf8(name);
        if (candidate.startsWith(typed, Qt::CaseInsensitive) && !found.contains(candidate)) {
            found.insert(candidate);
            m_candidates.append(candidate);
        }
    }
    if (m_candidates.isEmpty())
        return false;
    // Names equal but for case stay in a fixed order.
    std::sort(m_candidates.begin(), m_candidates.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    // For a command the dot stays in front and only the name is replaced. With the cursor inside a
    // word, the rest of that word stays behind the completion.
    m_before = line.text.left(command ? 1 : wordStart);
    m_after = line.text.mid(cursor);
    m_spaceAfter = m_after.startsWith(QLatin1Char(' '));
    m_separator = wordStart == 0 && !command ? QStringLiteral(": ") : QStringLiteral(" ");
    // A space already behind the cursor replaces the separator's own: "jo hi" with the cursor
    // after "jo" becomes "joe: hi", and shown() puts the cursor past that space, at 4 + 1 = 5.
    if (m_spaceAfter)
        m_separator.chop(1);
    m_cycling = true;
    return true;
}

InputCompletion::Line InputCompletion::shown() const
{
    const QString completed = m_before + m_candidates.at(m_index) + m_separator;
    return {completed + m_after, int(completed.size()) + (m_spaceAfter ? 1 : 0)};
}

QList<QByteArray> nicksOfUsers(const QList<QByteArray>& userKeys)
{
    QList<QByteArray> nicks;
    QSet<QByteArray> found;
    for (const QByteArray& key : userKeys) {
        const qsizetype at = key.indexOf('@');
        // Completed as the user list shows it: no bidi control reorders the input line.
        const QByteArray nick = BidiText::plainNick(QString::fromUtf8(at < 0 ? key : key.left(at))).toUtf8();
        // Keys such as "joe@a" and "joe@b" give one nick, at the place of the first.
        if (!nick.isEmpty() && !found.contains(nick)) {
            found.insert(nick);
            nicks.append(nick);
        }
    }
    return nicks;
}
