#include "core/WebLinks.h"

namespace {
bool endsAddress(QChar c)
{
    return c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c == u'\'' || c.unicode() < 0x20;
}

// A closing parenthesis ends a sentence unless the address opened one, as some wiki addresses do.
bool trailingPunctuation(QStringView address)
{
    // back() needs a non-empty view; the caller's loop stops at the end of the scheme, so there is
    // one.
    const QChar c = address.back();
    if (c == u')')
        return !address.contains(u'(');
    return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?';
}

// The position of the next "http://" or "https://" at or after `from`, or -1.
qsizetype nextScheme(QStringView text, qsizetype from, qsizetype& schemeLength)
{
    for (qsizetype at = text.indexOf(u"http", from, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(u"http", at + 1, Qt::CaseInsensitive)) {
        const QStringView rest = text.mid(at + 4);
        if (rest.startsWith(u"://")) {
            schemeLength = 7;
            return at;
        }
        if (rest.startsWith(u"s://", Qt::CaseInsensitive)) {
            schemeLength = 8;
            return at;
        }
    }
    return -1;
}
} // namespace

QList<TextSpan> findWebLinks(QStringView text)
{
    QList<TextSpan> links;
    qsizetype schemeLength = 0;
    for (qsizetype start = nextScheme(text, 0, schemeLength); start >= 0;) {
        qsizetype end = start + schemeLength;
        while (end < text.size() && !endsAddress(text[end]))
            ++end;
        // Taken before the trimming, so the search resumes behind the dropped punctuation too.
        qsizetype next = end;
        while (end > start + schemeLength && trailingPunctuation(text.mid(start, end - start)))
            --end;
        if (end > start + schemeLength)
            links.append({start, end - start});
        start = nextScheme(text, next, schemeLength);
    }
    return links;
}
