#include "core/TelnetLink.h"

#include "core/BotAddress.h"
#include "core/BotProfiles.h"

#include <QCoreApplication>
#include <QUrl>

std::optional<TelnetLink> readTelnetLink(const QString& link, QString& problem)
{
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("telnet"), Qt::CaseInsensitive) != 0) {
        problem = QCoreApplication::translate("TelnetLink", "it is not a telnet:// address");
        return std::nullopt;
    }
    if (url.host().isEmpty()) {
        problem = QCoreApplication::translate("TelnetLink", "it names no host");
        return std::nullopt;
    }
    // QUrl gives -1 when the link names no port, so only a written 0 stops here; the missing port
    // becomes 23 below.
    if (url.port() == 0) {
        problem = QCoreApplication::translate("TelnetLink", "its port is not one from 1 to 65535");
        return std::nullopt;
    }
    // Anything after the address would be dropped without a word: such a link is refused.
    if ((!url.path().isEmpty() && url.path() != QLatin1String("/")) || url.hasQuery() || url.hasFragment() ||
        !url.password().isEmpty()) {
        problem = QCoreApplication::translate("TelnetLink", "it holds more than a user, a host and a port");
        return std::nullopt;
    }
    TelnetLink address;
    address.host = url.host(QUrl::FullyDecoded).toUtf8();
    address.port = url.port(23);
    address.userName = url.userName(QUrl::FullyDecoded).toUtf8();
    return address;
}

QByteArray profileOfLink(const BotProfiles& profiles, const TelnetLink& link)
{
    for (const BotProfile& bot : profiles.stored()) {
        bool isNumber = false;
        const int port = plainPortText(bot.port).trimmed().toInt(&isNumber);
        // A profile whose port text is no number is passed over.
        if (isNumber && port == link.port && hostWithoutBrackets(bot.host).toLower() == link.host.toLower())
            return bot.name;
    }
    return {};
}
