/*
 * Carries a window's placement between the widgets and the settings file: of() takes it from the
 * widgets and write() stores it, read() parses it back and applyTo() puts it on the widgets.
 * Reading is all or nothing, so applyTo() need not deal with half a placement. Screens may have
 * changed since the placement was stored, so the rectangle is fitted to a present screen when it
 * is applied, not when it is read.
 */
#include "ui/WindowPlacement.h"

#include "core/SettingsFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWidget>
#include <algorithm>

namespace {
const QByteArray Section = "WINDOW";

std::optional<int> readNumber(const SettingsFile& settings, const QByteArray& key)
{
    bool ok = false;
    const int value = settings.readString(Section, key, {}).toInt(&ok);
    // A missing key reads as empty text, which toInt() rejects, so absent and malformed values
    // both give nothing.
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> readFlag(const SettingsFile& settings, const QByteArray& key)
{
    const QByteArray value = settings.readString(Section, key, {});
    // The match is exact: "true" in lower case counts as malformed.
    if (value == "TRUE")
        return true;
    if (value == "FALSE")
        return false;
    return std::nullopt;
}

// "300,600": sizes none of which is negative, and not all of them zero.
std::optional<QList<int>> readSizes(const SettingsFile& settings, const QByteArray& key)
{
    const QByteArray value = settings.readString(Section, key, {});
    if (value.isEmpty())
        return std::nullopt;
    QList<int> sizes;
    for (const QByteArray& part : value.split(',')) {
        bool ok = false;
        const int size = part.toInt(&ok);
        // One bad part rejects the whole list: "300,,600" has an empty part and "300,-1" a
        // negative one.
        if (!ok || size < 0)
            return std::nullopt;
        sizes.append(size);
    }
    if (std::all_of(sizes.cbegin(), sizes.cend(), [](int size) { return size == 0; }))
        return std::nullopt;
    return sizes;
}

QByteArray sizesText(const QList<int>& sizes)
{
    QList<QByteArray> parts;
    for (int size : sizes)
        parts.append(QByteArray::number(size));
    return parts.join(',');
}

QRect freeAreaAt(const QPoint& point)
{
    const QScreen* screen = QGuiApplication::screenAt(point);
    // screenAt() gives null for a point on no screen, for instance after a monitor was unplugged.
    // Without any screen the result is a null rectangle, which applyTo() tests for.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
} // namespace

std::optional<WindowPlacement> WindowPlacement::read(const SettingsFile& settings)
{
    const std::optional<int> left = readNumber(settings, "LEFT");
    const std::optional<int> top = readNumber(settings, "TOP");
    const std::optional<int> width = readNumber(settings, "WIDTH");
    const std::optional<int> height = readNumber(settings, "HEIGHT");
    const std::optional<bool> maximized = readFlag(settings, "MAXIMIZED");
    const std::optional<QList<int>> sizes = readSizes(settings, "SPLITTER");
    // Left and top may be negative, as on a screen left of the primary one, but a size must be
    // positive.
    if (!left || !top || !width || !height || !maximized || !sizes || *width <= 0 || *height <= 0)
        return std::nullopt;
    return WindowPlacement{QRect(*left, *top, *width, *height), *maximized, *sizes};
}

void WindowPlacement::write(SettingsFile& settings) const
{
    settings.writeString(Section, "LEFT", QByteArray::number(normalGeometry.x()));
    settings.writeString(Section, "TOP", QByteArray::number(normalGeometry.y()));
    settings.writeString(Section, "WIDTH", QByteArray::number(normalGeometry.width()));
    settings.writeString(Section, "HEIGHT", QByteArray::number(normalGeometry.height()));
    settings.writeString(Section, "MAXIMIZED", maximized ? "TRUE" : "FALSE");
    settings.writeString(Section, "SPLITTER", sizesText(splitterSizes));
}

WindowPlacement WindowPlacement::of(const QWidget& window, const QSplitter& splitter)
{
    // normalGeometry() keeps the unmaximised rectangle even while the window is maximised, so both
    // facts can be stored.
    return {window.normalGeometry(), window.isMaximized(), splitter.sizes()};
}

void WindowPlacement::applyTo(QWidget& window, QSplitter& splitter) const
{
    const QRect area = freeAreaAt(normalGeometry.center());
    // With no screen area to fit into, the stored rectangle is used as it is.
    window.setGeometry(area.isEmpty() ? normalGeometry : fitInside(normalGeometry, area));
    // Maximised after the normal geometry is set, so that un-maximising returns to it.
    if (maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    // Sizes stored for another number of panes are dropped, and the splitter keeps its present
    // shares.
    if (splitterSizes.size() == splitter.count())
        splitter.setSizes(splitterSizes);
}

QRect fitInside(const QRect& wanted, const QRect& area)
{
    // Shrinking comes first: it keeps the upper limit of both clamps below from falling under the
    // lower one, which std::clamp requires.
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 1919, a window 800
    // wide may start at 1120 at most, so a left of 1500 becomes 1120.
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() - fitted.height() + 1));
    return fitted;
}
