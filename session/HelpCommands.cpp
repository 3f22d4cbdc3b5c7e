/*
 * Works as a two-state reader: a heading line opens a list, the indented lines after it feed
 * learn(), and the first line of another form closes it, so indented text outside a list teaches
 * nothing.
 */
#include "session/HelpCommands.h"

#include <algorithm>

namespace {
const QByteArray HeadingIndent("   For ");
const QByteArray ListIndent("      ");

// A command is one word of printable ASCII: anything else on such a line is no command list.
bool isCommandWord(const QByteArray& word)
{
    if (word.isEmpty() || word.size() > 32)
        return false;
    for (const char c : word) {
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}
} // namespace

void HelpCommands::takeLine(const QByteArray& line)
{
    const QByteArrayView text = QByteArrayView(line).chopped(line.endsWith('\r') ? 1 : 0);
    if (text.startsWith(HeadingIndent) && text.endsWith(':')) {
        m_inList = true;
        return;
    }
    if (!m_inList)
        return;
    const QList<QByteArray> words = text.toByteArray().simplified().split(' ');
    // One bad word rejects the whole line before any of it is learned. A line of spaces splits
    // into one empty word, which isCommandWord refuses, so it ends the list too.
    if (!text.startsWith(ListIndent) || !std::all_of(words.begin(), words.end(), isCommandWord)) {
        m_inList = false;
        return;
    }
    for (const QByteArray& word : words)
        learn(word);
}

void HelpCommands::clear()
{
    m_commands.clear();
    m_inList = false;
}

void HelpCommands::learn(const QByteArray& command)
{
    if (m_commands.size() < Capacity && !m_commands.contains(command))
        m_commands.append(command);
}
