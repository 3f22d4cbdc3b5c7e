#include "ui/UsersByBotDelegate.h"

void UsersByBotDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.parent().isValid())
        UserListDelegate::paint(painter, option, index);
    else
        QStyledItemDelegate::paint(painter, boldRow(option), index);
}

QSize UsersByBotDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.parent().isValid())
        return UserListDelegate::sizeHint(option, index);
    return QStyledItemDelegate::sizeHint(boldRow(option), index);
}

QStyleOptionViewItem UsersByBotDelegate::boldRow(const QStyleOptionViewItem& option)
{
    QStyleOptionViewItem bold = option;
    bold.font.setBold(true);
    bold.fontMetrics = QFontMetrics(bold.font);
    return bold;
}
