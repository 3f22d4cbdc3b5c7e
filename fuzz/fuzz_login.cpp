// The login and the reading of the .whom reply on arbitrary text from the bot. Input: a byte
// whose bits tell after which arrivals time passes (bit i for arrivals i, i + 8, ...), a count
// byte, that many two-byte cut positions, then the bytes received, cut there into arrivals.
#include "FuzzInput.h"
#include "SessionRun.h"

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
    for (qsizetype i = 0; i < arrivals.size(); ++i)
        run.arrive(arrivals[i], timeMask & (1 << (i % 8)));
    run.letTimePass();
    return 0;
}
