#include "VLBranchActionSenderValidator.h"

#include "VLGitBranch.h"
#include "VLGitPublishBranchActionValidator.h"
#include "VLGitPushActionValidator.h"
#include "VLGitRepository.h"

std::unique_ptr<VLBranchActionSenderValidator>
VLBranchActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLBranchActionSenderValidator>(repository);
}

void VLBranchActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("createNewBranch:"), [this](QAction*) {
        const auto head = repository()->headBranch();
        return head && !head->isOrphaned();
    });
    registerAction(QStringLiteral("publishBranch:"), [this](QAction*) {
        return VLGitPublishBranchActionValidator(repository()).validateBefore(nullptr);
    });
    registerAction(QStringLiteral("forcePushWithLease:"), [this](QAction*) {
        return VLGitPushActionValidator(repository()).validateBefore(nullptr);
    });
}
