#include "VLGitSetRepositoryGPGSigningEnabledOperation.h"

#include "ZODivConfigWriter.h"

VLGitSetRepositoryGPGSigningEnabledOperation::VLGitSetRepositoryGPGSigningEnabledOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, bool gpgSigningEnabled)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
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

QString VLGitSetRepositoryGPGSigningEnabledOperation::title() const
{
    return QStringLiteral("Set GPG Signing State");
}

bool VLGitSetRepositoryGPGSigningEnabledOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitSetRepositoryGPGSigningEnabledOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupRepository)};
}

void VLGitSetRepositoryGPGSigningEnabledOperation::execute()
{
    ErrorPtr error;
    if (!ZODivConfigWriter(gitRepository())
             .setValueForKey(m_gpgSigningEnabled ? QStringLiteral("true") : QStringLiteral("false"),
                             QStringLiteral("commit.gpgsign"), &error))
        finishWithError(error);
}
