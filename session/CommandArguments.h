#pragma once

#include <QByteArrayView>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>

// What an argument of a bot's command names, where it names something the input line can
// complete: a bot of the botnet, a user's handle or an IRC channel.
enum class ArgumentKind : quint8 { Bot = 0x1, Handle = 0x2, Channel = 0x4 };
Q_DECLARE_FLAGS(ArgumentKinds, ArgumentKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(ArgumentKinds)

// Which argument of which command takes a bot, a handle or a channel, as read from the syntax
// lines of Eggdrop's help texts:
//
//   == help/cmds1.help
//   ###  %bchattr%b <handle> [flags] [channel]
//
// The words in angle or square brackets name what an argument takes; a command with two
// syntax lines takes at each position what either of them names there.
class CommandArguments
{
public:
    // Reads the recorded form of session/data/eggdrop-help-syntax.txt: a comment header ending
    // in "# ---", then each help file's path under "== " and its syntax lines.
    static CommandArguments fromHelpSyntax(QByteArrayView text);
    // What Eggdrop 1.10.0's help texts name, read once from the recording built into the program.
    static const CommandArguments& eggdrop();

    // What argument `position` (1 for the first) of `command` (without its dot, any case) takes;
    // none for an argument or a command the help texts do not name.
    ArgumentKinds kinds(const QString& command, int position) const;
    // Whether the help texts give a syntax line for `command` (without its dot, any case).
    bool knows(const QString& command) const { return m_commands.contains(command.toLower()); }
    int commandCount() const { return int(m_commands.size()); }
    bool operator==(const CommandArguments& other) const { return m_commands == other.m_commands; }

private:
    void takeSyntaxLine(const QByteArray& line, bool ircNicknames);

    // Per command in lower case, the kinds of its arguments in order.
    QHash<QString, QList<ArgumentKinds>> m_commands;
};
