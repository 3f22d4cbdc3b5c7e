#pragma once

#include "session/NameList.h"

#include <QColor>
#include <QPalette>
#include <QStyledItemDelegate>

class PartyLineModel;

// The colours one entry of the user list is drawn in.
struct UserEntryColours
{
    QColor text;
    QColor background;
};

// Starts from the colours the toolkit gives an entry (the list's own, or the highlight for the
// selected entry), then goes through the away, ignore and away-notice lists in that order: each
// list that holds the key sets its colour on the window background, so a later list wins and a
// member shows its colour even while selected; the colours are the dark theme's on a dark window. `palette` is read in
// its current colour group.
UserEntryColours userEntryColours(const QByteArray& key, bool selected, const QPalette& palette, const NameList& away,
                                  const NameList& ignored, const NameList& awayNotice);

// Draws the entries of the user list: 13-pixel rows, the text at the very top-left of its row,
// and the colours of the model's away, ignore and away-notice lists.
class UserListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    UserListDelegate(const PartyLineModel& model, QObject* parent = nullptr);

    static constexpr int RowHeight = 13;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // The focus frame over a row whose background is `background`, when the row has the focus.
    static void drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QColor& background);

private:
    const PartyLineModel& m_model;
};
