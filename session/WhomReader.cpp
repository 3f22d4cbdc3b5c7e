#include "session/WhomReader.h"

#include "core/TextHelpers.h"
#include "session/PartyLineModel.h"
#include "session/SessionLimits.h"

// The reply to ".whom" of an Eggdrop bot:
//   [03:26:14] #tester# whom                         console echo, for owners and masters
//    Nick        Bot        Host                     header
//   ----------   ---------  --------------------
//   *tester      Hub        telnet@localhost         a user: mark, nick, bot, host
//    tester4     Hub        telnet@localhost [idle 6m]
//      AWAY: gone fishing                            the user above is away
//   Total users: 2
// The mark is '*' owner, '+' master, '%' botnet master, '@' op, '^' halfop, or a space.
// Everything is in English whatever the bot's language, but for the away mark of a user on a
// linked bot, which is in the words of the bot's language file ("   ABSENT: lunch").
namespace {
// "AWAY" in the language files of Eggdrop 1.8.4 and 1.10, with the colon that follows it.
const QByteArrayList AwayMarks{"AWAY:", "V\xc3\x86K:", "POISSA:", "ABSENT:", "ABWESEND:", "ASSENTE:", "ausente:"};

bool isUserMark(char c)
{
    return c == ' ' || c == '*' || c == '+' || c == '%' || c == '@' || c == '^';
}

QByteArray withoutLeadingSpaces(const QByteArray& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == ' ')
        ++start;
    return text.mid(start);
}

void markLastUserAway(PartyLineModel& model, int usersCounted)
{
    const UserListModel& users = model.users();
    NameList& away = model.awayList();
    // The list was emptied when the connection opened, so the reply's n-th user is entry n - 1;
    // a user left out for the size limit has no entry and is not marked.
    const qsizetype last = usersCounted - 1;
    if (last >= 0 && last < users.size() && away.size() < MaxNameListMembers)
        away.append(users.at(last));
}
} // namespace

WhomLineKind parseWhomLine(const QByteArray& received, PartyLineModel& model, int& usersCounted)
{
    QByteArray line = received;
    if (line.endsWith('\r'))
        line.chop(1);

    const QByteArray firstWord = wordAt(withoutLeadingSpaces(line), ' ', 1);
    if (AwayMarks.contains(firstWord)) {
        markLastUserAway(model, usersCounted);
        return WhomLineKind::Away;
    }
    if (firstWord.startsWith("Total"))
        return WhomLineKind::Total;

    // A party-line notice ("*** bob joined the party line.") can come amid the reply.
    if (line.isEmpty() || !isUserMark(line.at(0)) || line.startsWith("***"))
        return WhomLineKind::Other;
    const QByteArray columns = line.mid(1);
    const QByteArray nick = wordAt(columns, ' ', 1);
    const QByteArray bot = wordAt(columns, ' ', 2);
    const bool header = nick == "Nick" && bot == "Bot" && wordAt(columns, ' ', 3) == "Host";
    if (nick.isEmpty() || bot.isEmpty() || header)
        return WhomLineKind::Other;

    ++usersCounted;
    UserListModel& users = model.users();
    if (users.size() < MaxUserEntries)
        users.append(nick + '@' + bot);
    return WhomLineKind::User;
}
