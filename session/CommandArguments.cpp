#include "session/CommandArguments.h"

#include "session/EggdropHelpSyntax.h"

namespace {
bool opens(char c)
{
    return c == '<' || c == '[';
}

bool closes(char c)
{
    return c == '>' || c == ']';
}

// The syntax line as the bot shows it: without bold (%b) and access (%{+m}) markup, and with
// a doubled percent sign as one.
QByteArray withoutMarkup(const QByteArray& line)
{
    QByteArray plain;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char next = at + 1 < line.size() ? line.at(at + 1) : '\0';
        if (line.at(at) == '%' && next == 'b') {
            ++at;
        } else if (line.at(at) == '%' && next == '{') {
            const qsizetype end = line.indexOf('}', at);
            if (end < 0)
                break;
            at = end;
        } else {
            plain += line.at(at);
            at += line.at(at) == '%' && next == '%' ? 1 : 0;
        }
    }
    return plain;
}

// The command and its arguments; an argument in brackets may hold spaces ("<account name>",
// "[address [[+]bot port]]").
QList<QByteArray> syntaxWords(const QByteArray& syntax)
{
    QList<QByteArray> words;
    QByteArray word;
    int depth = 0;
    for (const char c : syntax) {
        if (opens(c))
            ++depth;
        else if (closes(c) && depth > 0)
            --depth;
        if (c != ' ' || depth > 0) {
            word += c;
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// "<handle[@bot]>" and "[channel]" name "handle[@bot]" and "channel"; "[-|@]<nickname>" is
// left whole, its first bracket closing before the end.
QByteArray placeholder(const QByteArray& word)
{
    if (word.size() < 2 || !opens(word.front()) || !closes(word.back()))
        return word;
    int depth = 0;
    for (qsizetype at = 0; at < word.size(); ++at) {
        depth += opens(word.at(at)) ? 1 : closes(word.at(at)) ? -1 : 0;
        if (depth == 0 && at + 1 < word.size())
            return word;
    }
    return word.mid(1, word.size() - 2);
}

// "nickname" is a handle in the core's help (".whois <nickname>": "the handle (nickname) of the
// user", ".note <nickname[@bot]>") but someone on an IRC channel in irc.mod's (".op <nickname>").
ArgumentKinds kindOf(const QByteArray& placeholder, bool ircNicknames)
{
    static const QHash<QByteArray, ArgumentKinds> kinds{
        {"bot", ArgumentKind::Bot},
        {"bot/*", ArgumentKind::Bot},
        {"botname", ArgumentKind::Bot},
        {"bot-to-link", ArgumentKind::Bot},
        {"via-bot", ArgumentKind::Bot},
        {"handle", ArgumentKind::Handle},
        {"handle[@bot]", ArgumentKind::Handle},
        {"oldhandle", ArgumentKind::Handle},
        {"user", ArgumentKind::Handle},
        {"nickname[@bot]", ArgumentKind::Handle},
        {"channel", ArgumentKind::Channel},
        {"channel-name", ArgumentKind::Channel},
    };
    if (placeholder == "nickname")
        return ircNicknames ? ArgumentKinds() : ArgumentKind::Handle;
    return kinds.value(placeholder);
}
} // namespace

CommandArguments CommandArguments::fromHelpSyntax(QByteArrayView text)
{
    CommandArguments arguments;
    const QList<QByteArray> lines = text.toByteArray().split('\n');
    bool ircNicknames = false;
    for (const QByteArray& line : lines.mid(lines.indexOf("# ---") + 1)) {
        if (line.startsWith("== "))
            ircNicknames = line.endsWith("irc.mod/help/irc.help");
        else if (line.startsWith("###"))
            arguments.takeSyntaxLine(line.mid(3), ircNicknames);
    }
    return arguments;
}

const CommandArguments& CommandArguments::eggdrop()
{
    static const CommandArguments arguments = fromHelpSyntax(eggdropHelpSyntax());
    return arguments;
}

ArgumentKinds CommandArguments::kinds(const QString& command, int position) const
{
    const auto found = m_commands.constFind(command.toLower());
    if (found == m_commands.cend() || position < 1 || position > found->size())
        return {};
    return found->at(position - 1);
}

void CommandArguments::takeSyntaxLine(const QByteArray& line, bool ircNicknames)
{
    const QList<QByteArray> words = syntaxWords(withoutMarkup(line));
    if (words.isEmpty())
        return;
    QList<ArgumentKinds>& kinds = m_commands[QString::fromUtf8(words.first()).toLower()];
    for (qsizetype position = 1; position < words.size(); ++position) {
        const ArgumentKinds kind = kindOf(placeholder(words.at(position)), ircNicknames);
        if (!kind)
            continue;
        if (kinds.size() < position)
            kinds.resize(position);
        kinds[position - 1] |= kind;
    }
}
