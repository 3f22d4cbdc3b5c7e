#pragma once

#include "core/TextEncoding.h"

#include <QByteArray>
#include <QList>

class SettingsFile;

// A profile's options as a connection uses them, read from the settings file at one moment.
// A connection keeps its own copy: what the options dialog does to the file, or to another
// profile, reaches a live connection only when the user confirms the options of its profile.
struct ProfileOptions
{
    QByteArray profileName;
    // On-connect commands.
    bool botKeepsConsole = false; // BOTSAVECONFIG: neither the echo nor the console command
    bool echoOn = true;
    QByteArray consoleModes = "TRUE"; // "TRUE": no console command
    QList<QByteArray> sentences;      // in the memo's order, without empty ones at the end
    bool awayOnConnect = false;
    QByteArray awayOnConnectReason;
    // After a boot or a drop.
    bool reconnectOnBoot = false;
    bool reconnectOnDrop = false;
    bool revenge = false;
    QByteArray revengeReason;
    bool ignoreBooter = false;
    // The connection's other options.
    bool autoDisconnect = false;
    QByteArray autoDisconnectMinutes = "60"; // as written; read when the connection opens
    bool logMessages = false;
    QByteArray logFile;
    bool beepOnNick = false;
    bool keepHistory = true;
    TextEncoding encoding = TextEncoding::Utf8WithFallback;
    int connectTimeoutSeconds = 20;

    // The profile's options as the settings file holds them now (program-wide ones from CONFIG).
    static ProfileOptions read(const SettingsFile& settings, const QByteArray& profileName);
};
