#pragma once

#include "session/LineStyle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFont>
#include <QList>
#include <QString>
#include <memory>

class QTextLayout;

// How a view paints the meanings of its lines: in the dark theme's colours or the light one's,
// and whether the nicks of chat and action lines get a colour of their own (`ownNick` keeps
// the line's).
struct LineLook
{
    bool dark = false;
    bool nickColours = false;
    QByteArray ownNick;
};

// The fonts a view lays its lines out in. A line of characters below U+0300 (the Latin
// alphabets) is laid out unshaped, as a terminal does: it loses kerning and ligatures and takes
// half the time. Any other line is shaped, since letters may join or carry marks.
class LineFonts
{
public:
    explicit LineFonts(const QFont& font = QFont());
    const QFont& fontFor(QByteArrayView utf8) const;

private:
    QFont m_shaped;
    QFont m_unshaped;
};

// One line of a view laid out in rows of `rowHeight` pixels, wrapped to `width`, with its styles.
// `text` is `utf8` decoded; the styles count bytes of `utf8`.
std::unique_ptr<QTextLayout> layOutLine(const QString& text, QByteArrayView utf8, const QList<LineStyle>& styles,
                                        const QFont& font, int width, int rowHeight, const LineLook& look = {});

// Where the speaker's nick is in a chat line "<nick> ..." or an action "* nick ...": its byte
// offset and length in `utf8`; a length of 0 when the line has none.
struct NickSpan
{
    qsizetype start = 0;
    qsizetype length = 0;
};
NickSpan nickOf(QByteArrayView utf8);

// The UTF-16 position of a byte offset of valid UTF-8 text.
qsizetype utf16Position(QByteArrayView utf8, qsizetype byteOffset);
