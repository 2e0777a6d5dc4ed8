/*
 * Resolves asset names, light and dark pairs and hex texts to colours, and measures how well text
 * stands out on a background. Lookups by name or pair pick the variant for the appearance at the
 * moment of the call and parse it through VLColorWithHexString, so a colour a caller keeps does
 * not follow a later switch. The contrast functions rest on one luminance and one ratio helper.
 */
#include "VLColorAdditions.h"

#include "KDStringAdditions.h"
#include "VLViewStyles.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

struct NamedColor {
    const char* light;
    const char* dark;
};

// The application's colour assets: a light and a dark variant per name.
const QHash<QString, NamedColor>& namedColors()
{
    static const QHash<QString, NamedColor> colors = {
        {"general_background_color", {"fafafa", "1e1e1e"}},
        {"general_alternate_row_background_color", {"fafafa", "262626"}},
        {"green_badge_background_color", {"71ca56", "4f9e3a"}},
        {"general_sidebar_badge_bg_color", {"8e8e93", "5a5a5e"}},
    };
    return colors;
}

} // namespace

bool VLIsDarkColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    // One bright channel is enough to fail: pure blue (0000ff) is not dark, as its blue is 1.0.
    return rgb.redF() < 0.5 && rgb.greenF() < 0.5 && rgb.blueF() < 0.5;
}

QColor VLColorWithHexString(const QString& hex, double alpha)
{
    if (!KDIsHexColorText(hex))
        return {};
    QColor color(hex.startsWith(u'#') ? hex : QLatin1Char('#') + hex);
    color.setAlphaF(float(alpha));
    return color;
}

QColor VLNamedColor(const QString& name, const QColor& fallback)
{
    // Each call of namedColors() returns the same static table, so the iterator may be compared
    // with that table's end.
    const auto it = namedColors().constFind(name);
    if (it == namedColors().cend())
        return fallback;
    return VLColorWithHexString(QString::fromLatin1(VLViewStyles::isDarkAppearance() ? it->dark : it->light));
}

QColor VLAppearanceColor(const char* lightHex, const char* darkHex)
{
    return VLColorWithHexString(QString::fromLatin1(VLViewStyles::isDarkAppearance() ? darkHex : lightHex));
}

QColor VLColorWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

namespace {

double relativeLuminance(const QColor& color)
{
    // Undoes the sRGB gamma, with a straight line near black: a channel of 0.5 gives about 0.214.
    const auto channel = [](float value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor& one, const QColor& other)
{
    const double first = relativeLuminance(one);
    const double second = relativeLuminance(other);
    // The larger luminance goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace

double VLTextContrast(const QColor& color, const QColor& background)
{
    const QColor text = color.toRgb();
    const QColor ground = background.toRgb();
    const float alpha = text.alphaF();
    // Half-transparent black over white becomes mid grey, for a ratio of about 4 instead of 21.
    const auto over = [alpha](float top, float bottom) { return top * alpha + bottom * (1 - alpha); };
    return contrastRatio(QColor::fromRgbF(over(text.redF(), ground.redF()), over(text.greenF(), ground.greenF()),
                                          over(text.blueF(), ground.blueF())),
                         ground);
}

// A colour already at 3 or more comes back unchanged. Alpha plays no part in the ratio used here,
// unlike in VLTextContrast.
QColor VLReadableTextColor(QColor color, const QColor& background)
{
    const bool onDark = VLIsDarkColor(background);
    // Ten steps reach black or white from any colour, which stands out on either background.
    for (int step = 0; step < 10 && contrastRatio(color, background) < 3; ++step)
        color = onDark ? color.lighter(120) : color.darker(120);
    return color;
}
