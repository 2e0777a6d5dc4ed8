#include "VLStashActionSenderValidator.h"

#include "VLGitApplyStashActionValidator.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

std::unique_ptr<VLStashActionSenderValidator>
VLStashActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLStashActionSenderValidator>(repository);
}

void VLStashActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("saveStash:"), [this](QAction*) {
        // Before the first commit git has nothing to stash against, and it cannot stash an index
        // holding conflicts ("needs merge").
        const auto head = repository()->headBranch();
        return !repository()->isBare() && head && !head->isOrphaned() &&
               !repository()->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged);
    });
    registerAction(QStringLiteral("applyStash:"), [this](QAction*) {
        return VLGitApplyStashActionValidator(repository()).validateBefore(nullptr);
    });
}
