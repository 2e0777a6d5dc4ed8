#pragma once

#include "VLSettingsItem.h"

// The heading of a section of rows.
class VLSettingsGroupItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsGroupCellView"); }

protected:
    double cellHeight() const override { return 55; }
};
