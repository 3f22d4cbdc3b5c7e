#include "session/DisplayRules.h"

#include "core/BidiText.h"
#include "core/TextEncoding.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace {
// Whether the line's first word is "<name>". A right-to-left nick reaches the view isolated
// (see SafeLines): the isolate is no part of it.
bool saidBy(QByteArrayView line, const QByteArray& userName)
{
    // The first word ends at a space or a NUL, as wordAt() reads it.
    const auto end = std::find_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\0'; });
    const QByteArrayView firstWord = line.first(end - line.begin());
    // ASCII holds no bidi control or separator: the bytes say it.
    if (asciiPrefixLength(firstWord) == firstWord.size())
        return firstWord.size() == userName.size() + 2 && firstWord.startsWith('<') && firstWord.endsWith('>') &&
               firstWord.sliced(1, userName.size()) == QByteArrayView(userName);
    return BidiText::plainNick(QString::fromUtf8(firstWord)).toUtf8() == '<' + userName + '>';
}
} // namespace

DisplayPlan planDisplayLine(QByteArrayView line, const QByteArray& userName)
{
    DisplayPlan plan;
    int found = 0;
    // The user's own chat lines ("<name> ...") never alert; an empty name alerts nothing.
    plan.beep = !userName.isEmpty() && findText(userName, line, found) && !saidBy(line, userName);

    const int length = int(line.size());
    const bool action = textStartsWith("* ", line);
    const bool dash = textStartsWith("-", line);
    if (action || dash) {
        plan.ranges.reserve(2);
        plan.ranges.append({0, length, action ? LineColour::Purple : LineColour::Maroon, false});
        int position = 0;
        int urlLength = 0;
        if (findWebAddress(line, position, urlLength))
            plan.ranges.append({position, urlLength, LineColour::Blue, true});
    } else if (textStartsWith("> ", line)) {
        plan.ranges.append({0, length, LineColour::Blue, false});
    }
    return plan;
}
