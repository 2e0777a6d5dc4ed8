#pragma once

#include "VLSettingsItem.h"

// One tracked-file pattern of Git LFS and the attributes file it was read from.
class VLSettingsGitLFSTrackingEntryItem : public VLSettingsItem {
public:
    VLSettingsGitLFSTrackingEntryItem(const QString& pattern, const QString& fileName)
        : VLSettingsItem(QString())
        , m_pattern(pattern)
        , m_fileName(fileName)
    {
    }
    QString type() const override { return QStringLiteral("VLSettingsGitLFSTrackingEntryCellView"); }

    const QString& pattern() const { return m_pattern; }
    const QString& fileName() const { return m_fileName; }

private:
    QString m_pattern;
    QString m_fileName;
};
