// Received bytes read as text. Input: a cut position, then the bytes.
#include "FuzzInput.h"
#include "core/TextEncoding.h"
#include "session/LineCutter.h"
#include "session/SessionLimits.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const quint16 cut = input.takeWord();
    const QByteArray bytes = input.rest();

    // The validator agrees with Qt's decoder: well-formed UTF-8 is exactly what round-trips.
    const bool valid = isValidUtf8(bytes);
    FUZZ_CHECK(valid == (QString::fromUtf8(bytes).toUtf8() == bytes));

    // Whatever came, the text is UTF-8 afterwards, and UTF-8 is kept as it is.
    const QByteArray text = asUtf8(bytes);
    FUZZ_CHECK(isValidUtf8(text));
    FUZZ_CHECK(!valid || text == bytes);
    FUZZ_CHECK(QString::fromUtf8(text) == decodeText(bytes));

    // Windows-1252 gives every byte a character of its own and takes it back.
    const QString windows = decodeWindows1252(bytes);
    FUZZ_CHECK(windows.size() == bytes.size());
    FUZZ_CHECK(encodeWindows1252(windows) == bytes);

    // An unfinished tail is at most three bytes, and without it valid text stays valid.
    const int tail = unfinishedUtf8Tail(bytes);
    FUZZ_CHECK(tail >= 0 && tail <= 3 && tail <= bytes.size());
    if (valid)
        FUZZ_CHECK(tail == 0);

    // Valid text cut into lines and pieces at any read boundary keeps every character whole.
    if (valid) {
        LineCutter cutter;
        QList<QByteArray> lines = cutter.append(bytes.left(cut));
        lines += cutter.append(bytes.mid(cut));
        for (const QByteArray& line : lines) {
            FUZZ_CHECK(line.size() <= MaxLineLength);
            FUZZ_CHECK(isValidUtf8(line));
        }
    }
    return 0;
}
