/*
 * Adds one string to the inherited title and names, through type(), the cell class that is to show
 * both.
 */
#pragma once

#include "VLSettingsItem.h"

// A titled text value.
class VLSettingsTextValueItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsTextValueCellView"); }

    const QString& stringValue() const { return m_stringValue; }
    void setStringValue(const QString& value) { m_stringValue = value; }

private:
    QString m_stringValue;
};
