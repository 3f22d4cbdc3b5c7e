#pragma once

#include <QObject>

class PacedAction;
class QAbstractItemModel;
class QWidget;

// Lets a widget repaint at most once per interval. The first change after a quiet spell shows at
// once; changes that follow within the interval hold the widget's painting, which resumes in
// one repaint when the interval ends. During a flood of joins and parts, repainting the user
// list and its count after every arrival would cost more than reading the arrivals.
class UpdatePacer : public QObject
{
public:
    // Lives as long as `widget`, whose child it becomes.
    UpdatePacer(QWidget& widget, int intervalMs);

    // Something the widget shows has changed.
    void changed();
    // Every change of the model's rows or data counts as a change of the widget.
    void follow(const QAbstractItemModel& model);

private:
    QWidget& m_widget;
    PacedAction* m_resume;
};
