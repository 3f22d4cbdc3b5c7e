#include "session/SecretLines.h"

#include <QList>

namespace {
struct SecretCommand
{
    QByteArray word;
    // The secret is the word after the handle: the command alone or with a handle only is not secret.
    bool secretAfterHandle;
};

// The command words without their dot, in lower case.
const QList<SecretCommand> SecretCommands{
    {"chpass", false},
    {"newpass", false},
    {"+user", true},
    {"tcl", false},
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QList<QByteArray> words(const QByteArray& line)
{
    QList<QByteArray> result;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            result.append(line.mid(start, i - start));
    }
    return result;
}

QByteArray asciiLower(QByteArray text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}
} // namespace

bool carriesSecret(const QByteArray& line)
{
    const QList<QByteArray> parts = words(line);
    if (parts.isEmpty() || !parts.first().startsWith('.') || parts.first().size() < 2)
        return false;
    const QByteArray command = asciiLower(parts.first().mid(1));
    for (const SecretCommand& secret : SecretCommands)
        if (secret.word.startsWith(command))
            return !secret.secretAfterHandle || parts.size() > 2;
    return false;
}
