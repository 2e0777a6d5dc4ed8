/*
 * Turns four separate numbers of a theme dictionary into one colour with a hex text, or into none
 * when a number is missing or a component is out of range.
 */
#include "ColorInfoReaderV01.h"

#include "ThemeDictionaryKeys.h"

std::optional<VLColorInfo> ColorInfoReaderV01::colorInfoFromDictionary(const QVariantMap& dictionary)
{
    const auto number = [&](const char* key) {
        return ThemeDictionaryKeys::numberValue(dictionary.value(QString::fromLatin1(key)));
    };
    const std::optional<double> alpha = number("alphaComponentKey");
    const std::optional<double> red = number("redComponentKey");
    const std::optional<double> green = number("greenComponentKey");
    const std::optional<double> blue = number("blueComponentKey");
    if (!alpha || !red || !green || !blue)
        return std::nullopt;
    QString hex;
    for (const double component : {*red, *green, *blue}) {
        if (component < 0 || component > 1)
            return std::nullopt;
        // For example 0.5 gives 127.5, cut to 127 and written "7f"; 0.02 gives 5, which the zero
        // fill makes "05", so three components come to six digits.
        hex += QStringLiteral("%1").arg(int(component * 255), 2, 16, QLatin1Char('0'));
    }
    return VLColorInfo(VLColorInfo::CurrentVersion, *alpha, hex);
}
