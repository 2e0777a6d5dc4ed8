#pragma once

#include "VLSettingsItem.h"

// The heading of a section of rows.
class VLSettingsGroupItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsGroupCellView"); }
    double viewHeight() const override { return 55; }
};
