#pragma once

#include "VLSettingsItem.h"

// A committer identity: name and e-mail address.
class VLSettingsGitUserItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsGitUserCellView"); }

    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }
    const QString& userEmailAddress() const { return m_userEmailAddress; }
    void setUserEmailAddress(const QString& address) { m_userEmailAddress = address; }
    // Pending(identity): the user profiles of the row's menu and their target come with profiles.

private:
    QString m_userName;
    QString m_userEmailAddress;
};
