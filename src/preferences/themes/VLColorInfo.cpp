/*
 * Holds a colour's version, opacity and hex text, and converts them to and from the dictionary
 * stored in theme files.
 */
#include "VLColorInfo.h"

#include "KDStringAdditions.h"
#include "ThemeDictionaryKeys.h"

#include <cmath>

// Nothing is checked here; fromDictionary() does its checks before it calls this.
VLColorInfo::VLColorInfo(qint64 version, double alpha, QString hexValue)
    : m_version(version)
    , m_alpha(alpha)
    , m_hexValue(std::move(hexValue))
{
}

bool VLColorInfo::operator==(const VLColorInfo& other) const
{
    // The text is not normalized: "ff0000", "FF0000" and "#ff0000" are three different values
    // here.
    return m_alpha == other.m_alpha && m_hexValue == other.m_hexValue;
}

QVariantMap VLColorInfo::dictionaryRepresentation() const
{
    using Key = ColorInfoDictionaryKeys::Key;
    return {{ColorInfoDictionaryKeys::text(Key::Version), m_version},
            {ColorInfoDictionaryKeys::text(Key::Alpha), m_alpha},
            {ColorInfoDictionaryKeys::text(Key::HexValue), m_hexValue}};
}

std::optional<VLColorInfo> VLColorInfo::fromDictionary(const QVariantMap& dictionary)
{
    using Key = ColorInfoDictionaryKeys::Key;
    const std::optional<qint64> version =
        ThemeDictionaryKeys::integerValue(dictionary.value(ColorInfoDictionaryKeys::text(Key::Version)));
    const std::optional<double> alpha =
        ThemeDictionaryKeys::numberValue(dictionary.value(ColorInfoDictionaryKeys::text(Key::Alpha)));
    const QVariant hex = dictionary.value(ColorInfoDictionaryKeys::text(Key::HexValue));
    // Versions above 3 are accepted and kept, so a colour read with version 4 is also written back
    // with 4. One unfit member refuses the whole colour; no default takes its place.
    if (!version || *version < CurrentVersion || !alpha || hex.typeId() != QMetaType::QString ||
        !isHexColorText(hex.toString()))
        return std::nullopt;
    return VLColorInfo(*version, *alpha, hex.toString());
}

bool VLColorInfo::isHexColorText(const QString& text)
{
    return KDIsHexColorText(text);
}
