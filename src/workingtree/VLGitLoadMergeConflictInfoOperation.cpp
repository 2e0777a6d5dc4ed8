#include "VLGitLoadMergeConflictInfoOperation.h"

#include "Assert.h"
#include "ZODivConflictVersions.h"
#include "ZODivWorkingTreeManager.h"

VLGitLoadMergeConflictInfoOperation::VLGitLoadMergeConflictInfoOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QByteArray filePath, bool swapsSides)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_filePath(std::move(filePath))
    , m_swapsSides(swapsSides)
{
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

VLGitMergeConflictInfo VLGitLoadMergeConflictInfoOperation::loadedInfo() const
{
    const std::lock_guard lock(m_mutex);
    return m_info;
}

QString VLGitLoadMergeConflictInfoOperation::title() const
{
    return QStringLiteral("Load Merge Conflict Info");
}

VLGitRepositoryOperationType VLGitLoadMergeConflictInfoOperation::type() const
{
    return VLGitRepositoryOperationType::Merge;
}

QStringList VLGitLoadMergeConflictInfoOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupWorkingTree)};
}

void VLGitLoadMergeConflictInfoOperation::execute()
{
    ErrorPtr error;
    const std::optional<ZODivConflictVersions> versions =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .conflictVersionsOfFile(m_filePath, &error);
    if (!versions)
        return finishWithError(error);
    const std::lock_guard lock(m_mutex);
    m_info.filePath = m_filePath;
    m_info.myContents = m_swapsSides ? versions->theirs : versions->ours;
    m_info.theirContents = m_swapsSides ? versions->ours : versions->theirs;
}
