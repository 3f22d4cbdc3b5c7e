/*
 * Converts ports and hosts between their written and plain forms by punctuation alone, without
 * validating them.
 */
#include "core/BotAddress.h"

bool portMeansTls(const QByteArray& portText)
{
    return portText.startsWith('+');
}

QByteArray plainPortText(const QByteArray& portText)
{
    return portMeansTls(portText) ? portText.mid(1) : portText;
}

QByteArray hostWithoutBrackets(const QByteArray& host)
{
    // The size test leaves "[]" as it is, rather than making the host empty.
    if (host.size() > 2 && host.startsWith('[') && host.endsWith(']'))
        return host.mid(1, host.size() - 2);
    return host;
}

QByteArray addressText(const QByteArray& host, qint32 port)
{
    return (host.contains(':') ? '[' + host + ']' : host) + ':' + QByteArray::number(port);
}
