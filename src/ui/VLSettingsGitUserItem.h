#pragma once

#include "VLSettingsItem.h"

#include <functional>
#include <memory>

class QMenu;
class QWidget;
class VLGitRepository;

// A committer identity: name, e-mail address and signing key, with an avatar whose menu offers the
// user profiles for that identity.
class VLSettingsGitUserItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsGitUserCellView"); }
    double viewHeight() const override { return 56; }

    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }
    const QString& userEmailAddress() const { return m_userEmailAddress; }
    void setUserEmailAddress(const QString& address) { m_userEmailAddress = address; }
    const QString& userGPGKey() const { return m_userGPGKey; }
    void setUserGPGKey(const QString& fingerprint) { m_userGPGKey = fingerprint; }
    // The repository whose identity the row shows; a profile chosen from the menu is activated
    // there.
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setRepository(std::shared_ptr<VLGitRepository> repository) { m_repository = std::move(repository); }

    // Fills the avatar's menu each time it opens, so that it never lists stale profiles. The
    // identity area installs it at start, which lets rows of areas below it offer the profiles;
    // without one the avatar has no menu.
    using UserProfilesMenuProvider =
        std::function<void(QMenu& menu, const VLSettingsGitUserItem& item, QWidget* window)>;
    static void setUserProfilesMenuProvider(UserProfilesMenuProvider provider);
    static const UserProfilesMenuProvider& userProfilesMenuProvider();

private:
    QString m_userName;
    QString m_userEmailAddress;
    QString m_userGPGKey;
    std::shared_ptr<VLGitRepository> m_repository;
};
