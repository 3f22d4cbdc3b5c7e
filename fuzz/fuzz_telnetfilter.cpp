// The telnet layer on arbitrary bytes cut into reads at chosen points. Input: a count byte,
// that many two-byte cut positions, then the bytes received.
#include "FuzzInput.h"
#include "session/TelnetFilter.h"

namespace {
constexpr char Iac = char(255);
constexpr char Dont = char(254);
constexpr char Wont = char(252);

struct Filtered
{
    QByteArray text;
    QByteArray replies;
};

Filtered filterAll(TelnetFilter& filter, const QList<QByteArray>& reads)
{
    Filtered result;
    for (const QByteArray& read : reads)
        result.text += filter.filter(read, result.replies);
    return result;
}

// The only answers are refusals: IAC DONT option or IAC WONT option.
void checkReplies(const QByteArray& replies, const QByteArray& received)
{
    FUZZ_CHECK(replies.size() % 3 == 0 && replies.size() <= received.size());
    for (qsizetype i = 0; i < replies.size(); i += 3)
        FUZZ_CHECK(replies[i] == Iac && (replies[i + 1] == Dont || replies[i + 1] == Wont));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QList<QByteArray> reads = input.takeSplitText(16);
    const QByteArray received = reads.join();

    TelnetFilter filter;
    const Filtered split = filterAll(filter, reads);
    TelnetFilter wholeFilter;
    const Filtered whole = filterAll(wholeFilter, {received});
    FUZZ_CHECK(split.text == whole.text && split.replies == whole.replies);

    // Commands are gone: each 0xFF left stood for an escaped IAC IAC; padding NULs are dropped.
    FUZZ_CHECK(split.text.size() <= received.size() && !split.text.contains('\0'));
    FUZZ_CHECK(2 * split.text.count(Iac) <= received.count(Iac));
    if (!received.contains(Iac)) {
        QByteArray withoutNul = received;
        FUZZ_CHECK(split.text == withoutNul.replace('\0', QByteArray()) && split.replies.isEmpty());
    }
    checkReplies(split.replies, received);

    // The text escaped for the wire reads back as itself, with nothing to answer, once another
    // byte follows (an escaped 0xFF that ends the bytes waits for the next one), unless it holds
    // 0xFF and WILL or WONT ECHO: that is Eggdrop's escaped echo offer, whose bytes all go.
    if (!split.text.contains("\xff\xfb\x01") && !split.text.contains("\xff\xfc\x01")) {
        TelnetFilter roundTrip;
        QByteArray replies;
        FUZZ_CHECK(roundTrip.filter(TelnetFilter::escapeOutgoing(split.text) + '.', replies) == split.text + '.');
        FUZZ_CHECK(replies.isEmpty());
    }

    // After a reset the filter answers like a new one.
    filter.reset();
    QByteArray afterReset;
    QByteArray fresh;
    TelnetFilter newFilter;
    FUZZ_CHECK(filter.filter(received, afterReset) == newFilter.filter(received, fresh) && afterReset == fresh);
    return 0;
}
