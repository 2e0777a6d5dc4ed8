#include "VLBranchActionSenderValidator.h"

#include "VLGitBranch.h"
#include "VLGitPublishBranchActionValidator.h"
#include "VLGitPushBranchActionValidator.h"
#include "VLGitRepository.h"

#include <QAction>

namespace {

// The branch a branch's menu item carries as its record; none for the menu bar's and toolbar's.
std::shared_ptr<VLGitBranch> carriedBranch(const QAction* item)
{
    const QVariant data = item ? item->data() : QVariant();
    if (data.metaType() != QMetaType::fromType<std::shared_ptr<ManagedObject>>())
        return nullptr;
    return std::dynamic_pointer_cast<VLGitBranch>(data.value<std::shared_ptr<ManagedObject>>());
}

} // namespace

std::unique_ptr<VLBranchActionSenderValidator>
VLBranchActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLBranchActionSenderValidator>(repository);
}

void VLBranchActionSenderValidator::registerActions()
{
    // A repository whose folder went has no head to start from, whatever its records last held.
    registerAction(QStringLiteral("createNewBranch:"), [this](QAction*) {
        const auto head = repository()->headBranch();
        return repository()->isValid() && head && !head->isOrphaned();
    });
    // The menu bar's and toolbar's item carries no branch: its sheet offers the local branches.
    registerAction(QStringLiteral("publishBranch:"), [this](QAction* item) {
        VLGitPublishBranchActionValidator validator(repository());
        validator.setBranch(carriedBranch(item));
        return validator.validateBefore(nullptr);
    });
    // A lease is taken against the branch's upstream: a branch that tracks nothing has none. A
    // branch on Subversion is pushed with git-svn's dcommit, which forces nothing (the push sheet
    // disables its force option there too).
    registerAction(QStringLiteral("forcePushWithLease:"), [this](QAction* item) {
        auto branch = carriedBranch(item);
        if (!branch)
            branch = repository()->headBranch();
        if (branch && branch->isTrackingSVN())
            return false;
        VLGitPushBranchActionValidator validator(repository());
        validator.setBranch(branch);
        return validator.validateBefore(nullptr);
    });
}
