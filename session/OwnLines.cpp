/*
 * Mark goes into the text, italics into the runs; isOwn() looks only at the italics.
 */
#include "session/OwnLines.h"

#include <algorithm>

namespace OwnLines {

QByteArray marked(const QByteArray& text)
{
    return Mark + text;
}

QList<StyledRun> runs(int length)
{
    StyledRun run;
    // Counted in bytes, Mark's three included.
    run.length = length;
    run.italic = true;
    return {run};
}

bool isOwn(const QList<StyledRun>& runs)
{
    return std::any_of(runs.begin(), runs.end(), [](const StyledRun& run) { return run.italic; });
}

} // namespace OwnLines
