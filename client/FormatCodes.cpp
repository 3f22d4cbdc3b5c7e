/*
 * Returns the line unchanged, with an empty second field and zero.
 */
#include "client/FormatCodes.h"

PlainLine StripFormatting(const QByteArray& line)
{
    return PlainLine{line, {}, 0};
}
