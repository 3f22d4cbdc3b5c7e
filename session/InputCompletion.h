#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Completes the word before the cursor of the input line, one press of Tab or Shift+Tab at a
// time. A word starting with '.' at the start of the line completes from the bot's commands;
// an argument of such a command that takes a bot, a handle or a channel (see CommandArguments)
// from the bots, handles or channels; any other word from the nicks on the party line. The
// typed part matches without regard to case, a candidate keeps its own. Candidates are sorted
// without regard to case and cycled through: Tab takes the next, Shift+Tab the previous, both
// wrap around. A completed nick is followed by ": " at the start of the line and by a space
// elsewhere, a command, bot, handle or channel by a space.
class InputCompletion
{
public:
    // The text of the input line and its cursor, an index into the text.
    struct Line
    {
        QString text;
        int cursor = 0;
        bool operator==(const Line& other) const { return text == other.text && cursor == other.cursor; }
        bool operator!=(const Line& other) const { return !(*this == other); }
    };
    enum class Direction : quint8 { Forward, Backward };
    // What a word may complete to; commands without their dot.
    struct Sources
    {
        QList<QByteArray> commands;
        QList<QByteArray> nicks;
        QList<QByteArray> bots;
        QList<QByteArray> handles;
        QList<QByteArray> channels;
    };

    // One press on `line`. The sources are read when a cycle starts: at the first press, and
    // whenever the line is no longer the one the last press left. False, with the line left as
    // it is, when the word has no candidate.
    bool press(Line& line, Direction direction, const Sources& sources);
    // Any other key ends the cycle: the next press completes the word then before the cursor.
    void reset();

private:
    bool start(const Line& line, const Sources& sources);
    Line shown() const;

    bool m_cycling = false;
    // The line as the cycle found it: the text before the word (a command's dot included) and
    // the text after the cursor, with what goes between a candidate and that text.
    QString m_before;
    QString m_after;
    QString m_separator;
    // The separator's space is already the first character of m_after.
    bool m_spaceAfter = false;
    QStringList m_candidates;
    qsizetype m_index = 0;
    // What the last press left in the input line.
    Line m_shown;
};

// The nicks of user keys ("nick@bot"), each once, without bidi controls (see BidiText::plainNick).
QList<QByteArray> nicksOfUsers(const QList<QByteArray>& userKeys);
