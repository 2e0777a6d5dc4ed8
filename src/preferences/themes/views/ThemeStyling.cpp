/*
 * A theme's font and four colours are spread over the style tables of the file-text, diff and
 * blame views. Each apply method first settles the theme's colours through colorOf(), which falls
 * back on what the table already holds, and then derives line numbers, borders and bands from them
 * with shiftedColor() and raisedAlphaColor(). The derived values read fields set a few lines
 * earlier, so the order of the assignments matters. The steps take their sign from
 * VLIsDarkColor(), so one rule serves both light and dark themes.
 */
#include "ThemeStyling.h"

#include "VLBlameViewStyles.h"
#include "VLBlobTextViewStyles.h"
#include "VLColorAdditions.h"
#include "VLDiffViewStyles.h"
#include "VLFixedPitchFont.h"
#include "VLTheme.h"
#include "VLThemeColorConversion.h"

#include <QFontDatabase>
#include <algorithm>

namespace {

// A record whose text yields no colour leaves the style's own colour in place.
QColor colorOf(const VLColorInfo& info, const QColor& fallback)
{
    const QColor color = VLThemeColorConversion::colorWithColorInfo(info);
    return color.isValid() ? color : fallback;
}

// The sign moves a colour away from its own end of the scale: a dark one gets lighter, a light one
// darker. Black text thus gives line numbers at 0.2, white text at 0.8.
double brightnessStep(const QColor& color)
{
    return VLIsDarkColor(color) ? 0.2 : -0.2;
}

// Half the step above, for shades that should stay close to the ground they are drawn on.
double smallStep(const QColor& color)
{
    return VLIsDarkColor(color) ? 0.1 : -0.1;
}

} // namespace

bool ThemeStyling::hasFontFamily(const QString& family)
{
    // An empty name is turned away before the font database is asked.
    return !family.isEmpty() && QFontDatabase::hasFamily(family);
}

QFont ThemeStyling::fontForTheme(const VLTheme& theme)
{
    QFont font = hasFontFamily(theme.fontName()) ? QFont(theme.fontName()) : VLFixedPitchFont::font();
    // The hint asks for a monospaced substitute should the family not be matched.
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(theme.fontSize());
    return font;
}

QColor ThemeStyling::shiftedColor(const QColor& color, double amount)
{
    // The colour may be held in another model such as HSV; the components are read from its RGB
    // form.
    const QColor rgb = color.toRgb();
    // Each component is clamped by itself, so the hue can change at the ends: 0.9, 0.5, 0.1 plus
    // 0.2 gives 1.0, 0.7, 0.3.
    const auto shift = [amount](float component) { return float(std::clamp(component + amount, 0.0, 1.0)); };
    return QColor::fromRgbF(shift(rgb.redF()), shift(rgb.greenF()), shift(rgb.blueF()), rgb.alphaF());
}

QColor ThemeStyling::raisedAlphaColor(const QColor& color, double amount)
{
    const QColor rgb = color.toRgb();
    return QColor::fromRgbF(rgb.redF(), rgb.greenF(), rgb.blueF(),
                            float(std::clamp(rgb.alphaF() + amount, 0.0, 1.0)));
}

void ThemeStyling::applyThemeToBlobTextViewStyles(const VLTheme& theme, VLBlobTextViewStyles& styles)
{
    const QFont font = fontForTheme(theme);
    styles.font = font;
    styles.textColor = colorOf(theme.textColor(), styles.textColor);
    styles.backgroundColor = colorOf(theme.backgroundColor(), styles.backgroundColor);
    styles.lineNumberFont = font;
    // Copied from the field set above, so the line numbers share the text's ground even when the
    // theme's colour was not usable.
    styles.lineNumberBackgroundColor = styles.backgroundColor;
    styles.lineNumberTextColor = shiftedColor(styles.textColor, brightnessStep(styles.textColor));
}

void ThemeStyling::applyThemeToDiffViewStyles(const VLTheme& theme, VLDiffViewStyles& styles)
{
    // The fallbacks are read here, before the fields they come from are overwritten below.
    const QColor text = colorOf(theme.textColor(), styles.defaultTextColor);
    const QColor added = colorOf(theme.addedColor(), styles.contentAddedLineBackgroundColor);
    const QColor deleted = colorOf(theme.deletedColor(), styles.contentDeletedLineBackgroundColor);
    styles.defaultFont = fontForTheme(theme);
    // The file headers sit on the theme's background too.
    styles.defaultTextColor = styles.contentTextColor = styles.lightContentTextColor =
        styles.headerTextColor = text;
    styles.backgroundColor = colorOf(theme.backgroundColor(), styles.backgroundColor);
    // Transparent, so that the one background colour set above shows through both the text and the
    // line numbers.
    styles.contentBackgroundColor = Qt::transparent;
    styles.lineNumberColumnBackgroundColor = Qt::transparent;
    styles.contentAddedLineBackgroundColor = added;
    styles.contentDeletedLineBackgroundColor = deleted;
    // Deleted lines read the same as added ones when selected.
    styles.selectedContentAddedLineTextColor = styles.selectedContentDeletedLineTextColor =
        VLIsDarkColor(text) ? QColor(Qt::black) : QColor(Qt::white);
    styles.lineNumberColumnTextColor = shiftedColor(text, brightnessStep(text));
    // Needs backgroundColor already set. A white ground gives a border at 0.9, a black one at 0.1.
    styles.lineNumberColumnBorderColor =
        shiftedColor(styles.backgroundColor, smallStep(styles.backgroundColor));
    // The chunk headers' band is a shade off the theme's ground, as a light palette's alternate
    // base is off white; the palette's own would be a light band in a dark theme.
    styles.chunkHeaderBackgroundColor =
        shiftedColor(styles.backgroundColor, smallStep(styles.backgroundColor) / 2);
    styles.chunkHeaderTextColor = styles.lineNumberColumnTextColor;
    // The border is the line's own colour made more solid: alpha 0.5 becomes 0.75, and anything
    // from 0.75 up becomes 1.
    styles.contentAddedLineBorderColor = raisedAlphaColor(added, 0.25);
    styles.contentDeletedLineBorderColor = raisedAlphaColor(deleted, 0.25);
    // Called last, when the font and colours above are in place.
    styles.computeDefaultParagraphStyle();
}

void ThemeStyling::applyThemeToBlameViewStyles(const VLTheme& theme, VLBlameViewStyles& styles)
{
    const QFont font = fontForTheme(theme);
    const QColor background = colorOf(theme.backgroundColor(), styles.blobBackgroundColor);
    const QColor text = colorOf(theme.textColor(), styles.blobTextColor);
    styles.lineNumberFont = font;
    styles.lineNumberTextColor = text;
    styles.blobTextFont = font;
    styles.blobTextColor = text;
    styles.blobAnnotationBackgroundColor = background;
    styles.blobBackgroundColor = background;
    styles.lineNumberBackgroundColor = background;
    styles.annotationTextColor = styles.blobTextColor;
    // Built before the line-number attributes, which take these as an argument.
    styles.blobTextAttributes = VLBlameViewStyles::makeBlobTextAttributesWithFont(font, styles.blobTextColor);
    styles.lineNumberTextAttributes = VLBlameViewStyles::makeLineNumberTextAttributesWithFont(
        font, shiftedColor(text, brightnessStep(styles.blobTextColor)), styles.blobTextAttributes);
    styles.annotationSecondaryTextColor = shiftedColor(text, brightnessStep(background));
    // The annotation's ground is 0.1 off the background and the border 0.2, so the border stays
    // visible against both: on white they are 0.9 and 0.8.
    styles.annotationBackgroundColor = shiftedColor(background, smallStep(background));
    styles.borderColor = shiftedColor(background, brightnessStep(background));
    styles.lineNumberAnnotationBorderColor = styles.lineNumberAnnotationBorderHighlightColor =
        styles.blobAnnotationBorderColor = styles.borderColor;
    // Group bands use the border's colour, so borderColor has to be set first.
    styles.blameAnnotationGroupBackgroundColor = styles.borderColor;
}
