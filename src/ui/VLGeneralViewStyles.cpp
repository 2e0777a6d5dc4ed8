/*
 * Derives the shared fonts and colours from the application's font and palette, and adds fixed
 * accent colours for states and badges. loadViewStyles fills the fields in dependency order, since
 * later ones copy or fade earlier ones. The fixed-pitch fonts are built on request and take their
 * sizes from the loaded default fonts, so they need loadViewStyles to have run.
 */
#include "VLGeneralViewStyles.h"

#include "VLColorAdditions.h"
#include "VLFixedPitchFont.h"
#include "VLLazyStandardIconEngine.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

QFont VLGeneralViewStyles::fixedPitchFont() const
{
    // The chosen font is shared and kept for the whole run; only this copy gets the size.
    QFont font = VLFixedPitchFont::font();
    font.setPointSizeF(defaultFont.pointSizeF());
    return font;
}

QFont VLGeneralViewStyles::fixedPitchSmallFont() const
{
    QFont font = VLFixedPitchFont::font();
    font.setPointSizeF(defaultSmallFont.pointSizeF());
    return font;
}

void VLGeneralViewStyles::loadViewStyles()
{
    // The palette and font are read once per load, so a change of either shows here only after
    // another load.
    const QPalette palette = QApplication::palette();
    defaultFont = QApplication::font();
    defaultSmallFont = defaultFont;
    // Keeps the ratio of 11 to 13 at any base size: 13 points give 11, and 10 points give about
    // 8.5.
    defaultSmallFont.setPointSizeF(defaultFont.pointSizeF() * 11.0 / 13.0);

    // Secondary texts and lines are the text colour at lower opacity, so they follow any palette.
    textColor = palette.color(QPalette::Active, QPalette::WindowText);
    secondaryTextColor = VLColorWithAlpha(textColor, 0.55);
    // The faintest text still reads: the palette's own colour for it, where a quarter of the text
    // colour gave 1.6 : 1.
    tertiaryTextColor = palette.color(QPalette::Active, QPalette::PlaceholderText);
    headerTextColor = textColor;
    secondaryHeaderTextColor = secondaryTextColor;
    linkColor = palette.color(QPalette::Active, QPalette::Link);
    // Of the three line colours the grid is the faintest at 0.08, then the separator at 0.1, and
    // the border is the strongest at 0.15.
    separatorColor = VLColorWithAlpha(textColor, 0.1);
    gridColor = VLColorWithAlpha(textColor, 0.08);
    borderColor = VLColorWithAlpha(textColor, 0.15);

    backgroundColor = VLNamedColor("general_background_color", VLColorWithHexString("fafafa"));
    contentBackgroundColor = palette.color(QPalette::Active, QPalette::Base);
    secondaryContentBackgroundColor = palette.color(QPalette::Active, QPalette::Window);
    textBackgroundColor = contentBackgroundColor;
    headerBackgroundColor = palette.color(QPalette::Active, QPalette::Window);
    alternateRowBackgroundColor =
        VLNamedColor("general_alternate_row_background_color", VLColorWithHexString("fafafa"));
    selectedContentBackgroundColor = palette.color(QPalette::Active, QPalette::Highlight);
    selectedTextColor = palette.color(QPalette::Active, QPalette::HighlightedText);

    // These colours do not come from the palette. Each is stored as a plain colour, so it stays as
    // chosen until the next load.
    successTintColor = VLAppearanceColor("28a745", "32c356");
    warningTintColor = VLAppearanceColor("f0a30a", "ffb340");
    warningTextColor = VLAppearanceColor("8a5a00", "ffd27a");
    warningBackgroundColor = VLAppearanceColor("fff6d9", "4a3b10");
    // Read when first drawn: the style looks it up in the icon theme and decodes every size.
    warningImage = VLLazyStandardIconEngine::icon(QStyle::SP_MessageBoxWarning);
    gpgSignatureBadColor = VLAppearanceColor("d0021b", "ff6b6b");
    gpgSignatureWarningColor = VLAppearanceColor("f5a623", "ffc15e");

    greenBadgeBackgroundColor = VLNamedColor("green_badge_background_color", VLColorWithHexString("71ca56"));
    redBadgeBackgroundColor = VLAppearanceColor("fdd7d7", "6b2a2a");
    redBadgeBorderColor = VLAppearanceColor("f5a3a3", "8f3a3a");
    grayBadgeBackgroundColor = VLAppearanceColor("e6e6e6", "3a3a3c");
    grayBadgeBorderColor = VLAppearanceColor("c8c8c8", "545456");
    yellowBadgeBackgroundColor = VLAppearanceColor("fcefc0", "5c4b12");
    yellowBadgeBorderColor = VLAppearanceColor("ecd27a", "80681a");
    selectedBadgeBackgroundColor = VLColorWithAlpha(Qt::white, 0.9);

    // Copies of values set above; moved ahead of them, they would take the values from before this
    // load.
    commitInformationFont = defaultSmallFont;
    commitInformationTitleColor = secondaryTextColor;
    commitInformationValueColor = textColor;
}
