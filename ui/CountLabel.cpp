/*
 * Pins the label to a size worked out from its font, at construction and again whenever the font
 * or style changes.
 */
#include "ui/CountLabel.h"

#include <QEvent>

CountLabel::CountLabel(QWidget* parent) : QLabel(parent)
{
    fitSize();
}

void CountLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitSize();
}

void CountLabel::fitSize()
{
    const QString widest(7, QLatin1Char('0'));
    const QMargins margins = contentsMargins();
    // margin() counts twice because it applies on both sides.
    setFixedSize(fontMetrics().horizontalAdvance(widest) + 2 * margin() + margins.left() + margins.right(),
                 fontMetrics().height() + 2 * margin() + margins.top() + margins.bottom());
}
