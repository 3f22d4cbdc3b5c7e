#pragma once

class QAbstractItemModel;
class QAbstractItemView;

// Gives `view` another model (nullptr: none). The view makes a new selection model for every
// model it is given and keeps the old one; this deletes it.
void setViewModel(QAbstractItemView& view, QAbstractItemModel* model);
