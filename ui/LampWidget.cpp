#include "ui/LampWidget.h"

#include <QPainter>

LampWidget::LampWidget(QWidget* parent) : QWidget(parent), m_fill(palette().color(QPalette::Window))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // It paints its own background, so a lit lamp repaints the lamp alone, not the window
    // around it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize LampWidget::sizeHint() const
{
    // A font height of 15 gives 15 * 2 / 3 = 10, so a lamp of 20 by 10.
    const int height = qMax(1, fontMetrics().height() * 2 / 3);
    return {2 * height, height};
}

void LampWidget::setFillColor(const QColor& color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    update();
}

void LampWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawEllipse(rect());
}
