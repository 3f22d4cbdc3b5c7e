#pragma once

#include "ui/UserListDelegate.h"

// Draws the user list grouped by bot: a bot's row in bold, its users as the flat user list
// draws them. Every row is as high as the flat list's, so that the view can lay out a thousand
// users without asking each row its height.
class UsersByBotDelegate : public UserListDelegate
{
    Q_OBJECT

public:
    using UserListDelegate::UserListDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
