#include "ui/LampWidget.h"

#include <QPainter>

LampWidget::LampWidget(QWidget* parent) : QWidget(parent), m_fill(palette().color(QPalette::Window))
{
}

void LampWidget::setFillColor(const QColor& color)
{
    m_fill = color;
    update();
}

void LampWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    painter.drawEllipse(rect());
}
