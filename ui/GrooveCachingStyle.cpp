/*
 * Paints a scroll bar in two passes: the groove copied from a kept pixmap, then the other parts
 * drawn over it by the base style. The picture is redrawn only when its key differs from the last
 * one. A style object holds one picture and one key, so bars sharing an object would keep
 * replacing each other's picture; applyTo gives each its own.
 */
#include "ui/GrooveCachingStyle.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

// The base style is created anew by name because QProxyStyle takes ownership of the style it is
// given.
GrooveCachingStyle::GrooveCachingStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())),
      m_cachesGroove(baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
                     !baseStyle()->styleHint(SH_ScrollBar_Transient))
{
}

void GrooveCachingStyle::applyTo(QScrollBar& bar)
{
    // QWidget::setStyle does not take ownership, so the parent is what deletes the style with the
    // bar.
    auto* style = new GrooveCachingStyle;
    style->setParent(&bar);
    bar.setStyle(style);
}

bool GrooveCachingStyle::GrooveKey::operator==(const GrooveKey& other) const
{
    return size == other.size && pixelRatio == other.pixelRatio && state == other.state &&
           activeSubControls == other.activeSubControls && palette == other.palette;
}

void GrooveCachingStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    widget->setAttribute(Qt::WA_OpaquePaintEvent, m_cachesGroove);
}

void GrooveCachingStyle::unpolish(QWidget* widget)
{
    widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    QProxyStyle::unpolish(widget);
}

const QPixmap& GrooveCachingStyle::grooveFor(const QStyleOptionSlider& option, const QWidget* widget) const
{
    const qreal pixelRatio = widget ? widget->devicePixelRatioF() : 1.0;
    const GrooveKey key{option.rect.size(), pixelRatio, int(option.state), int(option.activeSubControls),
                        option.palette.cacheKey()};
    if (key == m_grooveKey && !m_groove.isNull())
        return m_groove;
    m_grooveKey = key;
    // Sized in device pixels: a 16 by 200 bar at ratio 1.5 gets a 24 by 300 picture, still drawn
    // as 16 by 200.
    m_groove = QPixmap(option.rect.size() * pixelRatio);
    m_groove.setDevicePixelRatio(pixelRatio);
    // Fusion paints the whole groove over the window's colour: an opaque picture is copied, not
    // blended.
    m_groove.fill(option.palette.window().color());
    QStyleOptionSlider grooveOnly = option;
    grooveOnly.rect.moveTopLeft(QPoint(0, 0));
    grooveOnly.subControls = SC_ScrollBarGroove;
    QPainter painter(&m_groove);
    // Calls the base class by name: this class's own override would come back here for the groove.
    QProxyStyle::drawComplexControl(CC_ScrollBar, &grooveOnly, &painter, widget);
    return m_groove;
}

void GrooveCachingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) || !m_cachesGroove) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->drawPixmap(bar->rect.topLeft(), grooveFor(*bar, widget));
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}
