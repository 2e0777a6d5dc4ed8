/*
 * Makes the palettes a test runs under, the dark one by overriding seven colour roles on a copy of
 * the application's palette; roles not set here, such as Highlight, keep the application's
 * colours.
 */
#include "Appearances.h"

#include <QApplication>

QPalette Appearances::dark(QPalette palette)
{
    palette.setColor(QPalette::Window, QColor(30, 30, 30));
    palette.setColor(QPalette::Base, QColor(24, 24, 24));
    palette.setColor(QPalette::AlternateBase, QColor(34, 34, 34));
    palette.setColor(QPalette::Button, QColor(40, 40, 40));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
    palette.setColor(QPalette::Text, QColor(235, 235, 235));
    palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    return palette;
}

std::vector<std::pair<const char*, QPalette>> Appearances::lightAndDark()
{
    const QPalette light = QApplication::palette();
    return {{"light", light}, {"dark", dark(light)}};
}
