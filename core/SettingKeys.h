#pragma once

#include <QByteArray>
#include <QList>

class SettingsFile;

// Every key of the settings file with its section, its type and the value a missing key reads
// as. Whoever reads or writes a key goes through its entry here, so that every reader of a key
// agrees on its default.
enum class SettingScope : quint8 {
    Program, // the CONFIG section
    Profile, // the section of a bot profile
};

enum class SettingType : quint8 {
    Flag,   // "TRUE" or "FALSE"
    Text,   // free text, one line
    Number, // a whole number written in decimal
};

struct SettingKey
{
    SettingScope scope;
    const char* key;
    SettingType type;
    const char* defaultValue;

    // The key's value in `section` (CONFIG for program keys), or its default when missing.
    QByteArray read(const SettingsFile& settings, const QByteArray& section = {}) const;
    // "TRUE" in any letter case.
    bool readFlag(const SettingsFile& settings, const QByteArray& section = {}) const;
    // Throws PlatformError as SettingsFile::writeString.
    void write(SettingsFile& settings, const QByteArray& section, const QByteArray& value) const;
    void writeFlag(SettingsFile& settings, const QByteArray& section, bool value) const;
};

namespace Setting {
// CONFIG
extern const SettingKey DefaultProfile;  // DEFAULT: the current profile, "NONE" seeds the first
extern const SettingKey BotLabel;        // BOTDEFAULT
extern const SettingKey LogFile;         // LOGFILE
extern const SettingKey ShowStartup;     // STARTUP
extern const SettingKey ConnectTimeout;  // CONNECTTIMEOUT, seconds
extern const SettingKey ViewLines;       // VIEWLINES
extern const SettingKey NoticeLines;     // NOTICELINES
extern const SettingKey ViewMegabytes;   // VIEWMB: the party-line view's text budget, MiB
extern const SettingKey NoticeMegabytes; // NOTICEMB
extern const SettingKey ViewTheme;       // THEME: DESKTOP, LIGHT or DARK
extern const SettingKey ShowTimes;       // SHOWTIMES
extern const SettingKey TimeFormat;      // TIMEFORMAT: HH:MM or HH:MM:SS
extern const SettingKey NickColours;     // NICKCOLOURS
extern const SettingKey ViewFont;        // VIEWFONT: the views' font, empty for the desktop's
extern const SettingKey ViewZoom;        // VIEWZOOM: points added to the font's size
extern const SettingKey ExitMessage;     // EXITMSG
extern const SettingKey AwayMessage;     // AWAYMSG
extern const SettingKey OpenTabs;        // OPENTABS: the profiles open in tabs, comma-separated
extern const SettingKey CurrentTab;      // CURRENTTAB
extern const SettingKey CloseToTray;     // CLOSETOTRAY: closing the window keeps the program in the tray
extern const SettingKey BotnetPanel;     // BOTNETPANEL: the botnet panel's height in pixels, 0 hidden
extern const SettingKey UsersByBot;      // USERSBYBOT: the user list is grouped by bot
// A profile's section
extern const SettingKey ProfileName;           // NAME
extern const SettingKey Host;                  // IP
extern const SettingKey Port;                  // PORT
extern const SettingKey UserName;              // USERNAME
extern const SettingKey Password;              // USERPASS: empty; the password lives in the keyring
extern const SettingKey UseTls;                // USETLS
extern const SettingKey PinnedCertificate;     // TLSPIN
extern const SettingKey ClientCertificate;     // CERTFILE
extern const SettingKey ClientKey;             // KEYFILE
extern const SettingKey ConsoleModes;          // CONSOLE: "TRUE" sends no console command
extern const SettingKey AwayOnConnect;         // OCBEAWAY
extern const SettingKey AwayOnConnectReason;   // OCREASON
extern const SettingKey ReconnectOnBoot;       // OBRECONNECT
extern const SettingKey ReconnectOnDrop;       // RECONNECTDROP
extern const SettingKey Revenge;               // OBREVENGE
extern const SettingKey RevengeReason;         // OBREASON
extern const SettingKey IgnoreBooter;          // OBPUTIGNORE
extern const SettingKey EchoOn;                // ECHOON
extern const SettingKey AutoDisconnect;        // AUTODISCONNECT
extern const SettingKey AutoDisconnectMinutes; // ADTIME
extern const SettingKey LogMessages;           // LOGMSGS
extern const SettingKey BeepOnNick;            // BEEPMSGNICK
extern const SettingKey BotKeepsConsole;       // BOTSAVECONFIG
extern const SettingKey KeepHistory;           // KEEPHISTORY
extern const SettingKey Encoding;              // ENCODING: "UTF-8" or "WINDOWS-1252"
extern const SettingKey ConnectAtStart;        // CONNECTATSTART
extern const SettingKey DoubleClickBoot;       // DBBOOT ... DBNOTHING: the double-click action
extern const SettingKey DoubleClickInfo;
extern const SettingKey DoubleClickAddress;
extern const SettingKey DoubleClickNote;
extern const SettingKey DoubleClickMatch;
extern const SettingKey DoubleClickIgnore;
extern const SettingKey DoubleClickNothing;

// SENTENCE0 ... SENTENCE4: the on-connect sentences.
constexpr int SentenceCount = 5;
QByteArray sentenceKey(int number);

// Every key above, in this order.
const QList<const SettingKey*>& all();
} // namespace Setting
