#pragma once

#include <QColor>
#include <QString>

// True when red, green and blue are all below one half; alpha is not considered.
bool VLIsDarkColor(const QColor& color);
// The colour of "rrggbb" (with or without '#') at the alpha; invalid for any other text.
QColor VLColorWithHexString(const QString& hex, double alpha = 1.0);
// The application's named colour for the current appearance; the fallback for an unknown name.
QColor VLNamedColor(const QString& name, const QColor& fallback);
// One of two "rrggbb" colours, for the light or the dark appearance.
QColor VLAppearanceColor(const char* lightHex, const char* darkHex);
QColor VLColorWithAlpha(QColor color, double alpha);
// The contrast ratio (1 to 21) of text in the colour, its alpha laid over the opaque background.
double VLTextContrast(const QColor& color, const QColor& background);
// The colour, darkened on a light background or lightened on a dark one until text in it stands
// out at a contrast of at least 3:1, the least for text read at a glance.
QColor VLReadableTextColor(QColor color, const QColor& background);
