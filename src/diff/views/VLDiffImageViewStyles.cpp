/*
 * Fills the image diff colours and fonts from the application's palette and font and the light or
 * dark appearance. They are copies, so a change of appearance needs another call.
 */
#include "VLDiffImageViewStyles.h"

#include "VLViewStyles.h"

#include <QApplication>
#include <QPalette>

void VLDiffImageViewStyles::loadViewStyles()
{
    const QPalette palette = QApplication::palette();
    const bool isDark = VLViewStyles::isDarkAppearance();
    backgroundColor = palette.color(QPalette::Window);
    // Greys that read as "transparent" against either appearance without matching a picture's own.
    checkerboardBackgroundColor = isDark ? QColor(0x50, 0x50, 0x50) : QColor(0xff, 0xff, 0xff);
    // In both appearances the squares are darker than the ground they lie on.
    checkerboardSquareColor = isDark ? QColor(0x3a, 0x3a, 0x3a) : QColor(0xcc, 0xcc, 0xcc);
    imageBorderColor = palette.color(QPalette::Mid);
    topLabelFont = QApplication::font();
    topLabelFont.setBold(true);
    // Scales a fresh copy of the application font, so repeated calls do not shrink it further: 10
    // pt gives 8.5 pt each time.
    topLabelFont.setPointSizeF(topLabelFont.pointSizeF() * 0.85);
    topLabelColor = palette.color(QPalette::WindowText);
    bottomLabelFont = QApplication::font();
    bottomLabelFont.setPointSizeF(bottomLabelFont.pointSizeF() * 0.85);
    bottomLabelColor = palette.color(QPalette::PlaceholderText);
}
