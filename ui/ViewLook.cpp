/*
 * Keeps one set of look settings and pushes it to the application's palette and to the registered
 * views. Changes from change() and the zoom steps follow one path: update the settings, apply
 * them, then store them; adding a view applies without storing. Fonts and palettes are derived
 * afresh from the desktop's originals on each pass, so repeated changes do not pile up. Those
 * originals must be captured before the first apply() overwrites them.
 */
#include "ui/ViewLook.h"

#include "core/PlatformError.h"
#include "core/Prompts.h"
#include "core/SettingKeys.h"
#include "core/SettingsFile.h"
#include "core/TextHelpers.h"
#include "ui/LineView.h"
#include "ui/ThemeColours.h"

#include <QApplication>
#include <QShortcut>
#include <algorithm>

namespace {
// The smallest font size zooming out reaches, and how far zooming in goes.
constexpr int SmallestPoints = 5;
constexpr int LargestZoom = 60;

// The desktop's palette as the program found it, before a theme replaced it.
const QPalette& desktopPalette()
{
    // Initialised on the first call and fixed from then on. A first call after setPalette() would
    // capture a theme's palette as the desktop's.
    static const QPalette palette = QGuiApplication::palette();
    return palette;
}
} // namespace

ViewLookSettings ViewLookSettings::read(const SettingsFile& settings)
{
    ViewLookSettings look;
    const QByteArray theme = Setting::ViewTheme.read(settings).trimmed().toUpper();
    // A missing or unknown word falls back to the desktop's theme.
    look.theme = theme == "LIGHT" ? Theme::Light : theme == "DARK" ? Theme::Dark : Theme::Desktop;
    look.showTimes = Setting::ShowTimes.readFlag(settings);
    look.timesWithSeconds = Setting::TimeFormat.read(settings).trimmed().toUpper() == "HH:MM:SS";
    look.nickColours = Setting::NickColours.readFlag(settings);
    look.font = QString::fromUtf8(Setting::ViewFont.read(settings));
    // Text that is no number gives 0, and "999" gives 60. The lower bound here is just the
    // mirrored limit; zoomBy() computes a tighter one from the font's size.
    look.zoom = std::clamp(Setting::ViewZoom.read(settings).trimmed().toInt(), -LargestZoom, LargestZoom);
    return look;
}

void ViewLookSettings::write(SettingsFile& settings) const
{
    // These words must match the ones read() compares with, or the choice is lost at the next
    // start.
    Setting::ViewTheme.write(settings, {}, theme == Theme::Light ? "LIGHT" : theme == Theme::Dark ? "DARK" : "DESKTOP");
    Setting::ShowTimes.writeFlag(settings, {}, showTimes);
    Setting::TimeFormat.write(settings, {}, timesWithSeconds ? "HH:MM:SS" : "HH:MM");
    Setting::NickColours.writeFlag(settings, {}, nickColours);
    Setting::ViewFont.write(settings, {}, font.toUtf8());
    Setting::ViewZoom.write(settings, {}, QByteArray::number(zoom));
}

bool ViewLookSettings::operator==(const ViewLookSettings& other) const
{
    // change() relies on this to detect a difference, so a field left out here could be edited
    // without being applied or stored.
    return theme == other.theme && showTimes == other.showTimes && timesWithSeconds == other.timesWithSeconds &&
           nickColours == other.nickColours && font == other.font && zoom == other.zoom;
}

bool themeIsDark(Theme theme, const QPalette& desktop)
{
    if (theme == Theme::Desktop)
        return isDarkBackground(desktop.color(QPalette::Window));
    return theme == Theme::Dark;
}

ViewLook::ViewLook(SettingsFile& settings, QObject* parent)
    : QObject(parent), m_file(settings), m_settings(ViewLookSettings::read(settings))
{
    // Called for its side effect: it captures the palette before addView() can lead to a
    // replacement.
    desktopPalette();
}

void ViewLook::addView(LineView* view)
{
    // The first view's font is taken before apply() changes it, and serves as the base for all
    // views. Destroyed views leave null entries in the list, so it does not become empty again and
    // the font is captured once.
    if (m_views.isEmpty())
        m_desktopFont = view->font();
    m_views.append(view);
    apply();
}

void ViewLook::addZoomKeys(QWidget& window)
{
    const auto addKey = [this, &window](const QKeySequence& key, void (ViewLook::*action)()) {
        // The window owns the shortcut, so the key goes away with it.
        auto* shortcut = new QShortcut(key, &window);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(QKeySequence::ZoomIn, &ViewLook::zoomIn);
    // "+" is a shifted key on many keyboards: Ctrl with "=" zooms in too.
    addKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), &ViewLook::zoomIn);
    addKey(QKeySequence::ZoomOut, &ViewLook::zoomOut);
    addKey(QKeySequence(Qt::CTRL | Qt::Key_0), &ViewLook::resetZoom);
}

void ViewLook::change(const ViewLookSettings& settings)
{
    // Unchanged settings cause neither a repaint nor a write to the file.
    if (settings == m_settings)
        return;
    m_settings = settings;
    apply();
    store();
}

QFont ViewLook::baseFont(const QString& font) const
{
    QFont chosen = m_desktopFont;
    if (!font.isEmpty())
        chosen.fromString(font);
    return chosen;
}

void ViewLook::zoomBy(int points)
{
    const QFont base = baseFont();
    // pointSize() is -1 for a font sized in pixels; 10 then stands in, as in the options page.
    const int basePoints = base.pointSize() > 0 ? base.pointSize() : 10;
    // With a 10-point base the lowest zoom is 5 - 10 = -5. A step down from -5 asks for -6, is
    // clamped back to -5, and the test below ends the call without storing.
    const int zoom = std::clamp(m_settings.zoom + points, SmallestPoints - basePoints, LargestZoom);
    if (zoom == m_settings.zoom)
        return;
    m_settings.zoom = zoom;
    apply();
    store();
}

void ViewLook::store()
{
    // A look that cannot be stored still applies to this run.
    Prompts::reportPlatformErrors([this] { m_settings.write(m_file); });
}

void ViewLook::apply()
{
    const QPalette& desktop = desktopPalette();
    m_dark = themeIsDark(m_settings.theme, desktop);
    // The whole window follows the theme: the desktop's palette when it is of the same kind.
    const bool desktopIsDark = isDarkBackground(desktop.color(QPalette::Window));
    // Light on a light desktop keeps the desktop's own palette; Dark on that desktop takes
    // themePalette(true).
    const QPalette window = m_dark == desktopIsDark ? desktop : themePalette(m_dark);
    if (QGuiApplication::palette() != window)
        QApplication::setPalette(window);

    // Starts from the unzoomed font, so the zoom is added once: 12 points with zoom -2 gives 10,
    // however often this runs.
    QFont font = baseFont();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + m_settings.zoom);
    else
        font.setPixelSize(std::max(SmallestPoints, font.pixelSize() + m_settings.zoom));
    const QString timeFormat = !m_settings.showTimes         ? QString()
                               : m_settings.timesWithSeconds ? QStringLiteral("HH:mm:ss")
                                                             : QStringLiteral("HH:mm");
    for (LineView* view : std::as_const(m_views)) {
        // The QPointer turns null when its view is destroyed.
        if (!view)
            continue;
        // Views share the window's palette except for Base and Text, which setColor() replaces in
        // all colour groups.
        QPalette colours = window;
        colours.setColor(QPalette::Base, themeColour(ColourMeaning::ViewBackground, m_dark));
        colours.setColor(QPalette::Text, themeColour(ColourMeaning::ViewText, m_dark));
        view->setPalette(colours);
        view->setFont(font);
        view->setTimeFormat(timeFormat);
        view->setNickColours(m_settings.nickColours);
    }
    // The windows take the application's palette from posted events: after them.
    QMetaObject::invokeMethod(this, &ViewLook::changed, Qt::QueuedConnection);
}
