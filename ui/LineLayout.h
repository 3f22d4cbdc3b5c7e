#pragma once

#include "session/LineStyle.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <memory>

class QFont;
class QTextLayout;

// One line of a view laid out in rows of `rowHeight` pixels, wrapped to `width`, with its styles.
// `text` is `utf8` decoded; the styles count bytes of `utf8`.
std::unique_ptr<QTextLayout> layOutLine(const QString& text, QByteArrayView utf8, const QList<LineStyle>& styles,
                                        const QFont& font, int width, int rowHeight);

// The UTF-16 position of a byte offset of valid UTF-8 text.
qsizetype utf16Position(QByteArrayView utf8, qsizetype byteOffset);
