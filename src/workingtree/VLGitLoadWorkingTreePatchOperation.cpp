/*
 * Turns the chosen entries into a list of paths and asks the working tree manager for one patch of
 * them, against the index or against the base as m_comparison says. The constructor only stores
 * the choices; execute() uses them and sets m_loadedPatch on success alone.
 */
#include "VLGitLoadWorkingTreePatchOperation.h"

#include "VLGitDiffOptions.h"
#include "VLGitDiffOptionsHelpers.h"
#include "ZODivWorkingTreeManager.h"

VLGitLoadWorkingTreePatchOperation::VLGitLoadWorkingTreePatchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, Comparison comparison,
    std::optional<QList<VLGitWorkingTreeEntry>> workingTreeEntries,
    std::shared_ptr<const VLGitDiffOptions> diffOptions)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.type = VLGitRepositoryOperationType::WorkingTree,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_comparison(comparison)
    , m_workingTreeEntries(std::move(workingTreeEntries))
    , m_diffOptions(std::move(diffOptions))
{
}

QString VLGitLoadWorkingTreePatchOperation::title() const
{
    // The title depends on the comparison, so it is built here and not handed to the base class.
    return m_comparison == Comparison::IndexToBase ? QStringLiteral("Load Index to Base Patch")
                                                   : QStringLiteral("Load Working Tree to Index Patch");
}

void VLGitLoadWorkingTreePatchOperation::execute()
{
    std::optional<QList<QByteArray>> filePaths;
    if (m_workingTreeEntries) {
        // Engaged before the loop, so that an empty selection stays an empty list; left as none it
        // would ask for the whole tree.
        filePaths.emplace();
        // A rename's patch needs both of its paths, or git shows the new path as an added file.
        for (const VLGitWorkingTreeEntry& entry : *m_workingTreeEntries) {
            // An entry renamed from a.txt to b.txt adds b.txt, then a.txt; other entries add one
            // path.
            filePaths->append(entry.filePath());
            if (entry.isRenamed() && !entry.originalFilePath().isEmpty())
                filePaths->append(entry.originalFilePath());
        }
    }
    const QVariantMap options = VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(m_diffOptions);
    // The diff options may be null, in which case the prefixes stay.
    const bool omitsPrefixes = m_diffOptions && m_diffOptions->omitsPrefixes;
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    ErrorPtr error;
    const std::optional<QByteArray> patch =
        m_comparison == Comparison::IndexToBase
            ? manager.patchByComparingIndexWithBaseForFilePaths(filePaths, options, omitsPrefixes, &error)
            : manager.patchByComparingWorkingTreeWithIndexForFilePaths(filePaths, options, omitsPrefixes,
                                                                       &error);
    // Only none is a failure: an empty patch is stored like any other.
    if (!patch)
        return finishWithError(error);
    m_loadedPatch = *patch;
}
