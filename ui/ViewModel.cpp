/*
 * Swaps a view's model and frees the selection model left behind.
 */
#include "ui/ViewModel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <memory>

void setViewModel(QAbstractItemView& view, QAbstractItemModel* model)
{
    // Deleted only on return, after setModel has replaced it; may be null.
    const std::unique_ptr<QItemSelectionModel> previous(view.selectionModel());
    view.setModel(model);
}
