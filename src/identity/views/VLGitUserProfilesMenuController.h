#pragma once

#include "VLGitUserProfileDescription.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QMenu;
class QWidget;
class VLGitRepository;
class VLGitUserProfile;

// Fills a menu with the user profiles for an identity: one entry per profile (the active one
// checked), the identity itself when no profile is active, "Add User Profile “…”…" for it (off
// while a profile has its name and e-mail) and "Manage User Profiles…". The handlers get the
// chosen profile or the identity. Main thread only.
class VLGitUserProfilesMenuController {
public:
    std::function<void(const std::shared_ptr<VLGitUserProfile>& profile)> didChooseProfile;
    std::function<void(const VLGitUserProfileDescription& description)> didChooseAddProfile;
    std::function<void()> didChooseManageProfiles;

    void setMenu(QMenu* menu) { m_menu = menu; }
    QMenu* menu() const { return m_menu; }
    void setUserProfiles(const QList<std::shared_ptr<VLGitUserProfile>>& profiles) { m_profiles = profiles; }
    void setUserProfileDescription(const VLGitUserProfileDescription& description)
    {
        m_description = description;
    }
    void setActiveProfile(const std::shared_ptr<VLGitUserProfile>& profile) { m_activeProfile = profile; }
    void reload();

    // The menu of an identity shown elsewhere (a settings row): its profiles, the last that
    // matches it checked; a chosen profile is activated for the repository (none: globally), the
    // add entry opens the add-profile sheet with the identity, Manage shows the profiles' pane.
    // The menu keeps the controller that filled it.
    static void fillMenuForIdentity(QMenu& menu, const VLGitUserProfileDescription& identity,
                                    const std::shared_ptr<VLGitRepository>& repository, QWidget* window);

    // A profile with the identity's name and e-mail exists, whatever its key.
    static bool hasProfileWithNameAndEmail(const QList<std::shared_ptr<VLGitUserProfile>>& profiles,
                                           const QString& name, const QString& email);

private:
    QPointer<QMenu> m_menu;
    QList<std::shared_ptr<VLGitUserProfile>> m_profiles;
    VLGitUserProfileDescription m_description;
    std::shared_ptr<VLGitUserProfile> m_activeProfile;
};
