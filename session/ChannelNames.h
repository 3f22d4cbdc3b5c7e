#pragma once

#include "session/UserRecordTable.h"

#include <QByteArray>
#include <QList>
#include <QSet>

// The IRC channels a bot names in the replies its user sees, read as they pass; only these
// forms count, so chat or other text mentioning "#foo" names no channel:
//
//   ".status" (channels module)    "    #pellix             : (inactive)"
//   ".status" (irc module)         "    Channels: #pellix, #eggdrop (trying), +modeless"
//                                   (wrapped onto lines indented by 14 spaces)
//   ".console"                     "Your console is #pellix: mkcoblxs (...)."
//                                   "Set your console to #pellix: ...", "Set console of bob to
//                                   #pellix: ...", "tester set your console to #pellix: ..."
//   ".chaninfo"                    "Settings for dynamic channel #pellix:"
//   ".chattr"                      "Channel flags for bob on #pellix are now +o."
//   ".channel"                     "Channel #pellix, 3 members, mode +tn:" (first word in
//                                   the bot's language)
//   ".whois", ".match"             a user record's channel line, in the record table:
//                                   "                         #pellix            o               never"
//
// A channel's name starts with #, &, ! or + and is kept as the bot wrote it. Lines are read
// with the formatting codes taken out; a trailing carriage return is ignored.
class ChannelNames
{
public:
    // A session naming more than this many is not believed beyond them.
    static constexpr int Capacity = 500;

    void takeLine(const QByteArray& line);
    // The channels read so far, in the order first named.
    const QList<QByteArray>& channels() const { return m_channels; }
    void clear();

private:
    void takeChannelList(const QString& list);
    void learn(const QString& channel);

    QList<QByteArray> m_channels;
    QSet<QByteArray> m_known;
    UserRecordTable m_table;
    // The last line was the irc module's channel list, which may go on on the next line.
    bool m_inChannelList = false;
};
