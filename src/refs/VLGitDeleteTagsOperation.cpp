#include "VLGitDeleteTagsOperation.h"

#include "ZODivTag.h"
#include "ZODivTagCommands.h"

VLGitDeleteTagsOperation::VLGitDeleteTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository, QList<VLGitTagInfo> tagInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_tagInfos(std::move(tagInfos))
{
}

QString VLGitDeleteTagsOperation::title() const
{
    return QStringLiteral("Delete Tags");
}

VLGitRepositoryOperationType VLGitDeleteTagsOperation::type() const
{
    return VLGitRepositoryOperationType::Tags;
}

bool VLGitDeleteTagsOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitDeleteTagsOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupTags)};
}

void VLGitDeleteTagsOperation::execute()
{
    QList<ZODivTag> tags;
    for (const VLGitTagInfo& info : m_tagInfos)
        tags.append(info.gitTag());
    ErrorPtr error;
    if (!ZODivTagCommands::deleteTags(gitRepository(), tags, &error))
        finishWithError(error);
}
