#pragma once

#include "session/DisplayRules.h"
#include "session/FormatCodes.h"

#include <QByteArray>
#include <QList>

class QTextCursor;

// Inserts a UTF-8 line at the cursor with its colours and styles already applied, one piece of
// text per change of format, so that nothing is re-formatted after it was inserted. Returns the
// positions of the document the line took.
int insertFormatted(QTextCursor& cursor, const QByteArray& text, const QList<ColourRange>& colours,
                    const QList<StyledRun>& styles);
