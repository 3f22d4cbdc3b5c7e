/*
 * Turns each line to send into bytes and emits them as a signal, so the owner chooses the
 * connection they go to. Its private part holds the model and the source of the on-connect
 * options.
 */
#include "client/PartyLineSession.h"

#include "client/PartyLineModel.h"

struct PartyLineSession::Private
{
    explicit Private(PartyLineModel& m) : model(m) {}
    // Held by reference, not owned, so the model must outlive every use of it here.
    PartyLineModel& model;
    OptionsSource options;
};

PartyLineSession::PartyLineSession(PartyLineModel& model, QObject* parent)
    : QObject(parent), d(new Private(model))
{
}

PartyLineSession::~PartyLineSession()
{
    delete d;
}

void PartyLineSession::setOptionsSource(OptionsSource source)
{
    d->options = std::move(source);
}

void PartyLineSession::connectionOpened() {}
void PartyLineSession::connectionClosed() {}
void PartyLineSession::dataArrived(const QByteArray&) {}

void PartyLineSession::sendLine(const QByteArray& text)
{
    // The carriage return is added here, so callers pass the text without a line end.
    emit sendBytes(text + '\r');
}

bool PartyLineSession::loggedIn() const
{
    return false;
}

void PartyLineSession::setQuietIntervalMs(int) {}
void PartyLineSession::setWhomTimeoutMs(int) {}
void PartyLineSession::setLinePauseMs(int) {}
void PartyLineSession::setSendLimit(int, int) {}
