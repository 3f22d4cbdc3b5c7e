#include "ui/UpdatePacer.h"

#include "ui/PacedAction.h"

#include <QAbstractItemModel>
#include <QWidget>

// Enabling updates repaints a held widget once, and does nothing to a widget that was not held.
UpdatePacer::UpdatePacer(QWidget& widget, int intervalMs)
    : QObject(&widget), m_widget(widget),
      m_resume(new PacedAction(*this, intervalMs, [this] { m_widget.setUpdatesEnabled(true); }))
{
}

void UpdatePacer::changed()
{
    // A hidden widget paints nothing until shown, and a held one is held until the interval
    // ends: a flood's changes cost them nothing more.
    if (!m_widget.isVisible() || !m_widget.updatesEnabled())
        return;
    if (!m_resume->request())
        m_widget.setUpdatesEnabled(false);
}

// Connected to the signals sent before each change, so that a held widget is held before the
// view asks for its repaint.
void UpdatePacer::follow(const QAbstractItemModel& model)
{
    const auto onChange = [this] { changed(); };
    connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, this, onChange);
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this, onChange);
    connect(&model, &QAbstractItemModel::rowsAboutToBeMoved, this, onChange);
    connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, this, onChange);
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, onChange);
    connect(&model, &QAbstractItemModel::dataChanged, this, onChange);
}
