#pragma once

#include <QColor>
#include <QWidget>

// A small filled oval without outline: the received and send lamps. Its size follows the font,
// about two thirds of a line high and twice as wide.
class LampWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LampWidget(QWidget* parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};
