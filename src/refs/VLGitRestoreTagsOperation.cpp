/*
 * Goes through the deleted tags in order and picks one of two ways for each: the old object when
 * it can be used, a newly created tag otherwise. Successes are collected by name. Failures are
 * written to the progress output, and the first one becomes the error after the loop.
 */
#include "VLGitRestoreTagsOperation.h"

#include "ZODivTag.h"
#include "ZODivTagCommands.h"

VLGitRestoreTagsOperation::VLGitRestoreTagsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitTagInfo> tagInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Tags"),
                                .type = VLGitRepositoryOperationType::Tags,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupTags)}})
    , m_tagInfos(std::move(tagInfos))
{
}

void VLGitRestoreTagsOperation::execute()
{
    ErrorPtr firstError;
    for (const VLGitTagInfo& info : m_tagInfos) {
        ErrorPtr error;
        bool restored = false;
        // An empty object hash leaves nothing to look up and goes straight to restoreTag; one that
        // is set must still exist, as the tag is to point at that very object.
        if (info.objectHash.isEmpty() || ZODivTagCommands::hasObject(gitRepository(), info.objectHash)) {
            restored = ZODivTagCommands::restoreTag(gitRepository(), info.gitTag(), &error);
        } else {
            restored = ZODivTagCommands::createTag(gitRepository(), info.name, info.commitHash,
                                                   {info.message, false, {}}, &error)
                           .has_value();
        }
        if (restored) {
            m_restoredTagNames.append(info.name);
        } else {
            // The operation ends with one error, so this output is where the names of further
            // failed tags show up.
            appendProgressOutput(QStringLiteral("Could not restore tag '%1'").arg(info.name));
            if (!firstError)
                firstError = error;
        }
    }
    if (firstError)
        finishWithError(firstError);
}
