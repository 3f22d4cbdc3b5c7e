#pragma once

#include <QByteArray>

// The words of the ".bots" and ".bottree" replies that follow the bot's language; the rest of
// both replies is English in every language.

// "No bots linked.": the whole reply of either command when the bot has no link.
bool isNoBotsLinked(const QByteArray& text);
// "(No trace info for: Far, Away)": bots the bot knows of but cannot place in its tree. On true,
// `names` holds the comma-separated names of the line.
bool readUnplacedBots(const QByteArray& text, QByteArray& names);
// "Total: 2", the last line of the ".bots" reply. On true, `total` holds the number.
bool readBotsTotal(const QByteArray& text, int& total);
