#pragma once

#include <QByteArray>
#include <QList>

// The party-line commands of Eggdrop 1.8.4, without their dot, as ".help all" lists them to
// an owner of a bot with the channels, console and notes modules loaded, and "help" itself.
// Tab completes a command from these before the bot has listed any of its own.
QList<QByteArray> eggdropCommands();
