/*
 * Writes one version of the unmerged files into the working tree without resolving them. A mode is
 * first turned into a git stage, every unmerged entry is checked for that stage, and only then
 * does the manager check the files out. Rebuilding the conflict with its markers needs no stage
 * and takes its own path.
 */
#include "VLGitRestoreMergeConflictsOperation.h"

#include "Error.h"
#include "VLAppErrors.h"
#include "ZODivWorkingTreeManager.h"

#include <algorithm>

namespace {

ErrorPtr restoreError(const QString& reason, const QString& path = {})
{
    QVariantMap userInfo{{QString::fromLatin1(ErrorFailureReasonKey), reason}};
    if (!path.isEmpty())
        userInfo.insert(QString::fromLatin1(ErrorFilePathKey), path);
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Nothing was restored"));
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError, userInfo);
}

} // namespace

QString VLGitRestoreMergeConflictsOperation::title() const
{
    return QStringLiteral("Restore Merge Conflicts");
}

// In git's index stage 1 is the common ancestor, 2 ours and 3 theirs. Swapped sides exchange only
// 2 and 3: mode 1 gives 2 normally and 3 when swapped, while mode 3 gives 1 either way. 0 can
// stand for "no version" because no conflict side is kept at stage 0.
unsigned VLGitRestoreMergeConflictsOperation::stageOfVersion(qint64 mode, bool swapsSides)
{
    switch (mode) {
    case 1:
        return swapsSides ? 3 : 2;
    case 2:
        return swapsSides ? 2 : 3;
    case 3:
        return 1;
    default:
        return 0;
    }
}

// Entries that are not unmerged are passed over, so a list without conflicts gives true for modes
// 1 to 3. Mode 4 gives false, as it maps to stage 0.
bool VLGitRestoreMergeConflictsOperation::hasVersion(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode,
                                                     bool swapsSides)
{
    const unsigned stage = stageOfVersion(mode, swapsSides);
    return stage != 0 &&
           std::all_of(entries.begin(), entries.end(), [stage](const VLGitWorkingTreeEntry& entry) {
               return !entry.isUnmerged() || hasStage(entry, stage);
           });
}

void VLGitRestoreMergeConflictsOperation::execute()
{
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    ErrorPtr error;
    // Has to be handled before the stage lookup, which returns 0 for mode 4 and would have it
    // refused as unknown.
    if (mode() == 4) {
        if (!manager.checkoutConflictOfFiles(unmergedFilePaths(), &error))
            finishWithError(error);
        return;
    }
    const unsigned stage = stageOfVersion(mode(), swapsSides());
    if (stage == 0) {
        finishWithError(restoreError(QStringLiteral("No such version of a conflict.")));
        return;
    }
    // The same test as in hasVersion, done entry by entry so that the error can name the first
    // file lacking the version.
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (entry.isUnmerged() && !hasStage(entry, stage)) {
            finishWithError(
                restoreError(QStringLiteral("The file has no such version in this conflict."), entry.path()));
            return;
        }
    }
    if (!manager.checkoutStageOfFiles(unmergedFilePaths(), stage, &error))
        finishWithError(error);
}
