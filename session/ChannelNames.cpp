#include "session/ChannelNames.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <utility>

namespace {
// What a channel's name starts with.
constexpr std::array<char, 4> ChannelPrefixes{'#', '&', '!', '+'};
// Eggdrop keeps up to 80 characters of a channel's name.
const QString ChannelPattern = QStringLiteral("([#&!+][^\\s,\\x07]{0,79})");

// A pattern whose %1 stands for a channel's name, captured.
QRegularExpression withChannel(const char* pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern).arg(ChannelPattern));
}

const QRegularExpression ChannelsModuleStatus =
    withChannel("^    %1 *: (?:\\((?:inactive|pending|not on channel)\\)| *\\d+ members?\\b.*)$");
const QString ChannelListStart = QStringLiteral("    Channels: ");
const QString ChannelListGoesOn = QStringLiteral("              ");
const QRegularExpression ChannelOnly = withChannel("^%1$");
const QList<QRegularExpression> ReplyForms{
    withChannel("^Your console is %1: "),
    withChannel("^Set your console to %1: "),
    withChannel("^Set console of \\S+ to %1: "),
    withChannel("^\\S+ set your console to %1: "),
    withChannel("^Settings for (?:static|dynamic) channel %1:$"),
    withChannel("^Channel flags for \\S+ on %1 are now \\+\\S*\\.$"),
    // The first words say whether the bot is on the channel, in its language.
    withChannel("^(?:\\S+ ){1,3}%1, \\d+ members?, mode .*:$"),
};
// A record's channel line: channel, flags there ("-" for none), last seen there.
const QRegularExpression RecordChannel = withChannel("^ +%1 +\\S+ +(?:never|\\d\\d:\\d\\d|\\d{4}-\\d\\d-\\d\\d)$");

QString captured(const QRegularExpression& form, const QString& text)
{
    return form.match(text).captured(1);
}
} // namespace

void ChannelNames::takeLine(const QByteArray& line)
{
    if (m_channels.size() >= Capacity)
        return;
    const UserRecordTable::Line record = m_table.take(line);
    if (record.part == UserRecordTable::Part::Detail) {
        learn(captured(RecordChannel, record.text));
        return;
    }
    if (record.part != UserRecordTable::Part::Outside)
        return;
    const bool listGoesOn = std::exchange(m_inChannelList, false);
    // Most notices name no channel at all: they are spared the decoding and the expressions.
    if (std::none_of(ChannelPrefixes.cbegin(), ChannelPrefixes.cend(),
                     [&line](char prefix) { return line.contains(prefix); }))
        return;
    const QString text = QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
    if (text.startsWith(ChannelListStart)) {
        m_inChannelList = true;
        takeChannelList(text.mid(ChannelListStart.size()));
        return;
    }
    if (listGoesOn && text.startsWith(ChannelListGoesOn)) {
        m_inChannelList = true;
        takeChannelList(text.mid(ChannelListGoesOn.size()));
        return;
    }
    learn(captured(ChannelsModuleStatus, text));
    for (const QRegularExpression& form : ReplyForms)
        learn(captured(form, text));
}

// "#a, #b (trying), +c": each channel may be followed by its state in parentheses.
void ChannelNames::takeChannelList(const QString& list)
{
    for (const QString& entry : list.split(QStringLiteral(", ")))
        learn(captured(ChannelOnly, entry.section(QLatin1Char(' '), 0, 0)));
}

void ChannelNames::clear()
{
    m_channels.clear();
    m_known.clear();
    m_table.clear();
    m_inChannelList = false;
}

void ChannelNames::learn(const QString& channel)
{
    if (channel.isEmpty() || m_channels.size() >= Capacity)
        return;
    const QByteArray name = channel.toUtf8();
    if (!m_known.contains(name)) {
        m_known.insert(name);
        m_channels.append(name);
    }
}
