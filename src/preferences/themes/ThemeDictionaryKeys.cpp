/*
 * Maps key enumerators to the member names used in theme files, and reads numbers from parsed JSON
 * without the lenient conversions of QVariant.
 */
#include "ThemeDictionaryKeys.h"

#include <array>
#include <cmath>

namespace {

// In the order of the Key enumerators, which text() uses as indexes: FontSize is 4 and gives
// "fontSize". A new key needs its place in both lists.
constexpr std::array themeKeys{"version",      "identifier",      "name",
                               "fontName",     "fontSize",        "addedColor",
                               "deletedColor", "backgroundColor", "textColor"};
constexpr std::array colorInfoKeys{"version", "alpha", "hexValue"};

} // namespace

QString ThemeDictionaryKeys::text(Key key)
{
    return QString::fromLatin1(themeKeys[std::size_t(key)]);
}

std::optional<qint64> ThemeDictionaryKeys::integerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    case QMetaType::Double: {
        // The checks come before the cast, which is undefined for a double outside the range of
        // qint64. 12.0 gives 12; 12.5 gives none.
        const double number = value.toDouble();
        // JSON has one number type; 2^53 keeps every whole double exact.
        if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 9007199254740992.0)
            return std::nullopt;
        return qint64(number);
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> ThemeDictionaryKeys::numberValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return number;
    }
    // A string such as "12" or a boolean ends here, though QVariant itself would convert it.
    default:
        return std::nullopt;
    }
}

QString ColorInfoDictionaryKeys::text(Key key)
{
    return QString::fromLatin1(colorInfoKeys[std::size_t(key)]);
}
