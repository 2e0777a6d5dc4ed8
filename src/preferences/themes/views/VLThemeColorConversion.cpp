/*
 * Converts between paint colours and stored records, which keep the colour as hex text and its
 * alpha as a separate number.
 */
#include "VLThemeColorConversion.h"

#include "VLColorAdditions.h"

#include <algorithm>

VLColorInfo VLThemeColorConversion::colorInfo(const QColor& color)
{
    return VLColorInfo(VLColorInfo::CurrentVersion, color.alphaF(), hexString(color));
}

QColor VLThemeColorConversion::colorWithColorInfo(const VLColorInfo& colorInfo)
{
    // An alpha of 1.5 becomes 1.
    return VLColorWithHexString(colorInfo.hexValue(), std::clamp(colorInfo.alpha(), 0.0, 1.0));
}

QString VLThemeColorConversion::hexString(const QColor& color)
{
    // Half-transparent red gives "#FF0000".
    return color.toRgb().name(QColor::HexRgb).toUpper();
}
