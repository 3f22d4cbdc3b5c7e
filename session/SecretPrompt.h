#pragma once

#include <QObject>

// Whether the bot waits for a secret after the login: Eggdrop offers to echo (telnet WILL ECHO)
// right before it asks for a password (".su", ".relay" to a bot, ".chpass" prompts, scripts) and
// withdraws the offer (WONT ECHO) once it has read the answer. A new offer after the login starts
// a secret; the withdrawal, the end of the connection or the user ends it. The offer that comes
// with the login's own password prompt is the login's.
class SecretPrompt : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // After each arrival: the bot's last word on echo, how many offers it made on this
    // connection, and whether the login was over before the arrival.
    void update(bool echoOffered, quint32 echoOffers, bool loggedIn);
    // The user gave up the secret, or the connection closed; a later offer starts a new one.
    void end();
    // A new connection: no offer seen yet.
    void reset();
    bool active() const { return m_active; }

signals:
    void changed(bool active);

private:
    void setActive(bool active);

    bool m_active = false;
    quint32 m_offersSeen = 0;
};
