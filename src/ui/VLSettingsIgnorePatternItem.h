#pragma once

#include "VLSettingsItem.h"

// One pattern of an ignore or exclude file, in the fixed-pitch pattern font.
class VLSettingsIgnorePatternItem : public VLSettingsItem {
public:
    explicit VLSettingsIgnorePatternItem(const QString& ignorePattern)
        : VLSettingsItem(QString())
        , m_ignorePattern(ignorePattern)
    {
    }
    QString type() const override { return QStringLiteral("VLSettingsIgnorePatternCellView"); }

    const QString& ignorePattern() const { return m_ignorePattern; }

private:
    QString m_ignorePattern;
};
