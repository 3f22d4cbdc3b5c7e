#pragma once

#include <QByteArray>
#include <QString>

// What the user typed or pasted, as the bytes of its first line: a line break inside a
// command would make the bot read a second command.
QByteArray firstLineBytes(const QString& text);
