/*
 * Encodes the text as UTF-8 and cuts it before the first CR or LF.
 */
#include "core/SingleLine.h"

QByteArray firstLineBytes(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            bytes.truncate(i);
            break;
        }
    return bytes;
}
