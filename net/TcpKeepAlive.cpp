#include "net/TcpKeepAlive.h"

#include <QTcpSocket>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

// Without these times a vanished network is noticed after the kernel's defaults: two hours of
// silence, or about fifteen minutes of retransmissions.
void TcpKeepAlive::applyTo(QTcpSocket& socket) const
{
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef Q_OS_LINUX
    const int descriptor = int(socket.socketDescriptor());
    if (descriptor < 0)
        return;
    const auto setOption = [descriptor](int option, int value) {
        ::setsockopt(descriptor, IPPROTO_TCP, option, &value, sizeof value);
    };
    setOption(TCP_KEEPIDLE, idleSeconds);
    setOption(TCP_KEEPINTVL, intervalSeconds);
    setOption(TCP_KEEPCNT, count);
    setOption(TCP_USER_TIMEOUT, unacknowledgedMs);
#endif
}
