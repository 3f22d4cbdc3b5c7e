#pragma once

#include <QByteArray>

class PartyLineModel;

// What one line of the reply to ".whom" turned out to be.
enum class WhomLineKind { User, Away, Total, Other };

// Reads one line of the reply to ".whom", with or without its carriage return:
//  - a user line adds the key nick@bot at the end of the user list and counts the user in
//    usersCounted;
//  - an "AWAY:" line adds the user of the user line just above it to the away list;
//  - the closing total line and every other line change nothing.
// The caller sets usersCounted to 0 before the first line of a reply.
WhomLineKind parseWhomLine(const QByteArray& line, PartyLineModel& model, int& usersCounted);
