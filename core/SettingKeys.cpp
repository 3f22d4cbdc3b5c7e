/*
 * Reads and writes single settings through constant entries that carry their own scope, key name
 * and default text. A call first turns the scope into a section name, then hands over to
 * SettingsFile, which parses the file, matches names without regard to case and stores changes.
 * The flag forms are thin layers over the text forms, so scope and default are applied in one
 * place.
 */
#include "core/SettingKeys.h"

#include "core/SettingsFile.h"
#include "core/TextHelpers.h"

namespace {
const QByteArray Config = QByteArrayLiteral("CONFIG");

// The caller's section counts only for profile keys: with section "bot1", ShowTimes is still
// looked up in CONFIG while Host is looked up in bot1. This is why a program key can be read with
// the section left out; a profile key needs it.
QByteArray sectionOf(const SettingKey& key, const QByteArray& section)
{
    return key.scope == SettingScope::Program ? Config : section;
}
} // namespace

QByteArray SettingKey::read(const SettingsFile& settings, const QByteArray& section) const
{
    // The default stands in only for a missing section or key. A line "PORT=" is present, so it
    // reads as empty text and not as "NOPORT".
    return settings.readString(sectionOf(*this, section), key, defaultValue);
}

// A missing key takes the truth of its default, so ShowStartup reads true when absent, but a
// present "STARTUP=" reads false. The entry's type is not checked.
bool SettingKey::readFlag(const SettingsFile& settings, const QByteArray& section) const
{
    return isTrueText(read(settings, section));
}

// The value is stored even when it equals the default, which fixes it against a later change of
// that default. A missing section is created, and line breaks in the value become spaces.
void SettingKey::write(SettingsFile& settings, const QByteArray& section, const QByteArray& value) const
{
    settings.writeString(sectionOf(*this, section), key, value);
}

void SettingKey::writeFlag(SettingsFile& settings, const QByteArray& section, bool value) const
{
    write(settings, section, value ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE"));
}

namespace Setting {
using S = SettingScope;
using T = SettingType;

// The header's extern declarations give these constants external linkage; without them a const at
// namespace scope would be private to this file.
const SettingKey DefaultProfile{S::Program, "DEFAULT", T::Text, "NONE"};
const SettingKey BotLabel{S::Program, "BOTDEFAULT", T::Text, ""};
const SettingKey LogFile{S::Program, "LOGFILE", T::Text, "logging.txt"};
const SettingKey ShowStartup{S::Program, "STARTUP", T::Flag, "TRUE"};
// Numbers are kept as decimal text, and read returns that text, so the caller converts it and
// handles what is not a number.
const SettingKey ConnectTimeout{S::Program, "CONNECTTIMEOUT", T::Number, "20"};
const SettingKey ViewLines{S::Program, "VIEWLINES", T::Number, "100000"};
const SettingKey NoticeLines{S::Program, "NOTICELINES", T::Number, "20000"};
const SettingKey ViewMegabytes{S::Program, "VIEWMB", T::Number, "32"};
const SettingKey NoticeMegabytes{S::Program, "NOTICEMB", T::Number, "8"};
const SettingKey ViewTheme{S::Program, "THEME", T::Text, "DESKTOP"};
const SettingKey ShowTimes{S::Program, "SHOWTIMES", T::Flag, "FALSE"};
const SettingKey TimeFormat{S::Program, "TIMEFORMAT", T::Text, "HH:MM"};
const SettingKey NickColours{S::Program, "NICKCOLOURS", T::Flag, "FALSE"};
const SettingKey ViewFont{S::Program, "VIEWFONT", T::Text, ""};
const SettingKey ViewZoom{S::Program, "VIEWZOOM", T::Number, "0"};
const SettingKey ExitMessage{S::Program, "EXITMSG", T::Text, "dodo time"};
const SettingKey AwayMessage{S::Program, "AWAYMSG", T::Text, "Coca-Cola time"};
const SettingKey OpenTabs{S::Program, "OPENTABS", T::Text, ""};
const SettingKey CurrentTab{S::Program, "CURRENTTAB", T::Text, ""};
const SettingKey CloseToTray{S::Program, "CLOSETOTRAY", T::Flag, "FALSE"};
const SettingKey BotnetPanel{S::Program, "BOTNETPANEL", T::Number, "0"};
const SettingKey UsersByBot{S::Program, "USERSBYBOT", T::Flag, "FALSE"};

const SettingKey ProfileName{S::Profile, "NAME", T::Text, ""};
// A missing address reads as this word, so a test for empty text does not notice that the key is
// absent.
const SettingKey Host{S::Profile, "IP", T::Text, "NOIP"};
const SettingKey Port{S::Profile, "PORT", T::Text, "NOPORT"};
const SettingKey UserName{S::Profile, "USERNAME", T::Text, "NOUSERNAME"};
const SettingKey Password{S::Profile, "USERPASS", T::Text, ""};
const SettingKey UseTls{S::Profile, "USETLS", T::Flag, "FALSE"};
const SettingKey PinnedCertificate{S::Profile, "TLSPIN", T::Text, ""};
const SettingKey ClientCertificate{S::Profile, "CERTFILE", T::Text, ""};
const SettingKey ClientKey{S::Profile, "KEYFILE", T::Text, ""};
// Text despite its default: readFlag could tell "TRUE" from other values but would lose what they
// say.
const SettingKey ConsoleModes{S::Profile, "CONSOLE", T::Text, "TRUE"};
const SettingKey AwayOnConnect{S::Profile, "OCBEAWAY", T::Flag, "FALSE"};
const SettingKey AwayOnConnectReason{S::Profile, "OCREASON", T::Text, "Coca-Cola time"};
const SettingKey ReconnectOnBoot{S::Profile, "OBRECONNECT", T::Flag, "FALSE"};
const SettingKey ReconnectOnDrop{S::Profile, "RECONNECTDROP", T::Flag, "FALSE"};
const SettingKey Revenge{S::Profile, "OBREVENGE", T::Flag, "FALSE"};
const SettingKey RevengeReason{S::Profile, "OBREASON", T::Text, "Lamer !"};
const SettingKey IgnoreBooter{S::Profile, "OBPUTIGNORE", T::Flag, "FALSE"};
const SettingKey EchoOn{S::Profile, "ECHOON", T::Flag, "TRUE"};
const SettingKey AutoDisconnect{S::Profile, "AUTODISCONNECT", T::Flag, "FALSE"};
const SettingKey AutoDisconnectMinutes{S::Profile, "ADTIME", T::Number, "60"};
const SettingKey LogMessages{S::Profile, "LOGMSGS", T::Flag, "FALSE"};
const SettingKey BeepOnNick{S::Profile, "BEEPMSGNICK", T::Flag, "FALSE"};
const SettingKey BotKeepsConsole{S::Profile, "BOTSAVECONFIG", T::Flag, "FALSE"};
const SettingKey KeepHistory{S::Profile, "KEEPHISTORY", T::Flag, "TRUE"};
const SettingKey Encoding{S::Profile, "ENCODING", T::Text, "UTF-8"};
const SettingKey ConnectAtStart{S::Profile, "CONNECTATSTART", T::Flag, "FALSE"};
const SettingKey DoubleClickBoot{S::Profile, "DBBOOT", T::Flag, "FALSE"};
const SettingKey DoubleClickInfo{S::Profile, "DBDSPYINFO", T::Flag, "FALSE"};
// The key's spelling is what stored files are matched against; altering it would make saved values
// read as the default.
const SettingKey DoubleClickAddress{S::Profile, "DBDSPYADRESS", T::Flag, "FALSE"};
// The one double-click flag that defaults to true. Storing DBBOOT=TRUE alone leaves both reading
// true, so choosing another action also means writing FALSE here.
const SettingKey DoubleClickNote{S::Profile, "DBSENDNOTE", T::Flag, "TRUE"};
const SettingKey DoubleClickMatch{S::Profile, "DBGETMATCH", T::Flag, "FALSE"};
const SettingKey DoubleClickIgnore{S::Profile, "DBIGNORE", T::Flag, "FALSE"};
const SettingKey DoubleClickNothing{S::Profile, "DBNOTHING", T::Flag, "FALSE"};

// Only builds the name, 3 giving "SENTENCE3"; the number is not checked against SentenceCount. The
// caller supplies section and default, as these keys have no entry and are absent from all().
QByteArray sentenceKey(int number)
{
    return QByteArrayLiteral("SENTENCE") + QByteArray::number(number);
}

// A new setting needs its declaration, its definition and a line in this list; the compiler does
// not report one left out here.
const QList<const SettingKey*>& all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. It holds pointers to the constants above, not copies.
    static const QList<const SettingKey*> keys{
        &DefaultProfile,
        &BotLabel,
        &LogFile,
        &ShowStartup,
        &ConnectTimeout,
        &ViewLines,
        &NoticeLines,
        &ViewMegabytes,
        &NoticeMegabytes,
        &ViewTheme,
        &ShowTimes,
        &TimeFormat,
        &NickColours,
        &ViewFont,
        &ViewZoom,
        &ExitMessage,
        &AwayMessage,
        &OpenTabs,
        &CurrentTab,
        &CloseToTray,
        &BotnetPanel,
        &UsersByBot,
        &ProfileName,
        &Host,
        &Port,
        &UserName,
        &Password,
        &UseTls,
        &PinnedCertificate,
        &ClientCertificate,
        &ClientKey,
        &ConsoleModes,
        &AwayOnConnect,
        &AwayOnConnectReason,
        &ReconnectOnBoot,
        &ReconnectOnDrop,
        &Revenge,
        &RevengeReason,
        &IgnoreBooter,
        &EchoOn,
        &AutoDisconnect,
        &AutoDisconnectMinutes,
        &LogMessages,
        &BeepOnNick,
        &BotKeepsConsole,
        &KeepHistory,
        &Encoding,
        &ConnectAtStart,
        &DoubleClickBoot,
        &DoubleClickInfo,
        &DoubleClickAddress,
        &DoubleClickNote,
        &DoubleClickMatch,
        &DoubleClickIgnore,
        &DoubleClickNothing,
    };
    return keys;
}
} // namespace Setting
