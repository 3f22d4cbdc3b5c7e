#pragma once

#include <QByteArray>

// Decimal text to integer, as the platform's conversion does: surrounding spaces are not
// allowed, an optional sign is. Anything else throws a PlatformError naming the text.
qint32 parseInteger(const QByteArray& text);
