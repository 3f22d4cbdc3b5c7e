#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class LineView;
class QWidget;
class SettingsFile;

// The theme: the desktop's own (dark when its window colour is dark), or always light or dark.
enum class Theme { Desktop, Light, Dark };

// How the views look, as kept in the settings file's CONFIG section.
struct ViewLookSettings
{
    Theme theme = Theme::Desktop;
    bool showTimes = false;
    bool timesWithSeconds = false;
    bool nickColours = false;
    // QFont::toString() of the views' font; empty: the desktop's.
    QString font;
    // Points added to the font's size by zooming.
    int zoom = 0;

    static ViewLookSettings read(const SettingsFile& settings);
    // Throws PlatformError when the file cannot be written.
    void write(SettingsFile& settings) const;
    bool operator==(const ViewLookSettings& other) const;
};

// Whether the theme paints dark, on a desktop with this palette.
bool themeIsDark(Theme theme, const QPalette& desktop);

// Gives the views, and the application's palette, the look the settings ask for, at once and
// whenever they change; Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the views and are remembered.
class ViewLook : public QObject
{
    Q_OBJECT

public:
    ViewLook(SettingsFile& settings, QObject* parent = nullptr);

    void addView(LineView* view);
    // The zoom keys act anywhere in `window`.
    void addZoomKeys(QWidget& window);

    const ViewLookSettings& settings() const { return m_settings; }
    // Applies the settings and stores them.
    void change(const ViewLookSettings& settings);
    bool isDark() const { return m_dark; }
    // The views' font before zooming: `font` (QFont::toString()), or the desktop's when empty.
    QFont baseFont(const QString& font) const;
    QFont baseFont() const { return baseFont(m_settings.font); }

    void zoomIn() { zoomBy(1); }
    void zoomOut() { zoomBy(-1); }
    void resetZoom() { zoomBy(-m_settings.zoom); }

signals:
    // The theme or the views' look changed.
    void changed();

private:
    void zoomBy(int points);
    void apply();
    void store();

    SettingsFile& m_file;
    ViewLookSettings m_settings;
    QList<QPointer<LineView>> m_views;
    QFont m_desktopFont;
    bool m_dark = false;
};
