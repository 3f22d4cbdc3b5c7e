#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QScrollBar;
class QStyleOptionSlider;

// The application's style for one scroll bar, painting the bar's groove from a picture kept
// while the bar's size, state and palette stay the same. Fusion draws the groove with
// full-length lines that cost more than the rest of a tall view's frame, and a view following
// a flood moves its slider every frame; only the slider and the arrows are painted each time.
// Other styles, which may animate the groove, paint it as usual.
class GrooveCachingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    GrooveCachingStyle();
    // Gives `bar` a style of its own, which it owns.
    static void applyTo(QScrollBar& bar);

    // A scroll bar whose groove is kept paints all of itself: it needs no background behind it.
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    struct GrooveKey
    {
        QSize size;
        qreal pixelRatio = 0;
        int state = 0;
        int activeSubControls = 0;
        qint64 palette = 0;

        bool operator==(const GrooveKey& other) const;
    };

    const QPixmap& grooveFor(const QStyleOptionSlider& option, const QWidget* widget) const;

    // Fusion's groove, when not transient, depends on nothing the key leaves out.
    const bool m_cachesGroove;
    mutable QPixmap m_groove;
    mutable GrooveKey m_grooveKey;
};
