#pragma once

#include <QtGlobal>

// Bounds that keep a connection's memory finite whatever a bot sends.

// A line longer than this without a line feed is cut here; each piece is handled as a line of
// its own, so nothing is dropped, but a notice or chat line that long is read in pieces. The
// views wrap a line in time that grows with the square of its longest word: at 4 KiB a line
// without spaces still takes under 50 ms to lay out, at 64 KiB it freezes the window.
constexpr qsizetype MaxLineLength = 4 * 1024;

// The user list holds at most this many entries. Further users (from the .whom reply or from
// joins) are not added, and the count of users is not raised for them, so it keeps matching
// the list.
constexpr qsizetype MaxUserEntries = 5000;

// AwayList and AwayNoticeList take no members beyond this many.
constexpr qsizetype MaxNameListMembers = 5000;

// During the login a piece without its line feed is searched for a prompt only while it is no
// longer than this; a longer one is read when its line is complete.
constexpr qsizetype MaxPromptLength = 1024;
