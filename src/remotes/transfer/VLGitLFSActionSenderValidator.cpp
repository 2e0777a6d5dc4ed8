/*
 * Registers the LFS commands in two sets, local ones and transfers; each check builds its
 * validators anew when asked, so none is kept between calls.
 */
#include "VLGitLFSActionSenderValidator.h"

#include "VLGitFetchRemoteActionValidator.h"
#include "VLGitLFSActionValidator.h"
#include "VLGitRepository.h"

std::unique_ptr<VLGitLFSActionSenderValidator>
VLGitLFSActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLGitLFSActionSenderValidator>(repository);
}

void VLGitLFSActionSenderValidator::registerActions()
{
    for (const char* action : {"gitLFSUpdate:", "gitLFSAddTrackedFiles:"})
        registerAction(QString::fromLatin1(action), [this](QAction*) {
            return VLGitLFSActionValidator(repository()).validateBefore(nullptr);
        });
    for (const char* action : {"gitLFSFetch:", "gitLFSPull:", "gitLFSPush:"})
        registerAction(QString::fromLatin1(action), [this](QAction*) {
            // The remote is looked at only once the LFS check has passed; nullptr is given because
            // only yes or no counts here.
            return VLGitLFSActionValidator(repository()).validateBefore(nullptr) &&
                   VLGitFetchRemoteActionValidator(repository()).validateBefore(nullptr);
        });
}
