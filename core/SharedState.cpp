/*
 * Holds the state the windows share as plain globals, with routines to reset it and to search the
 * name lists. The lamp painter sits apart in a function-local static, so resetProgramState clears
 * the lists and buffers but leaves the painter registered.
 */
#include "core/SharedState.h"

ProgramState programState;
QByteArray History[HistorySize];
QByteArray LineBuffer[LineBufferSize];
quint8 LoginStep = 0;
NameList IgnoreList;
NameList AwayList;
NameList AwayNoticeList;

namespace {
std::function<void()>& sendLampPainter()
{
    static std::function<void()> painter;
    return painter;
}
} // namespace

// Sets five fields only; names, lamp flags and the rest keep their values, unlike in
// resetProgramState.
void initProgramState()
{
    programState.StartupFromAbout = false;
    programState.ReconnectPending = false;
    programState.HistoryCount = 0;
    programState.ViewPosition = 0;
    programState.AutoDisconnectSeconds = 0;
}

void clearLineBuffer()
{
    for (QByteArray& line : LineBuffer)
        line.clear();
}

void lightSendLamp()
{
    // Without a registered painter only the flag changes. The painter runs before SendLampLit is
    // set, so it still sees the old value.
    if (sendLampPainter())
        sendLampPainter()();
    programState.SendLampLit = true;
}

void setSendLampPainter(std::function<void()> painter)
{
    sendLampPainter() = std::move(painter);
}

void resetProgramState()
{
    programState = ProgramState();
    for (QByteArray& line : History)
        line.clear();
    clearLineBuffer();
    LoginStep = 0;
    IgnoreList.clear();
    AwayList.clear();
    AwayNoticeList.clear();
}

qsizetype indexOfKey(const NameList& list, const QByteArray& key)
{
    return list.indexOf(key);
}

bool removeFirstKey(NameList& list, const QByteArray& key)
{
    const qsizetype index = list.indexOf(key);
    if (index < 0)
        return false;
    list.removeAt(index);
    return true;
}
