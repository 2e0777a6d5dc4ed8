#pragma once

#include <QColor>
#include <QFont>

class VLBlameViewStyles;
class VLBlobTextViewStyles;
class VLDiffViewStyles;
class VLTheme;

// Sets a theme's font and colours over the blame, file-text and diff styles; the rest of each
// table keeps what it loaded. Main thread only.
class ThemeStyling {
public:
    static void applyThemeToBlameViewStyles(const VLTheme& theme, VLBlameViewStyles& styles);
    static void applyThemeToBlobTextViewStyles(const VLTheme& theme, VLBlobTextViewStyles& styles);
    static void applyThemeToDiffViewStyles(const VLTheme& theme, VLDiffViewStyles& styles);

    // Red, green and blue plus the amount, held between 0 and 1 (QColor keeps no more); alpha kept.
    static QColor shiftedColor(const QColor& color, double amount);
    // Alpha plus the amount, held between 0 and 1.
    static QColor raisedAlphaColor(const QColor& color, double amount);
    // The theme's font at its size; a family this system lacks falls back on the fixed-pitch
    // font (VLFixedPitchFont), still at the theme's size.
    static QFont fontForTheme(const VLTheme& theme);
    static bool hasFontFamily(const QString& family);
};
