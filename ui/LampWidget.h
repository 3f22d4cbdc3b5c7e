#pragma once

#include <QColor>
#include <QWidget>

// A small filled circle without outline: the received and send lamps.
class LampWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LampWidget(QWidget* parent = nullptr);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};
