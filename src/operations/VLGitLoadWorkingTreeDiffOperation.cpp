#include "VLGitLoadWorkingTreeDiffOperation.h"

#include "Assert.h"
#include "VLGitDiffOptions.h"
#include "VLGitDiffOptionsHelpers.h"
#include "ZODivDiffCommands.h"

#include <algorithm>

VLGitLoadWorkingTreeDiffOperation::VLGitLoadWorkingTreeDiffOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, Comparison comparison, QByteArray filePath,
    QByteArray originalFilePath, bool isUntracked, std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_comparison(comparison)
    , m_filePath(std::move(filePath))
    , m_originalFilePath(std::move(originalFilePath))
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
    // Paths go as git's own bytes: a name need not be UTF-8.
    QList<QByteArray> filePaths{m_filePath};
    if (!m_originalFilePath.isEmpty() && m_originalFilePath != m_filePath)
        filePaths.append(m_originalFilePath);
    std::optional<QList<ZODivDiff>> diffs;
    if (m_comparison == Comparison::IndexToBase)
        diffs = ZODivDiffCommands::diffsByComparingIndexToHEAD(gitRepository(), filePaths, options, &error);
    else if (m_isUntracked)
        diffs = ZODivDiffCommands::diffsForUntrackedFile(gitRepository(), m_filePath, options, &error);
    else
        diffs = ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(gitRepository(), filePaths, options,
                                                                      &error);
    if (!diffs)
        return finishWithError(error);
    if (diffs->isEmpty())
        return;
    // With two paths git may also list the original path's own change: take the file's diff.
    const auto found = std::find_if(diffs->cbegin(), diffs->cend(),
                                    [this](const ZODivDiff& diff) { return diff.filePathBytes() == m_filePath; });
    const ZODivDiff& diff = found != diffs->cend() ? *found : diffs->first();
    // git lists a file whose changes are all whitespace with no patch while whitespace is ignored:
    // nothing is left to show, which the view says in its own words.
    const bool changesOnlyWhitespace = m_diffOptions && m_diffOptions->ignoresWhitespaceChanges &&
                                       diff.status() == 'M' && diff.fileMode() == diff.originalFileMode() &&
                                       diff.chunks().isEmpty() && diff.rawDiff().isEmpty() &&
                                       !diff.isBinary() && !diff.isTooLarge() && !diff.isSubmodule();
    if (changesOnlyWhitespace)
        return;
    // The rows of a chunk are named by its digest on the main thread, where hashing a chunk of
    // tens of megabytes held the window.
    for (const ZODivDiffChunk& chunk : diff.chunks())
        chunk.rawChunkDigest();
    const std::lock_guard lock(m_diffMutex);
    m_loadedDiff = diff;
}
