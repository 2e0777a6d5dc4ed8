#include "VLGitLoadWorkingTreeDiffOperation.h"

#include "Assert.h"
#include "VLGitDiffOptionsHelpers.h"
#include "ZODivDiffCommands.h"

VLGitLoadWorkingTreeDiffOperation::VLGitLoadWorkingTreeDiffOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, Comparison comparison, QString filePath,
    bool isUntracked, std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_comparison(comparison)
    , m_filePath(std::move(filePath))
    , m_isUntracked(isUntracked)
    , m_diffOptions(std::move(diffOptions))
{
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

std::optional<ZODivDiff> VLGitLoadWorkingTreeDiffOperation::loadedDiff() const
{
    const std::lock_guard lock(m_diffMutex);
    return m_loadedDiff;
}

void VLGitLoadWorkingTreeDiffOperation::execute()
{
    const QVariantMap options = VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(m_diffOptions);
    ErrorPtr error;
    std::optional<QList<ZODivDiff>> diffs;
    if (m_comparison == Comparison::IndexToBase)
        diffs =
            ZODivDiffCommands::diffsByComparingIndexToHEAD(gitRepository(), {m_filePath}, options, &error);
    else if (m_isUntracked)
        diffs = ZODivDiffCommands::diffsForUntrackedFile(gitRepository(), m_filePath, options, &error);
    else
        diffs = ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(gitRepository(), {m_filePath}, options,
                                                                      &error);
    if (!diffs)
        return finishWithError(error);
    const std::lock_guard lock(m_diffMutex);
    if (!diffs->isEmpty())
        m_loadedDiff = diffs->first();
}
