/*
 * Registers one yes-or-no check for each tag command; a check asks the repository when it runs, so
 * its answer follows the current state.
 */
#include "VLTagActionSenderValidator.h"

#include "VLGitFetchRemoteActionValidator.h"
#include "VLGitRepository.h"

std::unique_ptr<VLTagActionSenderValidator>
VLTagActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLTagActionSenderValidator>(repository);
}

void VLTagActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("createNewTag:"),
                   [this](QAction*) { return repository()->isValid() && repository()->hasRefs(); });
    // The same state as fetching needs: a remote.
    registerAction(QStringLiteral("publishTag:"), [this](QAction*) {
        // Null for the error: only the answer is wanted here, not the reason.
        return VLGitFetchRemoteActionValidator(repository()).validateBefore(nullptr);
    });
}
