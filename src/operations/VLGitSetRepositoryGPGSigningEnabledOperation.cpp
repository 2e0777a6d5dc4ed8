/*
 * Stores or removes the repository's own commit.gpgsign setting through a configuration writer.
 * The optional carries three states: true and false are written as text, and none deletes the key.
 * Both paths report through one flag, and a failure ends the operation with the writer's error.
 */
#include "VLGitSetRepositoryGPGSigningEnabledOperation.h"

#include "ZODivConfigWriter.h"

VLGitSetRepositoryGPGSigningEnabledOperation::VLGitSetRepositoryGPGSigningEnabledOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::optional<bool> gpgSigningEnabled)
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
    const std::shared_ptr<VLGitRepository>& repository, std::optional<bool> gpgSigningEnabled)
{
    return std::make_shared<VLGitSetRepositoryGPGSigningEnabledOperation>(std::move(managedObjectContext),
                                                                          repository, gpgSigningEnabled);
}

void VLGitSetRepositoryGPGSigningEnabledOperation::execute()
{
    ErrorPtr error;
    const ZODivConfigWriter writer(gitRepository());
    const QString key = QStringLiteral("commit.gpgsign");
    // The outer condition asks whether a value is present, not whether it is true. A given false
    // therefore writes "false", which overrides a global "true", while none takes the key out and
    // lets the global value through.
    const bool written =
        m_gpgSigningEnabled
            ? writer.setValueForKey(*m_gpgSigningEnabled ? QStringLiteral("true") : QStringLiteral("false"),
                                    key, &error)
            : writer.removeValuesForKey(key, &error);
    if (!written)
        finishWithError(error);
}
