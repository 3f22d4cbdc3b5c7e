#include "ui/UpdatePacer.h"

#include <QAbstractItemModel>
#include <QTimer>
#include <QWidget>

UpdatePacer::UpdatePacer(QWidget& widget, int intervalMs)
    : QObject(&widget), m_widget(widget), m_intervalMs(intervalMs), m_resumeTimer(new QTimer(this))
{
    m_resumeTimer->setSingleShot(true);
    connect(m_resumeTimer, &QTimer::timeout, this, &UpdatePacer::resume);
}

void UpdatePacer::changed()
{
    if (m_resumeTimer->isActive())
        return;
    const qint64 sinceShown = m_sinceShown.isValid() ? m_sinceShown.elapsed() : m_intervalMs;
    if (sinceShown >= m_intervalMs) {
        m_sinceShown.start();
        return;
    }
    m_widget.setUpdatesEnabled(false);
    m_resumeTimer->start(int(m_intervalMs - sinceShown));
}

void UpdatePacer::resume()
{
    m_sinceShown.start();
    // Enabling updates repaints the whole widget once.
    m_widget.setUpdatesEnabled(true);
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
