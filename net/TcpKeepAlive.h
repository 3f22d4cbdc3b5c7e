#pragma once

class QTcpSocket;

// How soon the kernel gives up on a connection whose network has vanished.
struct TcpKeepAlive
{
    // Keepalive probes start after this much silence, then follow each other at the interval;
    // the connection ends when `count` of them in a row go unanswered.
    int idleSeconds = 60;
    int intervalSeconds = 15;
    int count = 4;
    // Sent bytes that stay unacknowledged this long end the connection (TCP_USER_TIMEOUT).
    int unacknowledgedMs = 120000;

    // Turns keepalive on for the open socket, with these times where the system lets them be set.
    void applyTo(QTcpSocket& socket) const;
};
