#pragma once

#include "session/BotSession.h"

#include <QByteArray>
#include <QIcon>
#include <QString>

// What a tab shows of its bot: the profile's name, the unread count and a mark when the user's
// nick was said ("PELLIX (3) @"), and a coloured dot for the connection's state.
QString tabText(const QByteArray& profileName, int unread, bool mentioned);
QIcon stateMark(BotSession::State state);
