#include "session/FormatCodes.h"

// Codes the bot may put in a line:
//   IRC: 0x02 bold, 0x1F underline (toggles); 0x16 reverse, 0x1D italics, 0x1E strike,
//        0x11 monospace; 0x0F resets all; 0x03 colour with up to two digits and, when a
//        digit follows a comma, a background of up to two digits; 0x04 colour with six hex
//        digits and optionally a comma and six more.
//   ANSI: ESC [ parameters intermediates final; "m" sets graphic rendition. ESC and any other
//        single byte form a two-byte sequence.
namespace {
constexpr char Bell = 0x07;
constexpr char Tab = 0x09;
constexpr char CarriageReturn = 0x0D;
constexpr char Escape = 0x1B;
constexpr char Bold = 0x02;
constexpr char Colour = 0x03;
constexpr char HexColour = 0x04;
constexpr char Reset = 0x0F;
constexpr char Underline = 0x1F;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An empty field means 0; large numbers saturate, so none matches a known code.
int renditionCode(const QByteArray& field)
{
    int code = 0;
    for (const char c : field)
        code = qMin(code * 10 + (c - '0'), 1000);
    return code;
}

class Stripper
{
public:
    explicit Stripper(const QByteArray& line) : m_in(line), m_size(line.size()) {}

    PlainLine run()
    {
        while (m_pos < m_size) {
            if (static_cast<unsigned char>(m_in[m_pos]) >= 0x20) {
                keepPrintable();
                continue;
            }
            const char c = m_in[m_pos++];
            switch (c) {
            case Bold:
                m_bold = !m_bold;
                break;
            case Underline:
                m_underline = !m_underline;
                break;
            case Reset:
                m_bold = m_underline = false;
                break;
            case Colour:
                skipColour();
                break;
            case HexColour:
                skipHexColour();
                break;
            case Escape:
                skipEscape();
                break;
            case Bell:
                ++m_out.bells;
                break;
            default:
                keep(c);
            }
        }
        return m_out;
    }

private:
    void keep(char c)
    {
        const bool lastCarriageReturn = c == CarriageReturn && m_pos == m_size;
        if (static_cast<unsigned char>(c) < 0x20 && c != Tab && !lastCarriageReturn)
            return;
        const int position = int(m_out.text.size());
        m_out.text.append(c);
        if (!lastCarriageReturn)
            styleKept(position, 1);
    }

    // The printable bytes from here on, kept at once: no code is printable.
    void keepPrintable()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_size && static_cast<unsigned char>(m_in[m_pos]) >= 0x20)
            ++m_pos;
        const int position = int(m_out.text.size());
        m_out.text.append(m_in.constData() + start, m_pos - start);
        styleKept(position, int(m_pos - start));
    }

    // Bytes just kept take the current bold and underline, joining the run before them when
    // it looks the same.
    void styleKept(int position, int length)
    {
        if (!(m_bold || m_underline))
            return;
        if (!m_out.runs.isEmpty()) {
            StyledRun& last = m_out.runs.last();
            if (last.start + last.length == position && last.bold == m_bold && last.underline == m_underline) {
                last.length += length;
                return;
            }
        }
        m_out.runs.append({position, length, m_bold, m_underline});
    }

    int skipWhile(bool (*accept)(char), int most)
    {
        int count = 0;
        while (count < most && m_pos < m_size && accept(m_in[m_pos])) {
            ++m_pos;
            ++count;
        }
        return count;
    }

    bool at(qsizetype index, bool (*accept)(char)) const { return index < m_size && accept(m_in[index]); }

    void skipColour()
    {
        if (skipWhile(isDigit, 2) > 0 && m_pos < m_size && m_in[m_pos] == ',' && at(m_pos + 1, isDigit)) {
            ++m_pos;
            skipWhile(isDigit, 2);
        }
    }

    bool hexColourAt(qsizetype index) const
    {
        for (int i = 0; i < 6; ++i)
            if (!at(index + i, isHexDigit))
                return false;
        return true;
    }

    void skipHexColour()
    {
        if (!hexColourAt(m_pos))
            return;
        m_pos += 6;
        if (m_pos < m_size && m_in[m_pos] == ',' && hexColourAt(m_pos + 1))
            m_pos += 7;
    }

    void skipEscape()
    {
        // A control byte is not swallowed: it acts as if the ESC were not there.
        if (m_pos >= m_size || static_cast<unsigned char>(m_in[m_pos]) < 0x20)
            return;
        if (m_in[m_pos++] != '[')
            return;
        const qsizetype parameters = m_pos;
        while (m_pos < m_size && m_in[m_pos] >= 0x30 && m_in[m_pos] <= 0x3F)
            ++m_pos;
        const qsizetype intermediates = m_pos;
        while (m_pos < m_size && m_in[m_pos] >= 0x20 && m_in[m_pos] <= 0x2F)
            ++m_pos;
        // A sequence broken by a byte that cannot belong to it ends before that byte.
        if (m_pos >= m_size || m_in[m_pos] < 0x40 || m_in[m_pos] > 0x7E)
            return;
        const char finalByte = m_in[m_pos++];
        if (finalByte == 'm' && intermediates == m_pos - 1)
            applyRendition(m_in.mid(parameters, intermediates - parameters));
    }

    void applyRendition(const QByteArray& parameters)
    {
        for (const char c : parameters)
            if (!isDigit(c) && c != ';')
                return;
        const QList<QByteArray> fields = parameters.split(';');
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const int code = renditionCode(fields[i]);
            switch (code) {
            case 0:
                m_bold = m_underline = false;
                break;
            case 1:
                m_bold = true;
                break;
            case 22:
                m_bold = false;
                break;
            case 4:
                m_underline = true;
                break;
            case 24:
                m_underline = false;
                break;
            case 38:
            case 48:
            case 58:
                // Extended colours carry their own numbers: 5;index or 2;r;g;b.
                if (i + 1 < fields.size())
                    i += fields[i + 1] == "5" ? 2 : fields[i + 1] == "2" ? 4 : 0;
                break;
            }
        }
    }

    const QByteArray& m_in;
    const qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_bold = false;
    bool m_underline = false;
    PlainLine m_out;
};

// Most lines hold no code at all: no byte below 0x20 but tabs and the carriage return that
// ends them. Such a line is its own plain text.
bool holdsNoCode(const QByteArray& line)
{
    const auto* data = reinterpret_cast<const unsigned char*>(line.constData());
    const qsizetype size = line.size() - (line.endsWith(CarriageReturn) ? 1 : 0);
    // No early exit: the loop is vectorised, and lines are short.
    unsigned code = 0;
    for (qsizetype i = 0; i < size; ++i)
        code |= unsigned(data[i] < 0x20) & unsigned(data[i] != Tab);
    return code == 0;
}
} // namespace

PlainLine stripFormatting(const QByteArray& line)
{
    if (holdsNoCode(line))
        return {line, {}, 0};
    return Stripper(line).run();
}
