#include "session/HelpSyntaxReader.h"

#include "session/QuietReply.h"

#include <QByteArrayList>
#include <QTimer>

namespace {
const QByteArray SyntaxMark = "###";

// "No help available on that." in the language files of Eggdrop 1.10 (UTF-8; the French one
// also as broken as it is there): English, Danish, Finnish, French, German, Italian, Portuguese.
const QByteArrayList NoHelp{"No help available on that.",
                            "Ingen hj\xc3\xa6lp tilg\xc3\xa6ngelig til det.",
                            "Ei apua saatavilla t\xc3\xa4st\xc3\xa4.",
                            "Aucune aide disponible l\xc3\xa0-dessus.",
                            "Aucune aide disponible l\xc3\xaf\xc2\xbf\xc2\xbd-dessus.",
                            "Keine Hilfe dazu verfuegbar.",
                            "Nessun aiuto disponiible per quello.",
                            "Sem ajuda dispon\xc3\xadvel para isso."};

bool isSeeAlso(const QByteArray& text)
{
    return text.left(9).toLower() == "see also:";
}
} // namespace

HelpSyntaxReader::HelpSyntaxReader(QObject* parent)
    : QObject(parent), m_wait(new QuietReply(this)), m_gap(new QTimer(this))
{
    m_gap->setSingleShot(true);
    m_gap->setInterval(500);
    connect(m_gap, &QTimer::timeout, this, &HelpSyntaxReader::end);
    connect(m_wait, &QuietReply::timedOut, this, &HelpSyntaxReader::ended);
}

void HelpSyntaxReader::expectReply(const QByteArray& handle, const QByteArray& command)
{
    m_gap->stop();
    m_inBody = false;
    m_wait->expect(handle, "help " + command);
}

bool HelpSyntaxReader::takeLine(const QByteArray& line)
{
    // Most lines come while nothing is awaited: those are not even copied.
    if (!isWaiting())
        return false;
    const QByteArray text = QuietReply::textOf(line);
    if (m_wait->state() == QuietReply::State::Awaiting)
        return takeFirstLine(text);
    return takeReplyLine(text);
}

bool HelpSyntaxReader::isWaiting() const
{
    return m_wait->state() != QuietReply::State::Idle;
}

void HelpSyntaxReader::stop()
{
    m_gap->stop();
    m_wait->finish();
}

void HelpSyntaxReader::setReplyTimeoutMs(int ms)
{
    m_wait->setTimeoutMs(ms);
}

void HelpSyntaxReader::setGapMs(int ms)
{
    m_gap->setInterval(ms);
}

bool HelpSyntaxReader::takeFirstLine(const QByteArray& text)
{
    if (m_wait->isOwnEcho(text))
        return true;
    if (NoHelp.contains(text)) {
        emit syntaxRead({});
        end();
        return true;
    }
    if (!text.startsWith(SyntaxMark))
        return false;
    m_wait->startReading();
    m_gap->start();
    emit syntaxRead(text.mid(SyntaxMark.size()).trimmed());
    return true;
}

// A command with two syntax lines (".help -host") has them one under the other, before the body.
bool HelpSyntaxReader::takeReplyLine(const QByteArray& text)
{
    const bool syntaxLine = text.startsWith(SyntaxMark) && !m_inBody;
    const bool bodyLine = text.startsWith(' ') || isSeeAlso(text);
    if (!syntaxLine && !bodyLine) {
        end();
        return false;
    }
    m_inBody = m_inBody || bodyLine;
    m_gap->start();
    return true;
}

void HelpSyntaxReader::end()
{
    m_gap->stop();
    m_wait->finish();
    emit ended();
}
