#pragma once

#include "VLColorInfo.h"

#include <QColor>

// Colour records and colours: what the user picks becomes a record, a record becomes what views
// paint with.
class VLThemeColorConversion {
public:
    // Version 3, "#RRGGBB" and the colour's alpha.
    static VLColorInfo colorInfo(const QColor& color);
    // The record's colour, its alpha held between 0 and 1; invalid when the hex text is not one.
    static QColor colorWithColorInfo(const VLColorInfo& colorInfo);
    // "#RRGGBB" of the colour, alpha left out.
    static QString hexString(const QColor& color);
};
