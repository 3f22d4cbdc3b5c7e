/*
 * Turns the running count of echo offers into an on/off state, so that one offer starts at most
 * one secret.
 */
#include "session/SecretPrompt.h"

void SecretPrompt::update(bool echoOffered, quint32 echoOffers, bool loggedIn)
{
    const bool newOffer = echoOffers != m_offersSeen;
    // Recorded even before the login, so that the login's own offer doesn't look new afterwards.
    m_offersSeen = echoOffers;
    if (!loggedIn)
        return;
    if (!echoOffered)
        setActive(false);
    else if (newOffer)
        setActive(true);
}

void SecretPrompt::end()
{
    setActive(false);
}

void SecretPrompt::reset()
{
    m_offersSeen = 0;
    setActive(false);
}

void SecretPrompt::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit changed(active);
}
