/*
 * Recognises the language-dependent lines of the bot's replies by comparing them, byte for byte,
 * with fixed phrases; the output arguments are written only when a line matches.
 */
#include "session/BotnetTexts.h"

#include <QByteArrayList>

namespace {
// From the language files of Eggdrop 1.10 (UTF-8; the French one as broken as it is there):
// English, Danish, Finnish, French, German, Italian, Portuguese.
const QByteArrayList NoBotsLinked{"No bots linked.",        "Ingen bots linket.",
                                  "Ei botteja linkitetty.", "Aucun bot reli\xc3\xaf\xc2\xbf\xc2\xbd.",
                                  "Keine Bots angebunden.", "Non ho bot collegati.",
                                  "Sem bots ligados."};
const QByteArrayList NoTraceInfo{"No trace info for:",
                                 "Ingen sporingsinfo p\xc3\xa5:",
                                 "Ei infoa j\xc3\xa4ljitetty:",
                                 "Aucune information de trace :",
                                 "Keine Rueckverfungungs-Information fuer:",
                                 "Nessuna informazioni di trace",
                                 "Sem informa\xc3\xa7\xc3\xa3o de rastreamento para:"};
const QByteArrayList Total{"Total", "Yhteens\xc3\xa4", "au total", "Insgesamt", "Totale"};

bool isDecimal(const QByteArray& text)
{
    // Nine digits at most keep the number below 1,000,000,000, so toInt() cannot overflow an int.
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}
} // namespace

bool isNoBotsLinked(const QByteArray& text)
{
    return NoBotsLinked.contains(text);
}

bool readUnplacedBots(const QByteArray& text, QByteArray& names)
{
    if (!text.startsWith('(') || !text.endsWith(')'))
        return false;
    // Both brackets are present here, so the text has at least two characters; "()" leaves an
    // empty inside, which matches no phrase.
    const QByteArray inside = text.mid(1, text.size() - 2);
    for (const QByteArray& words : NoTraceInfo) {
        // The space after the phrase is required and skipped with it: "(No trace info for: Far,
        // Away)" leaves "Far, Away".
        if (inside.startsWith(words + ' ')) {
            names = inside.mid(words.size() + 1);
            return true;
        }
    }
    return false;
}

bool readBotsTotal(const QByteArray& text, int& total)
{
    // For "Total: 2" the colon is at 5 and the number starts at 7. A missing colon gives -1, which
    // is rejected before anything is stored; a carriage return left at the end fails isDecimal().
    const qsizetype colon = text.indexOf(": ");
    const QByteArray number = text.mid(colon + 2);
    if (colon < 0 || !Total.contains(text.left(colon)) || !isDecimal(number))
        return false;
    total = number.toInt();
    return true;
}
