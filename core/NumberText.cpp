/*
 * Converts base-10 text to a 32-bit integer or throws.
 */
#include "core/NumberText.h"

#include "core/PlatformError.h"

qint32 parseInteger(const QByteArray& text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    // toInt accepts spaces around the digits, so " 7" would pass as 7 without this test.
    const bool plain = !text.isEmpty() && text.front() != ' ' && text.back() != ' ';
    if (!ok || !plain)
        throw PlatformError("'" + text.toStdString() + "' is not a valid integer value");
    return value;
}
