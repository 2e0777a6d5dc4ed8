#include "VLWorkingCopyCommitterIdentityMenuGenerator.h"

#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitUser.h"

namespace {

// A user with both a name and an address is a whole identity.
std::shared_ptr<VLGitUser> wholeIdentity(const VLGitRepository& repository)
{
    auto user = repository.user();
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
    const QString key = fingerprint.isEmpty() ? tr("No GPG Key") : fingerprint.right(8);
    return QStringLiteral("%1 <%2> (%3)").arg(name, email, key);
}

void VLWorkingCopyCommitterIdentityMenuGenerator::makeMenuItems()
{
    if (!m_repository)
        return;
    addNonProfileCommitterIdentityMenuItem();
    if (!menuItems().isEmpty())
        addSeparatorMenuItem();
    addAddUserProfileMenuItem();
    addManageUserProfilesMenuItem();
    addEditCommitterIdentityMenuItem();
}

void VLWorkingCopyCommitterIdentityMenuGenerator::addNonProfileCommitterIdentityMenuItem()
{
    const auto user = wholeIdentity(*m_repository);
    if (!user)
        return;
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
    QAction* item = addMenuItemWithTitle(tr("Add User Profile “%1”…").arg(user->email()));
    item->setData(100);
    item->setEnabled(false);
}

void VLWorkingCopyCommitterIdentityMenuGenerator::addManageUserProfilesMenuItem()
{
    QAction* item = addMenuItemWithTitle(tr("Manage User Profiles…"));
    item->setData(101);
    item->setEnabled(false);
}

void VLWorkingCopyCommitterIdentityMenuGenerator::addEditCommitterIdentityMenuItem()
{
    addMenuItemWithTitle(tr("Edit Committer Identity…"), [repository = m_repository](QAction*) {
        VLGitRepositoryController::sharedControllerForRepository(repository)->editRepositoryUser();
    });
}
