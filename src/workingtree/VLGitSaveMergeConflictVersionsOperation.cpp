#include "VLGitSaveMergeConflictVersionsOperation.h"

#include "ZODivWorkingTreeManager.h"

#include <QFile>

VLGitSaveMergeConflictVersionsOperation::VLGitSaveMergeConflictVersionsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitWorkingTreeEntry> workingTreeEntries,
    qint64 version, bool swapsSides, QUrl destinationURL)
    : VLGitMergeConflictsOperation(std::move(managedObjectContext), repository, std::move(workingTreeEntries),
                                   version, swapsSides)
    , m_destinationURL(std::move(destinationURL))
{
}

QString VLGitSaveMergeConflictVersionsOperation::title() const
{
    return QStringLiteral("Save Merge Conflict Versions");
}

bool VLGitSaveMergeConflictVersionsOperation::isWriteOperation() const
{
    return false;
}

void VLGitSaveMergeConflictVersionsOperation::execute()
{
    const unsigned stage = version() == 2 ? stageOfTheirVersion() : stageOfMyVersion();
    QList<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (entry.isUnmerged() && hasStage(entry, stage))
            paths.append(entry.filePath());
    }
    ErrorPtr error;
    const std::optional<QList<QByteArray>> written =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .saveStageOfFiles(paths, stage, m_destinationURL.toLocalFile(), &error);
    if (!written) {
        finishWithError(error);
        return;
    }
    for (const QByteArray& path : *written)
        m_createdFileURLs.append(QUrl::fromLocalFile(QFile::decodeName(path)));
}
