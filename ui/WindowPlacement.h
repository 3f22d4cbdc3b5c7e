#pragma once

#include <QList>
#include <QRect>
#include <optional>

class QSplitter;
class QWidget;
class SettingsFile;

// Where a window stands and how its splitter shares it out, kept from one run to the next in
// the [WINDOW] section of the settings file as plain text: LEFT, TOP, WIDTH and HEIGHT of the
// window's inside when it is not maximised, MAXIMIZED (TRUE or FALSE) and SPLITTER (the sizes
// of the splitter's panes, separated by commas).
struct WindowPlacement
{
    QRect normalGeometry;
    bool maximized = false;
    QList<int> splitterSizes;

    // The placement kept in `settings`; nothing when the section is absent or a value is missing
    // or not what it should be, so that a damaged section is ignored as a whole.
    static std::optional<WindowPlacement> read(const SettingsFile& settings);
    // Throws PlatformError when the file cannot be written.
    void write(SettingsFile& settings) const;

    // The placement that `window` and `splitter` have now.
    static WindowPlacement of(const QWidget& window, const QSplitter& splitter);
    // Places `window` within the free area of the screen under its centre (the primary screen
    // when no screen is there) and, when the number of sizes matches, shares out `splitter`.
    void applyTo(QWidget& window, QSplitter& splitter) const;
};

// `wanted` moved, and shrunk where it is larger, so that it lies within `area`.
QRect fitInside(const QRect& wanted, const QRect& area);
