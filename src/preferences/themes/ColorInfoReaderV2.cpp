/*
 * Builds a colour from an opacity and a hex text that both pass on as they were read.
 */
#include "ColorInfoReaderV2.h"

#include "ThemeDictionaryKeys.h"

std::optional<VLColorInfo> ColorInfoReaderV2::colorInfoFromDictionary(const QVariantMap& dictionary)
{
    const std::optional<double> alpha =
        ThemeDictionaryKeys::numberValue(dictionary.value(QStringLiteral("alphaComponentKey")));
    const QVariant hex = dictionary.value(QStringLiteral("hexColorStringKey"));
    // The type is tested first because toString() would also turn a number such as 112233 into six
    // digits.
    if (!alpha || hex.typeId() != QMetaType::QString || !VLColorInfo::isHexColorText(hex.toString()))
        return std::nullopt;
    return VLColorInfo(VLColorInfo::CurrentVersion, *alpha, hex.toString());
}
