/*
 * Holds the state shared across the program as globals, with helpers to reset it and to search the
 * name lists.
 */
#include "app/SharedState.h"

TVar Vars;
QByteArray History[HistorySize];
QByteArray LineBuffer[LineBufferSize];
quint8 LoginStep = 0;
NameList IgnoreList;
NameList AwayList;
NameList AwayNoticeList;

namespace {
// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals.
std::function<void()>& sendLampPainter()
{
    static std::function<void()> painter;
    return painter;
}
} // namespace

void InitVars()
{
    Vars.StartupFromAbout = false;
    Vars.ReconnectPending = false;
    Vars.HistoryCount = 0;
    Vars.ViewPosition = 0;
    Vars.AutoDisconnectSeconds = 0;
}

void ClearLineBuffer()
{
    for (QByteArray& line : LineBuffer)
        line.clear();
}

void LightSendLamp()
{
    // Without a painter just the flag is set.
    if (sendLampPainter())
        sendLampPainter()();
    Vars.SendLampLit = true;
}

void SetSendLampPainter(std::function<void()> painter)
{
    sendLampPainter() = std::move(painter);
}

void ResetSharedState()
{
    // Restores every field, where InitVars resets five. The lamp painter stays installed.
    Vars = TVar();
    for (QByteArray& line : History)
        line.clear();
    ClearLineBuffer();
    LoginStep = 0;
    IgnoreList.clear();
    AwayList.clear();
    AwayNoticeList.clear();
}

qsizetype IndexOfKey(const NameList& list, const QByteArray& key)
{
    return list.indexOf(key);
}

bool RemoveFirstKey(NameList& list, const QByteArray& key)
{
    // Removes one match; later duplicates stay in the list.
    const qsizetype index = list.indexOf(key);
    if (index < 0)
        return false;
    list.removeAt(index);
    return true;
}
