#pragma once

#include <QList>
#include <QtGlobal>

// A loopback port where a connection attempt hangs: it listens with room for one waiting
// connection and never accepts; a connection of its own takes that room, so the system drops
// every further handshake and an attempt neither opens nor fails.
class HangingPort
{
public:
    HangingPort();
    ~HangingPort();
    HangingPort(const HangingPort&) = delete;
    HangingPort& operator=(const HangingPort&) = delete;

    quint16 port() const { return m_port; }
    bool isHanging() const { return m_port != 0; }
    // Takes the waiting connection and drops it, so that the next attempt opens; that
    // connection is never accepted and nothing sent on it is ever read.
    void release();

private:
    int m_listener = -1;
    quint16 m_port = 0;
    QList<int> m_fillers;
};
