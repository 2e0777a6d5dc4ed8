#include "VLGitRestoreMergeConflictsOperation.h"

#include "Error.h"
#include "VLGitErrors.h"
#include "ZODivWorkingTreeManager.h"

namespace {

ErrorPtr restoreError(const QString& reason, const QString& path = {})
{
    QVariantMap userInfo{{QString::fromLatin1(ErrorFailureReasonKey), reason}};
    if (!path.isEmpty())
        userInfo.insert(QString::fromLatin1(ErrorFilePathKey), path);
    return VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitGenericError, userInfo);
}

} // namespace

QString VLGitRestoreMergeConflictsOperation::title() const
{
    return QStringLiteral("Restore Merge Conflicts");
}

void VLGitRestoreMergeConflictsOperation::execute()
{
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    ErrorPtr error;
    if (mode() == 4) {
        if (!manager.checkoutConflictOfFiles(unmergedFilePaths(), &error))
            finishWithError(error);
        return;
    }
    const unsigned stage = mode() == 1   ? stageOfMyVersion()
                           : mode() == 2 ? stageOfTheirVersion()
                           : mode() == 3 ? 1
                                         : 0;
    if (stage == 0) {
        finishWithError(restoreError(QStringLiteral("No such version of a conflict.")));
        return;
    }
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
