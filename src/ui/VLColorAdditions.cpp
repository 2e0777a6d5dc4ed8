#include "VLColorAdditions.h"

#include "VLViewStyles.h"

#include <QHash>
#include <QRegularExpression>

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
    return rgb.redF() < 0.5 && rgb.greenF() < 0.5 && rgb.blueF() < 0.5;
}

QColor VLColorWithHexString(const QString& hex, double alpha)
{
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9a-fA-F]{6})$"));
    const QRegularExpressionMatch match = pattern.match(hex);
    if (!match.hasMatch())
        return {};
    QColor color(QLatin1Char('#') + match.captured(1));
    color.setAlphaF(float(alpha));
    return color;
}

QColor VLNamedColor(const QString& name, const QColor& fallback)
{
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
