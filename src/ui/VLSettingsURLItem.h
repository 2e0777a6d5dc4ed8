/*
 * Pairs a URL with the text that stands for it; the two are set separately, so a change of one
 * leaves the other as it was.
 */
#pragma once

#include "VLSettingsItem.h"

#include <QUrl>

// A titled location: a display name for a URL.
class VLSettingsURLItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsURLCellView"); }

    const QString& displayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    const QUrl& url() const { return m_url; }
    void setUrl(const QUrl& url) { m_url = url; }

private:
    QString m_displayName;
    QUrl m_url;
};
