/*
 * Turns the twelve check box states into the stored mode text and back; both directions match
 * modes by their index in ConsoleModeLetters.
 */
#include "core/ConsoleModeString.h"

#include <algorithm>

QByteArray consoleModeString(const ConsoleModes& ticked)
{
    QByteArray text;
    text.reserve(2 * ConsoleModeCount);
    for (int i = 0; i < ConsoleModeCount; ++i) {
        text.append(ticked[i] ? '+' : '-');
        text.append(ConsoleModeLetters[i]);
    }
    return text;
}

void applyConsoleModeString(const QByteArray& value, ConsoleModes& ticked)
{
    // A lone last character is never paired: for "+m-", i = 2 fails since 3 < 3 is false.
    for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
        const char sign = value[i];
        if (sign != '+' && sign != '-')
            continue;
        const auto letter = std::find(ConsoleModeLetters.begin(), ConsoleModeLetters.end(), value[i + 1]);
        if (letter != ConsoleModeLetters.end())
            ticked[letter - ConsoleModeLetters.begin()] = sign == '+';
    }
}
