/*
 * Builds the profile menu and turns its entries into calls of three handlers. fillMenuForIdentity
 * is the ready-made way in: it finds or makes a controller owned by the menu, works out the active
 * profile, points the handlers at the shared profiles controller and calls reload. The setters
 * only store values, so reload must come after them, and again after a later change. The entries
 * refer back to their controller, which therefore has to live as long as they can be triggered.
 */
#include "VLGitUserProfilesMenuController.h"

#include "KDMenu.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileManager.h"
#include "VLGitUserProfileViewHelper.h"
#include "VLGitUserProfilesController.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

namespace {

QString translated(const char* text)
{
    // The context is given by hand because the controller is no QObject and has no tr() of its
    // own. The texts are found under this name in the translations.
    return QCoreApplication::translate("VLGitUserProfilesMenuController", text);
}

// Lives as long as the menu its entries are in.
class MenuControllerHolder : public QObject {
public:
    using QObject::QObject;
    VLGitUserProfilesMenuController controller;
};

} // namespace

void VLGitUserProfilesMenuController::fillMenuForIdentity(QMenu& menu,
                                                          const VLGitUserProfileDescription& identity,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          QWidget* window)
{
    MenuControllerHolder* holder = nullptr;
    // Looks for the holder of an earlier filling, so that a menu filled each time it opens doesn't
    // gather controllers. The class has no Q_OBJECT macro, hence dynamic_cast and not
    // qobject_cast.
    for (QObject* child : menu.children())
        if (auto* existing = dynamic_cast<MenuControllerHolder*>(child))
            holder = existing;
    if (!holder)
        holder = new MenuControllerHolder(&menu);
    VLGitUserProfilesMenuController& controller = holder->controller;
    const QList<std::shared_ptr<VLGitUserProfile>> profiles =
        VLGitUserProfilesController::allGitUserProfiles();
    // Stays null when no profile matches; reload then offers the identity itself.
    std::shared_ptr<VLGitUserProfile> active;
    // Of profiles alike in name, address and key, the first is the one in use.
    for (const auto& profile : profiles)
        if (VLGitUserProfileViewHelper::profileRepresentsUser(*profile, identity.name, identity.email,
                                                              identity.gpgKeyFingerprint)) {
            active = profile;
            break;
        }
    const std::weak_ptr<VLGitRepository> weakRepository = repository;
    const QPointer<QWidget> guardedWindow(window);
    // Whether the choice is global is noted now, because a repository that has gone and one that
    // was never given both lock to null. Without the flag, choosing a profile after the repository
    // was released would write it to the global identity; as it is, nothing happens.
    controller.didChooseProfile = [weakRepository, guardedWindow,
                                   global = !repository](const std::shared_ptr<VLGitUserProfile>& profile) {
        const auto scope = weakRepository.lock();
        if (global || scope)
            VLGitUserProfilesController::sharedController().activateGitUserProfile(profile, scope,
                                                                                   guardedWindow);
    };
    controller.didChooseAddProfile = [guardedWindow](const VLGitUserProfileDescription& description) {
        VLGitUserProfileDescription titled = description;
        // The identity comes without a title of its own, so the dialogue starts from this one.
        titled.title = translated("New User Profile");
        VLGitUserProfilesController::sharedController().addGitUserProfileWithDescription(titled,
                                                                                         guardedWindow);
    };
    controller.didChooseManageProfiles = [] {
        VLGitUserProfilesController::sharedController().manageUserProfiles();
    };
    controller.setMenu(&menu);
    controller.setUserProfiles(profiles);
    controller.setUserProfileDescription(identity);
    controller.setActiveProfile(active);
    controller.reload();
}

void VLGitUserProfilesMenuController::reload()
{
    if (!m_menu)
        return;
    // Deletes the entries the menu owns, and with them their connections and the profiles they
    // captured. The holder is a child object and not an action, so it survives.
    m_menu->clear();
    for (const auto& profile : m_profiles) {
        QAction* item = m_menu->addAction(KDMenuItemTitle(VLGitUserProfileManager::descriptionTitle(
            profile->name(), profile->email(), profile->gpgKeyFingerprint())));
        item->setObjectName(QStringLiteral("updateUserWithSelectedProfile:"));
        item->setCheckable(true);
        // Compares pointers, not values: the active profile must be an object out of the list that
        // was set, or no entry is checked.
        item->setChecked(profile == m_activeProfile);
        QObject::connect(item, &QAction::triggered, m_menu, [this, profile] {
            if (didChooseProfile)
                didChooseProfile(profile);
        });
    }
    // Both name and e-mail are needed. A name with an empty e-mail gives only the profiles and the
    // Manage entry.
    const bool offersIdentity =
        !m_activeProfile && !m_description.name.isEmpty() && !m_description.email.isEmpty();
    // Names are text: an '&' in one is no shortcut mark.
    const QString identityTitle = KDMenuItemTitle(VLGitUserProfileManager::descriptionTitle(
        m_description.name, m_description.email, m_description.gpgKeyFingerprint));
    if (offersIdentity) {
        QAction* identity = m_menu->addAction(identityTitle);
        // Checked but disabled: it shows what is in use and can't be chosen.
        identity->setCheckable(true);
        identity->setChecked(true);
        identity->setEnabled(false);
    }
    // With no profiles and no identity to show, Manage is the sole entry and gets no line above
    // it.
    if (!m_menu->isEmpty())
        m_menu->addSeparator();
    if (offersIdentity) {
        // The title already went through KDMenuItemTitle, so it must not be escaped a second time
        // here.
        QAction* add = m_menu->addAction(translated("Add User Profile “%1”…").arg(identityTitle));
        add->setObjectName(QStringLiteral("addUserProfileWithDescription:"));
        // Matters when a profile has the same name and e-mail but another key: it isn't the active
        // one, so the identity is offered, yet the dialogue would refuse a second profile with
        // that pair.
        add->setEnabled(!hasProfileWithNameAndEmail(m_profiles, m_description.name, m_description.email));
        // A copy, so the entry adds the identity it names even if another description is set
        // before the next reload.
        const VLGitUserProfileDescription description = m_description;
        QObject::connect(add, &QAction::triggered, m_menu, [this, description] {
            if (didChooseAddProfile)
                didChooseAddProfile(description);
        });
    }
    QAction* manage = m_menu->addAction(translated("Manage User Profiles…"));
    manage->setObjectName(QStringLiteral("manageUserProfiles:"));
    QObject::connect(manage, &QAction::triggered, m_menu, [this] {
        if (didChooseManageProfiles)
            didChooseManageProfiles();
    });
}

bool VLGitUserProfilesMenuController::hasProfileWithNameAndEmail(
    const QList<std::shared_ptr<VLGitUserProfile>>& profiles, const QString& name, const QString& email)
{
    for (const auto& profile : profiles)
        if (profile->name() == name && profile->email() == email)
            return true;
    return false;
}
