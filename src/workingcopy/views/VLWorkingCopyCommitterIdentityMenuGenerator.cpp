/*
 * Builds the identity menu from the repository's current user and the shared list of profiles. The
 * profile pass runs first and its result steers the rest: with no match, a complete identity gets
 * a disabled entry of its own and an offer to save it as a profile. The handlers look up the
 * shared controllers when an item is chosen, not while the menu is built.
 */
#include "VLWorkingCopyCommitterIdentityMenuGenerator.h"

#include "VLGPGKeyViewHelper.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitUser.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileViewHelper.h"
#include "VLGitUserProfilesController.h"

namespace {

// A user with both a name and an address is a whole identity.
std::shared_ptr<VLGitUser> wholeIdentity(const VLGitRepository& repository)
{
    auto user = repository.user();
    // Null when there is no user or either part is empty, so callers need a single check.
    return user && !user->name().isEmpty() && !user->email().isEmpty() ? user : nullptr;
}

} // namespace

VLWorkingCopyCommitterIdentityMenuGenerator::VLWorkingCopyCommitterIdentityMenuGenerator(
    std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
}

QString VLWorkingCopyCommitterIdentityMenuGenerator::identityTitle(const QString& name, const QString& email,
                                                                   const QString& fingerprint)
{
    const QString key = fingerprint.isEmpty() ? tr("No GPG Key")
                                              : VLGPGKeyViewHelper::shortDescriptionOfSigningKey(fingerprint);
    // One arg() call with three strings fills all the places in a single pass, so a name that
    // itself contains "%2" stays as typed; chained calls would substitute into it. Name A, address
    // B and no fingerprint give "A <B> (No GPG Key)".
    return QStringLiteral("%1 <%2> (%3)").arg(name, email, key);
}

void VLWorkingCopyCommitterIdentityMenuGenerator::makeMenuItems()
{
    if (!m_repository)
        return;
    const bool isProfile = addUserProfileMenuItems();
    if (!isProfile)
        addNonProfileCommitterIdentityMenuItem();
    // Skipped when neither step above added an item, so the menu does not open with a separator.
    if (!menuItems().isEmpty())
        addSeparatorMenuItem();
    // An identity that is already a profile's is offered no second profile.
    if (!isProfile)
        addAddUserProfileMenuItem();
    addManageUserProfilesMenuItem();
    addEditCommitterIdentityMenuItem();
}

bool VLWorkingCopyCommitterIdentityMenuGenerator::addUserProfileMenuItems()
{
    // Null for an incomplete identity: the profiles are still listed, but none is checked and the
    // result is false.
    const auto user = wholeIdentity(*m_repository);
    bool isProfile = false;
    for (const auto& profile : VLGitUserProfilesController::allGitUserProfiles()) {
        // The handler holds shared pointers to the repository and the profile, so both outlive
        // this loop.
        QAction* item = addMenuItemWithTitle(
            QStringLiteral("%1: %2").arg(profile->title(), identityTitle(profile->name(), profile->email(),
                                                                         profile->gpgKeyFingerprint())),
            [repository = m_repository, profile](QAction*) {
                const auto controller = VLGitRepositoryController::sharedControllerForRepository(repository);
                VLGitUserProfilesController::sharedController().activateGitUserProfile(
                    profile, repository, controller->repositoryWindow());
            });
        item->setCheckable(true);
        // Profiles alike in name, address and key all match; only the first is the one in use.
        const bool isCurrent = !isProfile && user &&
                               VLGitUserProfileViewHelper::profileRepresentsUser(
                                   *profile, user->name(), user->email(), user->gpgKeyFingerprint());
        item->setChecked(isCurrent);
        isProfile |= isCurrent;
    }
    return isProfile;
}

void VLWorkingCopyCommitterIdentityMenuGenerator::addNonProfileCommitterIdentityMenuItem()
{
    const auto user = wholeIdentity(*m_repository);
    if (!user)
        return;
    // Shows state only: it has no handler and is disabled, and the check mark stands in for the
    // missing profile match.
    QAction* item =
        addMenuItemWithTitle(identityTitle(user->name(), user->email(), user->gpgKeyFingerprint()));
    item->setCheckable(true);
    item->setChecked(true);
    item->setEnabled(false);
}

void VLWorkingCopyCommitterIdentityMenuGenerator::addAddUserProfileMenuItem()
{
    const auto user = wholeIdentity(*m_repository);
    if (!user)
        return;
    // The handler keeps the user read here instead of asking the repository again, so the new
    // profile is filled from the same object as the title.
    QAction* item = addMenuItemWithTitle(
        tr("Add User Profile “%1”…").arg(user->email()), [repository = m_repository, user](QAction*) {
            const auto controller = VLGitRepositoryController::sharedControllerForRepository(repository);
            VLGitUserProfilesController::sharedController().addGitUserProfileWithDescription(
                {QString(), user->name(), user->email(), user->gpgKeyFingerprint()},
                controller->repositoryWindow());
        });
    item->setData(100);
}

void VLWorkingCopyCommitterIdentityMenuGenerator::addManageUserProfilesMenuItem()
{
    QAction* item = addMenuItemWithTitle(tr("Manage User Profiles…"), [](QAction*) {
        VLGitUserProfilesController::sharedController().manageUserProfiles();
    });
    item->setData(101);
}

void VLWorkingCopyCommitterIdentityMenuGenerator::addEditCommitterIdentityMenuItem()
{
    // Added without checking the identity, so a repository whose name or address is missing can
    // still be given one.
    addMenuItemWithTitle(tr("Edit Committer Identity…"), [repository = m_repository](QAction*) {
        VLGitRepositoryController::sharedControllerForRepository(repository)->editRepositoryUser();
    });
}
