/*
 * Settles the unmerged entries in one of three ways: files are staged as they stand, removed, or
 * replaced by one side's version. Taking a side splits the entries by whether that side has a
 * stage for them. Submodules are resolved first and drop out, then the remaining files are checked
 * out and marked resolved, and last the side's deletions are carried out. The first failing step
 * ends the operation with its error.
 */
#include "VLGitResolveMergeConflictsOperation.h"

#include "Error.h"
#include "VLGitErrors.h"
#include "ZODivWorkingTreeManager.h"

QString VLGitResolveMergeConflictsOperation::title() const
{
    return QStringLiteral("Resolve Merge Conflicts");
}

void VLGitResolveMergeConflictsOperation::execute()
{
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    const QList<QByteArray> paths = unmergedFilePaths();
    ErrorPtr error;
    switch (mode()) {
    case 1:
        if (!manager.stageFiles(paths, &error))
            finishWithError(error);
        return;
    case 2:
        if (!manager.removeFiles(paths, &error))
            finishWithError(error);
        return;
    case 3:
    case 4:
        break;
    default:
        finishWithError(VLGitErrors::appGitErrorWithCode(
            VLGitErrorCode::VLGitGenericError, {{QString::fromLatin1(ErrorFailureReasonKey),
                                                 QStringLiteral("No such way to resolve a conflict.")}}));
        return;
    }
    const unsigned stage = mode() == 3 ? stageOfMyVersion() : stageOfTheirVersion();
    QList<QByteArray> taken;
    QList<QByteArray> deleted;
    // An unmerged path without the wanted stage has no file on that side, so taking the side means
    // deleting it. In mode 4, a file they deleted goes to `deleted` and one they changed goes to
    // `taken`.
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (entry.isUnmerged())
            (hasStage(entry, stage) ? taken : deleted).append(entry.filePath());
    }
    const std::optional<QList<QByteArray>> submodules =
        manager.resolveSubmodulesWithStage(taken, stage, &error);
    if (!submodules) {
        finishWithError(error);
        return;
    }
    for (const QByteArray& path : *submodules)
        taken.removeOne(path);
    // The checkout reads the conflict stage from the index, and resolving replaces the stages with
    // a single entry, so the checkout has to come first.
    if (!manager.checkoutStageOfFiles(taken, stage, &error) ||
        !manager.resolveFilesWithStage(taken, stage, &error) || !manager.removeFiles(deleted, &error))
        finishWithError(error);
}
