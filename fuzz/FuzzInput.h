#pragma once

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Reads one fuzz input from the front: control bytes first, then the text they act on. A read
// past the end yields zeros or the empty text, so every input is a valid one.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(reinterpret_cast<const char*>(data), qsizetype(size)) {}

    quint8 takeByte()
    {
        if (m_pos >= m_data.size())
            return 0;
        return quint8(m_data[m_pos++]);
    }

    quint16 takeWord()
    {
        const quint16 high = takeByte();
        return quint16(high << 8 | takeByte());
    }

    QByteArray rest()
    {
        const QByteArray text = m_data.mid(m_pos);
        m_pos = m_data.size();
        return text;
    }

    // A count byte, that many cut positions of two bytes each, then the text: the text cut
    // into pieces at those positions (taken modulo the text's length plus one, in any order).
    QList<QByteArray> takeSplitText(int maxCuts)
    {
        const int cutCount = takeByte() % (maxCuts + 1);
        QList<quint16> cuts;
        for (int i = 0; i < cutCount; ++i)
            cuts.append(takeWord());
        const QByteArray text = rest();
        QList<qsizetype> positions{0, text.size()};
        for (const quint16 cut : cuts)
            positions.append(cut % (text.size() + 1));
        std::sort(positions.begin(), positions.end());
        QList<QByteArray> pieces;
        for (qsizetype i = 1; i < positions.size(); ++i)
            pieces.append(text.mid(positions[i - 1], positions[i] - positions[i - 1]));
        return pieces;
    }

private:
    QByteArray m_data;
    qsizetype m_pos = 0;
};

// A broken invariant is a finding: say which one and abort, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
