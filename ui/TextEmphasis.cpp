/*
 * Changes a label's look by copying its font or palette, altering the copy and setting it back, so
 * other attributes stay.
 */
#include "ui/TextEmphasis.h"

#include "ui/ThemeColours.h"

#include <QLabel>

void makeBold(QLabel& label)
{
    QFont font = label.font();
    font.setBold(true);
    label.setFont(font);
}

void emphasiseUserName(QLabel& label)
{
    makeBold(label);
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText,
                     themeColour(ColourMeaning::UserName, isDarkBackground(colours.color(QPalette::Window))));
    label.setPalette(colours);
}

void enlargeFont(QLabel& label)
{
    QFont font = label.font();
    // The point size is -1 for a font set in pixels; then 13 pixels become 19.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.5);
    else
        font.setPixelSize(font.pixelSize() * 3 / 2);
    label.setFont(font);
}
