/*
 * Carries a text fixed at construction, hands the base class an empty title, and names a row view
 * of its own besides its cell.
 */
#pragma once

#include "VLSettingsItem.h"

// A warning across the table, without a title.
class VLSettingsWarningItem : public VLSettingsItem {
public:
    explicit VLSettingsWarningItem(const QString& text) : VLSettingsItem(QString()), m_text(text) {}
    QString type() const override { return QStringLiteral("VLSettingsWarningCellView"); }
    QString rowViewIdentifier() const override { return QStringLiteral("VLSettingsWarningRowView"); }

    const QString& text() const { return m_text; }

private:
    QString m_text;
};
