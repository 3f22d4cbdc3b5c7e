#include "session/NoticeRules.h"

#include "core/SessionProfile.h"
#include "core/TextHelpers.h"
#include "session/PartyLineModel.h"
#include "session/SessionLimits.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

// The bot's notices, in the words of an Eggdrop party line (word 1 is never looked at):
//   *** bob joined the party line.              *** bob left the party line.
//   *** alice booted bob from the party line.   *** bob lost dcc link.
//   *** Nick change: bob -> robert              *** Handle change: bob -> robert
//   *** bob is away: reason                     *** bob has ...
//   *** bob is now away: reason                 *** bob is no longer away.
//   You've been booted from the bot by alice.
// A notice relayed from a linked bot carries that bot's name as word 2, with one character on
// each side ("(Leaf)"), and its other words stand one place further right; such a bot also says
// "*** (Leaf) bob has joined the party line." and "... has left ...". A key is nick@bot, where the
// bot is the connected bot's name for the direct form and the name in the tag for the relayed one.
//
// A linked bot's joins, departures and away notices reach the party line in the words of the
// connected bot's language file; the direct forms, "Nick change" and "Handle change" are the
// same in every language:
//   *** (Leaf) bob a rejoint la party line.      *** (Leaf) bob betrat die party line.
//   *** (Leaf) bob est maintenant absent: lunch.  *** (Leaf) bob ist nicht laenger weg.
// Danish says "har forladt" for a join and a departure alike; neither is read.
//
// Words are compared whole and exactly. The carriage return at the end of a line belongs to its
// last word, so a tested word that ends the line never matches. Every kind is tested on every
// notice line: one line may act several times.
namespace {
enum class Effect {
    AddUser,
    RemoveUser,
    RenameUser,
    AddAwayNotice,
    AddAway,
    RemoveAway,
    RemoveAwayNotice,
    AskReconnect,
};

enum class Forms { DirectOnly, TaggedOnly, DirectAndTagged };

struct WordTest
{
    int word;
    QByteArrayView text;
};

// Word positions as in the direct form; the relayed form reads each one place further right.
struct Pattern
{
    Forms forms;
    std::vector<WordTest> tests;
    int keyWord;        // 0: the notice names nobody
    int newKeyWord = 0; // nick changes: the new nick
};

struct NoticeKind
{
    Effect effect;
    bool refusesBracketLine;       // console lines of masters begin with "[HH:MM:SS]"
    std::vector<Pattern> patterns; // the first form that holds acts
};

const std::vector<NoticeKind>& noticeKinds()
{
    using F = Forms;
    static const std::vector<NoticeKind> kinds = {
        // join; today's linked bots say "has joined"
        {Effect::AddUser,
         true,
         {{F::DirectAndTagged, {{3, "joined"}}, 2},
          {F::TaggedOnly, {{3, "has"}, {4, "joined"}}, 2},
          {F::TaggedOnly, {{3, "a"}, {4, "rejoint"}, {5, "la"}}, 2},
          {F::TaggedOnly, {{3, "betrat"}, {4, "die"}}, 2},
          {F::TaggedOnly, {{3, "on"}, {4, "liittynyt"}}, 2},
          {F::TaggedOnly, {{3, "\xc3\xa8"}, {4, "entrato"}, {5, "in"}}, 2}, // è
          {F::TaggedOnly, {{3, "entrou"}, {4, "emm"}}, 2}}},
        // leave; "has left" from linked bots
        {Effect::RemoveUser,
         false,
         {{F::DirectAndTagged, {{3, "left"}}, 2},
          {F::TaggedOnly, {{3, "has"}, {4, "left"}}, 2},
          {F::TaggedOnly, {{3, "a"}, {4, "quitt\xc3\xa9"}}, 2}, // quitté, in 1.8.4's Latin-1 file
          // 1.10's French file holds "quittï¿½", broken before its conversion to UTF-8
          {F::TaggedOnly, {{3, "a"}, {4, "quitt\xc3\xaf\xc2\xbf\xc2\xbd"}}, 2},
          {F::TaggedOnly, {{3, "verliess"}, {4, "die"}}, 2},
          {F::TaggedOnly, {{3, "on"}, {4, "l\xc3\xa4htenyt"}}, 2}, // lähtenyt
          {F::TaggedOnly, {{3, "ha"}, {4, "lasciato"}}, 2},
          {F::TaggedOnly, {{3, "saiu"}, {4, "de"}}, 2}}},
        // boot: "alice booted bob" names word 4
        {Effect::RemoveUser, false, {{F::DirectAndTagged, {{3, "booted"}}, 4}}},
        // lost link
        {Effect::RemoveUser, false, {{F::DirectAndTagged, {{3, "lost"}, {4, "dcc"}}, 2}}},
        // nick change: "Nick change: bob -> robert"; today's bots say "Handle change"
        {Effect::RenameUser,
         false,
         {{F::DirectAndTagged, {{2, "Nick"}}, 4, 6}, {F::DirectAndTagged, {{2, "Handle"}}, 4, 6}}},
        // away notice, gone away, back, and "has" that ends an away notice
        {Effect::AddAwayNotice, false, {{F::DirectAndTagged, {{3, "is"}, {4, "away:"}}, 2}}},
        {Effect::AddAway,
         false,
         {{F::DirectAndTagged, {{4, "now"}, {5, "away:"}}, 2},
          {F::TaggedOnly, {{3, "est"}, {4, "maintenant"}, {5, "absent:"}}, 2},
          {F::TaggedOnly, {{3, "ist"}, {4, "ab"}, {5, "sofort"}, {6, "abwesend:"}}, 2},
          {F::TaggedOnly, {{3, "on"}, {4, "nyt"}, {5, "poissa:"}}, 2},
          {F::TaggedOnly, {{3, "adesso"}, {4, "\xc3\xa8"}, {5, "assente:"}}, 2},
          {F::TaggedOnly, {{3, "er"}, {4, "nu"}, {5, "v\xc3\xa6k:"}}, 2},            // væk
          {F::TaggedOnly, {{3, "est\xc3\xa1"}, {4, "agora"}, {5, "ausente:"}}, 2}}}, // está
        {Effect::RemoveAway,
         false,
         {{F::DirectAndTagged, {{4, "no"}, {5, "longer"}}, 2},
          {F::TaggedOnly, {{3, "n'est"}, {4, "plus"}}, 2},
          {F::TaggedOnly, {{3, "ist"}, {4, "nicht"}, {5, "laenger"}}, 2},
          {F::TaggedOnly, {{3, "ei"}, {4, "ole"}, {5, "pitk\xc3\xa4\xc3\xa4n"}}, 2},  // pitkään
          {F::TaggedOnly, {{3, "non"}, {4, "\xc3\xa8"}, {5, "pi\xc3\xb9"}}, 2},       // è più
          {F::TaggedOnly, {{3, "er"}, {4, "ikke"}, {5, "l\xc3\xa6ngere"}}, 2},        // længere
          {F::TaggedOnly, {{3, "n\xc3\xa3o"}, {4, "est\xc3\xa1"}, {5, "mais"}}, 2}}}, // não está
        {Effect::RemoveAwayNotice, false, {{F::DirectAndTagged, {{3, "has"}}, 2}}},
        // "You've been booted from the bot by alice."
        {Effect::AskReconnect, false, {{F::DirectOnly, {{2, "been"}, {3, "booted"}, {4, "from"}, {5, "the"}}, 0}}},
    };
    return kinds;
}

// One form of a pattern that holds for a line.
struct Reading
{
    const Pattern* pattern = nullptr;
    bool tagged = false;
    QByteArray bot;

    QByteArray word(const QByteArray& line, int directPosition) const
    {
        return wordAt(line, ' ', directPosition + (tagged ? 1 : 0));
    }
    QByteArray key(const QByteArray& line, int directPosition) const { return word(line, directPosition) + '@' + bot; }
};

// The highest word number any pattern tests, in the relayed form.
int testedWordCount()
{
    static const int count = [] {
        int highest = 0;
        for (const NoticeKind& kind : noticeKinds())
            for (const Pattern& pattern : kind.patterns)
                for (const WordTest& test : pattern.tests)
                    highest = std::max(highest, test.word + 1);
        return highest;
    }();
    return count;
}

// Most tested words differ from the line's in length: that is looked at first, inline.
bool sameWord(QByteArrayView word, QByteArrayView text)
{
    return word.size() == text.size() && textStartsWith(text, word);
}

// words: the line's first testedWordCount() words.
bool holds(const Pattern& pattern, const QList<QByteArrayView>& words, bool tagged)
{
    for (const WordTest& test : pattern.tests)
        if (!sameWord(words[test.word + (tagged ? 1 : 0) - 1], test.text))
            return false;
    return true;
}

bool readNotice(const NoticeKind& kind, const QByteArray& line, const QList<QByteArrayView>& words,
                const QByteArray& botName, Reading& reading)
{
    if (kind.refusesBracketLine && line.startsWith('['))
        return false;
    for (const Pattern& pattern : kind.patterns) {
        if (pattern.forms != Forms::TaggedOnly && holds(pattern, words, false)) {
            reading = {&pattern, false, botName};
            return true;
        }
        if (pattern.forms != Forms::DirectOnly && holds(pattern, words, true)) {
            QByteArray bot;
            trimSpaces(wordAt(line, ' ', 2), bot);
            reading = {&pattern, true, bot};
            return true;
        }
    }
    return false;
}

void renameFirstKey(NameList& list, const QByteArray& key, const QByteArray& newKey)
{
    const qsizetype index = list.indexOf(key);
    if (index >= 0)
        list[index] = newKey;
}

void addMember(NameList& list, const QByteArray& key)
{
    if (list.size() < MaxNameListMembers)
        list.append(key);
}

// Only the direct form speaks of the user of this client.
bool namesThisUser(const Reading& reading, const QByteArray& line, const SessionProfile& profile)
{
    return !reading.tagged && reading.word(line, reading.pattern->keyWord) == profile.connectionTarget().userName;
}

void apply(Effect effect, const Reading& reading, QByteArray& line, PartyLineModel& model,
           const SessionProfile& profile)
{
    UserListModel& users = model.users();
    const QByteArray key = reading.pattern->keyWord > 0 ? reading.key(line, reading.pattern->keyWord) : QByteArray();
    switch (effect) {
    case Effect::AddUser:
        if (users.size() < MaxUserEntries) {
            users.append(key);
            model.addToUserCount(1);
        }
        break;
    case Effect::RemoveUser:
        if (users.removeFirst(key))
            model.addToUserCount(-1);
        break;
    case Effect::RenameUser:
        if (users.keys().contains(key)) {
            // The new nick ends the line; without its carriage return it makes a proper key.
            if (line.endsWith('\r'))
                line.chop(1);
            const QByteArray newKey = reading.key(line, reading.pattern->newKeyWord);
            // An away user stays away under the new name.
            renameFirstKey(model.awayList(), key, newKey);
            renameFirstKey(model.awayNoticeList(), key, newKey);
            users.replaceFirst(key, newKey);
        }
        break;
    case Effect::AddAwayNotice:
        addMember(model.awayNoticeList(), key);
        users.repaintAll();
        break;
    case Effect::AddAway:
        addMember(model.awayList(), key);
        users.repaintAll();
        if (namesThisUser(reading, line, profile))
            model.setAwayIndicator(true);
        break;
    case Effect::RemoveAway:
        removeFirstKey(model.awayList(), key);
        users.repaintAll();
        if (namesThisUser(reading, line, profile))
            model.setAwayIndicator(false);
        break;
    case Effect::RemoveAwayNotice:
        removeFirstKey(model.awayNoticeList(), key);
        users.repaintAll();
        break;
    case Effect::AskReconnect:
        if (profile.options.reconnectOnBoot)
            model.setReconnectPending(true);
        break;
    }
}
} // namespace

void applyNoticeRules(QByteArray& line, PartyLineModel& model, const SessionProfile& profile)
{
    // The tested words are taken apart once per line, and again after a rule changes the line.
    QList<QByteArrayView> words = firstWords(line, ' ', testedWordCount());
    for (const NoticeKind& kind : noticeKinds()) {
        Reading reading;
        if (!readNotice(kind, line, words, model.botName(), reading))
            continue;
        const char* const data = line.constData();
        const qsizetype size = line.size();
        apply(kind.effect, reading, line, model, profile);
        if (line.constData() != data || line.size() != size)
            words = firstWords(line, ' ', testedWordCount());
    }
}

bool isBotLinkNotice(const QByteArray& line)
{
    // "lost" is the closing "(lost 1 bot and 2 users)." that all but the link notice share.
    static const QRegularExpression linkNotice(
        QStringLiteral(R"(^(\[\d\d:\d\d(:\d\d)?\] )?)"
                       R"((Linked to \S+\.)"
                       R"(|Unlinked from: \S+ \(\S+\) (?<lost>\(lost \d+ bots? and \d+ users?\)\.))"
                       R"(|Lost bot: \S+ (?&lost))"
                       R"(|Disconnected from: \S+\. .* (?&lost)))"
                       R"(\r?$)"));
    // Nearly every notice is none of these: a look at where the expression would find its
    // words (at the start, or after an "[HH:MM] " or "[HH:MM:SS] " time) spares it the decoding
    // and the expression.
    static const QByteArrayView markers[] = {"Linked to ", "Unlinked from: ", "Lost bot: ", "Disconnected from: "};
    const QByteArrayView text(line);
    const auto markedAt = [&text](qsizetype at) {
        return std::any_of(std::begin(markers), std::end(markers),
                           [&text, at](QByteArrayView marker) { return text.sliced(at).startsWith(marker); });
    };
    if (!markedAt(0) && !(text.startsWith('[') && text.size() > 11 && (markedAt(8) || markedAt(11))))
        return false;
    return linkNotice.match(QString::fromUtf8(line)).hasMatch();
}
