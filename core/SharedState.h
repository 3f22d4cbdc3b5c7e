#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

// The state that all windows share, created at program start and kept until it ends.
struct ProgramState
{
    quint8 NextProfileSlot = 0;
    quint8 HistoryCount = 0;
    quint8 HistoryCursor = 0;
    QByteArray BotName;
    QByteArray ProfileName;
    bool StartupCreated = false;
    bool ReceiveLampLit = false;
    bool SendLampLit = false;
    bool ReconnectPending = false;
    qint32 ViewPosition = 0;
    qint32 AutoDisconnectSeconds = 0;
    qint32 AutoDisconnectMinutes = 0;
    // Users counted while the .whom reply is read; wider than a byte so that a reply of more
    // than 255 users still marks the right user away.
    qint32 WhomUserCount = 0;
    bool BotNameCaptured = false;
    bool StartupFromAbout = false;
};

extern ProgramState programState;

constexpr int HistorySize = 51;
constexpr int LineBufferSize = 51;

extern QByteArray History[HistorySize];
extern QByteArray LineBuffer[LineBufferSize];
extern quint8 LoginStep;

// User keys ("nick@bot"), in the order added, compared whole and exactly.
using NameList = QList<QByteArray>;
extern NameList IgnoreList;
extern NameList AwayList;
extern NameList AwayNoticeList;

void initProgramState();
void clearLineBuffer();
// Turns the main window's send lamp red until the next lamp-timer tick.
void lightSendLamp();
// The main window paints the lamp; it registers how here.
void setSendLampPainter(std::function<void()> painter);

// Everything back to the state at program start (tests start each case from here).
void resetProgramState();

// The first entry equal to key, or -1.
qsizetype indexOfKey(const NameList& list, const QByteArray& key);
bool removeFirstKey(NameList& list, const QByteArray& key);
