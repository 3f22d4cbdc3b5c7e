/*
 * Decides how a line of the party line looks and whether it alerts the user. The line's first
 * characters choose one colour for its whole length, and a link in it gets a range of its own.
 */
#include "client/DisplayRules.h"

#include "app/TextHelpers.h"

DisplayPlan PlanDisplayLine(const QByteArray& line, const QByteArray& userName)
{
    DisplayPlan plan;
    // With the name bob, "<alice> hi bob" beeps and "<bob> hi" does not.
    int found = 0;
    // The user's own chat lines ("<name> ...") never alert; an empty name alerts nothing.
    plan.beep =
        !userName.isEmpty() && FindSubText(userName, line, found) && WordOf(line, ' ', 1) != '<' + userName + '>';

    const int length = int(line.size());
    const bool action = BeginsWith("* ", line);
    const bool dash = BeginsWith("-", line);
    if (action || dash) {
        plan.ranges.append({0, length, action ? LineColour::Purple : LineColour::Maroon, false});
        int position = 0;
        int urlLength = 0;
        // The link's range overlaps the whole-line range and is appended after it.
        if (FindUrl(line, position, urlLength))
            plan.ranges.append({position, urlLength, LineColour::Blue, true});
    } else if (BeginsWith("> ", line)) {
        plan.ranges.append({0, length, LineColour::Blue, false});
    }
    return plan;
}
