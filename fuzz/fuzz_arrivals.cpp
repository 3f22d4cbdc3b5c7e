// The bot's text after a completed login: lines, chat, notices, the user list, its count and
// the name lists. Input as for fuzz_login: a byte whose bits tell after which arrivals time
// passes, a count byte, that many two-byte cut positions, then the bytes received.
#include "FuzzInput.h"
#include "SessionRun.h"

namespace {
// A login on bot "Hub" whose .whom reply lists bob, alice (away) and carol of the linked bot Leaf.
const QList<QByteArray> Login = {
    QByteArrayLiteral("\r\n\r\nHub  (Eggdrop v1.8.4 (C) 1997 Robey Pointer (C) 2010-2018 Eggheads)\r\n\r\n"
                      "Please enter your nickname.\r\n"),
    QByteArrayLiteral("\nEnter your password.\r\n"),
    QByteArrayLiteral("Connected to Hub, running eggdrop v1.8.4\r\n*** bob joined the party line.\r\n"),
    QByteArrayLiteral("[03:22:27] #bob# whom \r\n"
                      " Nick        Bot        Host\r\n"
                      "----------   ---------  --------------------\r\n"
                      "*bob         Hub        telnet@localhost\r\n"
                      " alice       Hub        telnet@127.0.0.1\r\n"
                      "   AWAY: lunch\r\n"
                      "+carol       Leaf       telnet@leaf\r\n"
                      "Total users: 3\r\n"),
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    InitSessionFuzzing(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const quint8 timeMask = input.takeByte();
    const QList<QByteArray> arrivals = input.takeSplitText(32);

    SessionRun run;
    for (const QByteArray& arrival : Login)
        run.arrive(arrival, false);
    FUZZ_CHECK(run.loggedIn());
    run.setIgnored({QByteArrayLiteral("alice@Hub"), QByteArrayLiteral("dave")});

    for (qsizetype i = 0; i < arrivals.size(); ++i)
        run.arrive(arrivals[i], timeMask & (1 << (i % 8)));
    run.letTimePass();
    return 0;
}
