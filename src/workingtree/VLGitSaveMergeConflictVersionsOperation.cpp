/*
 * Saves one side's version of the unmerged files into a folder of the user's choice. Entries
 * lacking that side are left out, the destination is searched for files of the same names, and one
 * such file stops the whole save. Otherwise the manager writes the files, and the paths it reports
 * are kept as URLs of what was created.
 */
#include "VLGitSaveMergeConflictVersionsOperation.h"

#include "VLAppErrors.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// The operation does create files, but in the destination folder, from stages it reads in the
// index; the conflicts stay as they are.
bool VLGitSaveMergeConflictVersionsOperation::isWriteOperation() const
{
    return false;
}

void VLGitSaveMergeConflictVersionsOperation::execute()
{
    // Version 2 selects their stage; any other value selects mine.
    const unsigned stage = version() == 2 ? stageOfTheirVersion() : stageOfMyVersion();
    QList<QByteArray> paths;
    // An entry whose side deleted the file is skipped without an error, so fewer files than
    // entries may be saved.
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (entry.isUnmerged() && hasStage(entry, stage))
            paths.append(entry.filePath());
    }
    // checkout-index replaces what it finds: anything there already is looked for first, and then
    // nothing is written.
    const QString folder = QDir::cleanPath(QDir(m_destinationURL.toLocalFile()).absolutePath());
    // All the names already taken are collected before failing, so the user sees the full list at
    // once. If only `a.txt` is there, the reason ends with "left as it is: a.txt."
    QStringList existing;
    for (const QByteArray& path : paths) {
        const QFileInfo target(folder + QLatin1Char('/') + QFile::decodeName(path));
        // exists() follows links and is false for a link whose target is gone; isSymLink() catches
        // that one, which would otherwise be replaced.
        if (target.exists() || target.isSymLink())
            existing.append(QFile::decodeName(path));
    }
    if (!existing.isEmpty()) {
        finishWithError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The versions were not saved")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QStringLiteral("Already in “%1”, and left as %2: %3.")
                  .arg(folder, existing.size() == 1 ? QStringLiteral("it is") : QStringLiteral("they are"),
                       existing.join(QStringLiteral(", ")))},
             {QString::fromLatin1(ErrorFilePathKey), folder}}));
        return;
    }
    ErrorPtr error;
    const std::optional<QList<QByteArray>> written =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .saveStageOfFiles(paths, stage, m_destinationURL.toLocalFile(), &error);
    if (!written) {
        finishWithError(error);
        return;
    }
    // Filled only after a successful save, from the paths the manager says it wrote and not from
    // those asked for.
    for (const QByteArray& path : *written)
        m_createdFileURLs.append(QUrl::fromLocalFile(QFile::decodeName(path)));
}
