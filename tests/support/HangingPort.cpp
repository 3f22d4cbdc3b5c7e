/*
 * Fills the accept queue of a loopback listener with a connection of its own. The port number is
 * published only after that connection is seen to open, so isHanging tells whether the set-up
 * worked. release empties the queue again, and the destructor closes the sockets that are left.
 */
#include "support/HangingPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
} // namespace

HangingPort::HangingPort()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // Port 0 lets the system choose; getsockname below writes the chosen port back into address.
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    // A small receive buffer: a connection that is never read is full after a few kilobytes.
    const int receiveBufferBytes = 4096;
    ::setsockopt(m_listener, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(m_listener, 0) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return;
    const sockaddr_in target = loopback(ntohs(address.sin_port));
    const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    m_fillers.append(filler);
    ::connect(filler, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    // Once the filler's handshake is over it takes the room, and the port hangs.
    pollfd opened{filler, POLLOUT, 0};
    // The non-blocking connect returns before the handshake is over, so poll waits for it; after 2
    // seconds without an event m_port stays 0.
    if (::poll(&opened, 1, 2000) == 1 && (opened.revents & POLLOUT) != 0)
        m_port = ntohs(address.sin_port);
}

HangingPort::~HangingPort()
{
    for (const int filler : std::as_const(m_fillers))
        ::close(filler);
    if (m_listener >= 0)
        ::close(m_listener);
}

void HangingPort::release()
{
    for (const int filler : std::as_const(m_fillers))
        ::close(filler);
    m_fillers.clear();
    // A closed filler still sits in the queue until it is accepted. The listener is non-blocking,
    // so accept returns -1 on an empty queue and ends the loop.
    for (int taken = ::accept(m_listener, nullptr, nullptr); taken >= 0; taken = ::accept(m_listener, nullptr, nullptr))
        ::close(taken);
}
