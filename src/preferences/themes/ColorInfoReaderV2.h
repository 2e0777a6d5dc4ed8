#pragma once

#include "VLColorInfo.h"

#include <QVariantMap>
#include <optional>

// The colours of version-3 theme files: a hex text and an opacity.
class ColorInfoReaderV2 {
public:
    // The hex text unchanged; none unless it is six hex digits and the alpha a finite number.
    static std::optional<VLColorInfo> colorInfoFromDictionary(const QVariantMap& dictionary);
};
