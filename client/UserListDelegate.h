#pragma once

#include <QStyledItemDelegate>

// Draws the entries of the user list: 13-pixel rows, text at the very left edge, and the
// colours of the away, ignore and away-notice lists.
class UserListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
};
