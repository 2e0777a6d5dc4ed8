#pragma once

#include "VLSettingsItem.h"

// A committer identity: name, e-mail address and signing key.
class VLSettingsGitUserItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsGitUserCellView"); }

    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }
    const QString& userEmailAddress() const { return m_userEmailAddress; }
    void setUserEmailAddress(const QString& address) { m_userEmailAddress = address; }
    const QString& userGPGKey() const { return m_userGPGKey; }
    void setUserGPGKey(const QString& fingerprint) { m_userGPGKey = fingerprint; }
    // Pending(identity): the user profiles of the row's menu and their target come with profiles.

protected:
    double cellHeight() const override { return 56; }

private:
    QString m_userName;
    QString m_userEmailAddress;
    QString m_userGPGKey;
};
