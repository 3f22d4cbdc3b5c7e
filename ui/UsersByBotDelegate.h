#pragma once

#include "ui/UserListDelegate.h"

// Draws the user list grouped by bot: a bot's row in bold as the toolkit draws a row, its users
// as the flat user list draws them.
class UsersByBotDelegate : public UserListDelegate
{
    Q_OBJECT

public:
    using UserListDelegate::UserListDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static QStyleOptionViewItem boldRow(const QStyleOptionViewItem& option);
};
