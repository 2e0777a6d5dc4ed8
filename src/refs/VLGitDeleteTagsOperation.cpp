/*
 * Turns the tag snapshots into git tags and deletes them with one command call, as a write
 * operation in the tags group. A failure ends the operation with the command's error.
 */
#include "VLGitDeleteTagsOperation.h"

#include "ZODivTag.h"
#include "ZODivTagCommands.h"

VLGitDeleteTagsOperation::VLGitDeleteTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QList<VLGitTagInfo> tagInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Tags"),
                                .type = VLGitRepositoryOperationType::Tags,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupTags)}})
    , m_tagInfos(std::move(tagInfos))
{
}

void VLGitDeleteTagsOperation::execute()
{
    // Collected first and deleted in one call, since a call for each tag could leave some deleted
    // when a later one fails.
    QList<ZODivTag> tags;
    for (const VLGitTagInfo& info : m_tagInfos)
        tags.append(info.gitTag());
    ErrorPtr error;
    if (!ZODivTagCommands::deleteTags(gitRepository(), tags, &error))
        finishWithError(error);
}
