#pragma once

#include <QByteArray>
#include <array>

// The bot's console modes as the options dialog offers them, one check box each, in this order.
constexpr int ConsoleModeCount = 12;
constexpr std::array<char, ConsoleModeCount> ConsoleModeLetters = {'m', 'p', 'k', 'j', 'b', 's',
                                                                   'w', 'c', 'o', 'x', 'r', 'd'};

using ConsoleModes = std::array<bool, ConsoleModeCount>;

// "+m-p..." : a sign and a letter for every mode, always in the order above (24 characters).
QByteArray consoleModeString(const ConsoleModes& ticked);

// Reads a stored mode string back over the present state, in pairs from the first character
// and never resynchronising: "+" or "-" followed by one of the twelve letters sets or clears
// that mode; any other pair and a single character left at the end change nothing. So the
// default "FALSE", an empty value and upper-case letters leave every mode as it is.
void applyConsoleModeString(const QByteArray& value, ConsoleModes& ticked);
