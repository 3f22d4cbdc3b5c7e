#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What a line shown on the party line asks of the user's attention. Said lines are chat
// "<bob> text", actions "* bob text" and owners-only lines "-bob-> text"; a sender from a
// linked bot reads "bob@Leaf".
struct ChatAlert
{
    bool fromOthers = false;   // said by someone other than the user
    bool mentionsUser = false; // ... and naming the user as a whole word
    QByteArray sender;         // empty unless said by someone else
};

// `line` is the text as shown, without a trailing carriage return. Handles compare without
// regard to letter case, as the bot compares them.
ChatAlert readChatAlert(QByteArrayView line, const QByteArray& userName);

// Whether `text` holds `name` bounded on both sides by the text's ends or by characters that
// are neither letters nor digits, without regard to letter case.
bool namesAsWord(QByteArrayView text, QByteArrayView name);

// Beeps for a shown line: one for a line naming the user when the profile beeps on the user's
// nick, otherwise three whenever the display rules ask for a beep.
int beepsForLine(bool displayBeep, bool mentionsUser, bool beepOnNick);
