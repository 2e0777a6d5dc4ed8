/*
 * Checks how a theme's colours and font become the figures of the diff, blame and file text
 * styles. A style loads its own values first, then ThemeStyling lays the theme over them, and the
 * result is compared channel by channel. One test takes a light and a dark theme through fixed
 * figures. The other gives a theme a font name that cannot be found and measures the fallback
 * against what VLFixedPitchFont finds on the machine, so it holds whatever fonts are installed.
 */
#include "ModelFixture.h"
#include "ThemeStyling.h"
#include "VLBlameViewStyles.h"
#include "VLBlobTextViewStyles.h"
#include "VLDiffViewStyles.h"
#include "VLFixedPitchFont.h"
#include "VLGeneralViewStyles.h"
#include "VLTheme.h"
#include "VLViewStyles.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>

namespace {

struct Components {
    double red, green, blue, alpha;
};

// The colour is brought to RGB first, since a QColor may be held in another model, such as HSV.
// The tolerance of 0.003 is less than one 8-bit step (1/255, about 0.0039), so a channel that is a
// whole step out fails.
void expectColor(const QColor& color, Components expected, const char* what)
{
    const QColor rgb = color.toRgb();
    EXPECT_NEAR(rgb.redF(), expected.red, 0.003) << what;
    EXPECT_NEAR(rgb.greenF(), expected.green, 0.003) << what;
    EXPECT_NEAR(rgb.blueF(), expected.blue, 0.003) << what;
    EXPECT_NEAR(rgb.alphaF(), expected.alpha, 0.003) << what;
}

using ThemeStylingTest = ModelFixture;

} // namespace

TEST_F(ThemeStylingTest, theDiffBlameAndFileTextFiguresOfALightAndADarkTheme)
{
    // The dark theme's ground is #1d1e1e: red is about 0.114, green and blue about 0.118. Its line
    // number border, 0.1 lighter, is therefore about 0.214 in red.
    const double bg = 0x1D / 255.0, bgGreen = 0x1E / 255.0;
    struct Case {
        const char* what;
        VLThemePtr theme;
        Components lineNumberText;
        Components selectedAddedText;
        Components lineNumberBorder;
        Components blameSecondaryText;
        Components blameBorder;
        Components blobLineNumberText;
    };
    const Case cases[] = {
        // Black is dark: +0.2; white is light: the border -0.1, blame's border -0.2.
        {"Default",
         VLTheme::makeDefaultLightTheme("Default"),
         {0.2, 0.2, 0.2, 0.85},
         {0, 0, 0, 1},
         {0.9, 0.9, 0.9, 1},
         {0, 0, 0, 0.85},
         {0.8, 0.8, 0.8, 1},
         {0.2, 0.2, 0.2, 0.85}},
        // White text on a dark ground: 1.2 is held at 1 (QColor keeps no more).
        {"Default (Dark)",
         VLTheme::makeDefaultDarkTheme("Default (Dark)"),
         {0.8, 0.8, 0.8, 0.85},
         {1, 1, 1, 1},
         {bg + 0.1, bgGreen + 0.1, bgGreen + 0.1, 1},
         {1, 1, 1, 0.85},
         {bg + 0.2, bgGreen + 0.2, bgGreen + 0.2, 1},
         {0.8, 0.8, 0.8, 0.85}},
    };
    for (const Case& c : cases) {
        VLDiffViewStyles diff;
        diff.loadViewStyles();
        ThemeStyling::applyThemeToDiffViewStyles(*c.theme, diff);
        expectColor(diff.lineNumberColumnTextColor, c.lineNumberText, c.what);
        expectColor(diff.selectedContentAddedLineTextColor, c.selectedAddedText, c.what);
        expectColor(diff.lineNumberColumnBorderColor, c.lineNumberBorder, c.what);
        // The added border and the deleted background come out the same in both themes, so their
        // figures stand here and not in the table of cases.
        expectColor(diff.contentAddedLineBorderColor, {0x62 / 255.0, 0xDA / 255.0, 0x38 / 255.0, 0.4},
                    c.what);
        expectColor(diff.contentDeletedLineBackgroundColor, {1, 0x3A / 255.0, 0x2F / 255.0, 0.15}, c.what);
        EXPECT_EQ(diff.contentBackgroundColor.alpha(), 0) << c.what;

        VLBlameViewStyles blame;
        blame.loadViewStyles();
        ThemeStyling::applyThemeToBlameViewStyles(*c.theme, blame);
        expectColor(blame.annotationSecondaryTextColor, c.blameSecondaryText, c.what);
        expectColor(blame.borderColor, c.blameBorder, c.what);
        // Blame has one border figure for three fields, so these two are compared exactly with the
        // field already checked.
        EXPECT_EQ(blame.blameAnnotationGroupBackgroundColor, blame.borderColor) << c.what;
        EXPECT_EQ(blame.blobAnnotationBorderColor, blame.borderColor) << c.what;

        VLBlobTextViewStyles blob;
        blob.loadViewStyles();
        ThemeStyling::applyThemeToBlobTextViewStyles(*c.theme, blob);
        expectColor(blob.lineNumberTextColor, c.blobLineNumberText, c.what);
        EXPECT_EQ(blob.lineNumberBackgroundColor, blob.backgroundColor) << c.what;

        // Applying twice changes nothing further.
        const QColor border = diff.lineNumberColumnBorderColor;
        // In the light case the border is 0.9. If the shift started from the style's present value
        // and not from the theme's colour, this second pass would give 0.8.
        ThemeStyling::applyThemeToDiffViewStyles(*c.theme, diff);
        EXPECT_EQ(diff.lineNumberColumnBorderColor, border) << c.what;
    }
    // 0.9 + 0.25 would be 1.15; the three colour channels must come through unchanged.
    expectColor(ThemeStyling::raisedAlphaColor(QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.9f), 0.25),
                {0.1, 0.2, 0.3, 1}, "raised alpha is held at 1");
    expectColor(ThemeStyling::shiftedColor(Qt::black, -0.2), {0, 0, 0, 1}, "black shifted down stays black");
}

// Whatever fonts this machine has: when any lines up in columns, the fixed-pitch fonts do.
TEST_F(ThemeStylingTest, anUnknownFontFallsBackOnAFontThatLinesUpInColumnsAtTheThemesSize)
{
    const VLThemePtr theme = VLTheme::makeMonokaiTheme();
    theme->setFontName("No Such Font Anywhere");
    theme->setFontSize(15);
    VLDiffViewStyles diff;
    diff.loadViewStyles();
    ThemeStyling::applyThemeToDiffViewStyles(*theme, diff);
    EXPECT_EQ(diff.defaultFont.pointSizeF(), 15.0);

    const QFont platformFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QStringList families = QFontDatabase::families();
    // Tries each installed family in the platform font, so that the loop below knows which outcome
    // to expect: a font that lines up, or the platform's own family when there is none.
    const bool anyLinesUp = VLFixedPitchFont::isFixedPitch(platformFont) ||
                            std::any_of(families.begin(), families.end(), [&](const QString& family) {
                                QFont font = platformFont;
                                font.setFamily(family);
                                return VLFixedPitchFont::isFixedPitch(font);
                            });
    VLDiffViewStyles loaded;
    loaded.loadViewStyles();
    // The styles as loaded and the two general fonts are held to the same rule as the themed font,
    // so a fallback missing from one of these places shows up.
    const QFont fonts[] = {diff.defaultFont, loaded.defaultFont, VLViewStyles::general().fixedPitchFont(),
                           VLViewStyles::general().fixedPitchSmallFont()};
    for (const QFont& font : fonts) {
        const std::string what = font.toString().toStdString();
        if (anyLinesUp)
            EXPECT_TRUE(VLFixedPitchFont::isFixedPitch(font)) << what;
        else
            EXPECT_EQ(QFontInfo(font).family(), QFontInfo(platformFont).family()) << what;
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(VLFixedPitchFont::font()).family()) << what;
    }

    // A colour record that yields no colour leaves the style's own.
    const QColor before = diff.backgroundColor;
    // The colour to be kept is the one the theme gave in the earlier pass, since the style has not
    // been loaded again in between.
    theme->setBackgroundColor(VLColorInfo(3, 1.0, "nonsense"));
    ThemeStyling::applyThemeToDiffViewStyles(*theme, diff);
    EXPECT_EQ(diff.backgroundColor, before);
}
