// Formatting codes taken out of arbitrary lines. Input: the line itself.
#include "FuzzInput.h"
#include "session/FormatCodes.h"

namespace {
bool isControl(char c)
{
    return static_cast<unsigned char>(c) < 0x20;
}

void checkPlainLine(const QByteArray& line, const PlainLine& plain)
{
    const QByteArray& text = plain.text;
    FUZZ_CHECK(text.size() <= line.size());
    FUZZ_CHECK(plain.bells >= 0 && plain.bells <= line.count('\a'));

    // Only tabs and a carriage return that ends the line survive of the control bytes.
    const bool endsInReturn = line.endsWith('\r');
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isControl(text[i]) || text[i] == '\t')
            continue;
        FUZZ_CHECK(text[i] == '\r' && i == text.size() - 1 && endsInReturn);
    }

    // Runs lie inside the text, in order, apart, styled, and merged when they touch with one style.
    qsizetype previousEnd = 0;
    const StyledRun* previous = nullptr;
    for (const StyledRun& run : plain.runs) {
        FUZZ_CHECK(run.length > 0 && run.start >= previousEnd);
        FUZZ_CHECK(run.start + run.length <= text.size());
        FUZZ_CHECK(run.bold || run.underline);
        if (previous && run.start == previousEnd)
            FUZZ_CHECK(run.bold != previous->bold || run.underline != previous->underline);
        if (text.endsWith('\r'))
            FUZZ_CHECK(run.start + run.length < text.size());
        previousEnd = run.start + run.length;
        previous = &run;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray line = FuzzInput(data, size).rest();
    const PlainLine plain = stripFormatting(line);
    checkPlainLine(line, plain);

    // Text without control bytes has no codes: it comes back as it is, unstyled.
    const PlainLine again = stripFormatting(plain.text);
    FUZZ_CHECK(again.text == plain.text && again.runs.isEmpty() && again.bells == 0);
    return 0;
}
