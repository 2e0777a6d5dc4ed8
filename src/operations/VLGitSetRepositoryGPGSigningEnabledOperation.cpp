#include "VLGitSetRepositoryGPGSigningEnabledOperation.h"

#include "ZODivConfigWriter.h"

VLGitSetRepositoryGPGSigningEnabledOperation::VLGitSetRepositoryGPGSigningEnabledOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, bool gpgSigningEnabled)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Set GPG Signing State"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_gpgSigningEnabled(gpgSigningEnabled)
{
}

std::shared_ptr<VLGitSetRepositoryGPGSigningEnabledOperation>
VLGitSetRepositoryGPGSigningEnabledOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, bool gpgSigningEnabled)
{
    return std::make_shared<VLGitSetRepositoryGPGSigningEnabledOperation>(std::move(managedObjectContext),
                                                                          repository, gpgSigningEnabled);
}

void VLGitSetRepositoryGPGSigningEnabledOperation::execute()
{
    ErrorPtr error;
    if (!ZODivConfigWriter(gitRepository())
             .setValueForKey(m_gpgSigningEnabled ? QStringLiteral("true") : QStringLiteral("false"),
                             QStringLiteral("commit.gpgsign"), &error))
        finishWithError(error);
}
