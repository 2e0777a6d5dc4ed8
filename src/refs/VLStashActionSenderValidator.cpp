#include "VLStashActionSenderValidator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"

std::unique_ptr<VLStashActionSenderValidator>
VLStashActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLStashActionSenderValidator>(repository);
}

void VLStashActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("saveStash:"), [this](QAction*) {
        // Before the first commit git has nothing to stash against.
        const auto head = repository()->headBranch();
        return !repository()->isBare() && head && !head->isOrphaned();
    });
    registerAction(QStringLiteral("applyStash:"),
                   [this](QAction*) { return !repository()->allStashes().isEmpty(); });
}
