#include "session/DisplayRules.h"

#include "core/BidiText.h"
#include "core/TextHelpers.h"

DisplayPlan planDisplayLine(QByteArrayView line, const QByteArray& userName)
{
    DisplayPlan plan;
    int found = 0;
    // The user's own chat lines ("<name> ...") never alert; an empty name alerts nothing.
    // A right-to-left nick reaches the view isolated (see SafeLines): the isolate is no part of it.
    plan.beep =
        !userName.isEmpty() && findText(userName, line, found) &&
        BidiText::plainNick(QString::fromUtf8(wordAt(line.toByteArray(), ' ', 1))).toUtf8() != '<' + userName + '>';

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
