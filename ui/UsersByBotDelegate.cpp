/*
 * Tells the two levels of the tree apart by whether the index has a parent: a row with one is a
 * user and goes to the base class unchanged, a row without one is a bot and is handled here.
 * Painting and measuring make the same test and share one bold font, so widths agree with what is
 * drawn.
 */
#include "ui/UsersByBotDelegate.h"

#include <QPainter>

namespace {
QFont boldFont(const QStyleOptionViewItem& option)
{
    // Works on a copy, because the option is const and its font also serves the users' rows.
    QFont bold = option.font;
    bold.setBold(true);
    return bold;
}
} // namespace

// A bot's row: its text at the top-left of the row like the users' rows, in the highlight's
// colours while selected.
void UsersByBotDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.parent().isValid())
        return UserListDelegate::paint(painter, option, index);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->save();
    // An unselected bot row is not filled, so whatever the view painted beneath stays visible.
    if (selected)
        painter->fillRect(option.rect, option.palette.color(group, QPalette::Highlight));
    painter->setClipRect(option.rect);
    painter->setFont(boldFont(option));
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    painter->restore();
}

QSize UsersByBotDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.parent().isValid())
        return UserListDelegate::sizeHint(option, index);
    // The option's own metrics describe the regular font, so the width is taken from metrics of
    // the bold one.
    return {QFontMetrics(boldFont(option)).horizontalAdvance(index.data().toString()), RowHeight};
}
