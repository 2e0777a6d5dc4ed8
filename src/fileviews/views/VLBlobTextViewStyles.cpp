/*
 * Takes the file view's font from the system's fixed-pitch font, shared by text and line numbers,
 * and its colours from the application palette.
 */
#include "VLBlobTextViewStyles.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

void VLBlobTextViewStyles::loadViewStyles()
{
    const QPalette palette = QApplication::palette();
    font = lineNumberFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    textColor = palette.color(QPalette::Text);
    backgroundColor = palette.color(QPalette::Base);
    lineNumberBackgroundColor = palette.color(QPalette::AlternateBase);
    lineNumberTextColor = palette.color(QPalette::PlaceholderText);
}
