#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QList>
#include <QPalette>

// The colours that carry a meaning, each with a value for a light and for a dark theme.
enum class ColourMeaning {
    ViewBackground,
    ViewText,
    OwnLine,
    Action,
    DashLine,
    Link,
    Time,
    FindMatch,
    CurrentMatch,
    WindowBackground,
    Away,
    Ignored,
    AwayNotice,
    Alert,
    UserName,
};

// A colour drawn on another one: text on its background, a lamp on the window.
struct ColourPair
{
    const char* name;
    ColourMeaning foreground;
    ColourMeaning background;
};

QColor themeColour(ColourMeaning meaning, bool dark);
// Every pair of meanings that is drawn one on the other.
const QList<ColourPair>& colourPairs();

// Colours for nicks, told apart by a stable hash of the nick; each reads well on the view's
// background in both themes.
int nickColourCount();
QColor nickColour(int index, bool dark);
// The same for every spelling of the nick's letter case and in every run.
int nickColourIndex(QByteArrayView nick);

// The contrast ratio of two colours as the web accessibility guidelines define it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);
// Whether light text reads better than dark text on this background.
bool isDarkBackground(const QColor& background);

// A whole palette for the light or the dark theme, for when the desktop's is the other one.
QPalette themePalette(bool dark);
