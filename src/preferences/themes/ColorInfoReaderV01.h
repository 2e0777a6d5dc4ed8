#pragma once

#include "VLColorInfo.h"

#include <QVariantMap>
#include <optional>

// The colours of version-1 and version-2 theme files: red, green and blue between 0 and 1.
class ColorInfoReaderV01 {
public:
    // Each component times 255, cut toward zero, as lower-case hex without '#'; none unless all
    // four numbers are there, finite, and the components within 0 to 1.
    static std::optional<VLColorInfo> colorInfoFromDictionary(const QVariantMap& dictionary);
};
