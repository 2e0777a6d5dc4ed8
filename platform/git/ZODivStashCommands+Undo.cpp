#include "ZODivStashCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivDiffCommands.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStatusParser.h"
#include "ZODivWorkingTreeManager.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

// The paths are the stash's own file names, never patterns: "*.txt" is that one file.
std::optional<QByteArray> outputOf(const ZODivRepository& repository, const GitArguments& arguments,
                                   ErrorPtr* error)
{
    return ZODivRepositoryCommand::outputOfRunWithLiteralPaths(repository, arguments,
                                                                ZODivRepositoryCommand::Scope::WorkingTree, error);
}

// git refuses the stash's untracked files over namesakes in the same words whether the index tracks
// them or not; the tracked ones are named apart, so that the refusal says what the user has.
ErrorPtr withTrackedPathsInTheWay(const ZODivRepository& repository, const ErrorPtr& applyError)
{
    const QStringList inTheWay = applyError
                                     ? ZODivErrorClassifier::untrackedFilesInTheWayOfStash(
                                           applyError->userInfo()
                                               .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                                               .toString())
                                     : QStringList();
    if (inTheWay.isEmpty())
        return applyError;
    GitArguments listed{QStringLiteral("ls-files"), QStringLiteral("-z")};
    listed.addPaths(inTheWay);
    const std::optional<QByteArray> tracked = outputOf(repository, listed, nullptr);
    if (!tracked)
        return applyError;
    QList<QByteArray> trackedNames;
    ZODivStatusParser::appendPathsFromPathListOutput(*tracked, trackedNames);
    QStringList trackedPaths;
    for (const QByteArray& path : std::as_const(trackedNames))
        trackedPaths.append(QString::fromUtf8(path));
    QVariantMap userInfo = applyError->userInfo();
    userInfo.insert(QString::fromLatin1(ZODivTrackedPathsErrorKey), trackedPaths);
    return Error::make(applyError->domain(), applyError->code(), userInfo);
}

bool isSameFile(const ZODivWorkingTreeSnapshotFile& file, const ZODivWorkingTreeSnapshotFile& other)
{
    return file.kind == other.kind && file.blobHash == other.blobHash && file.linkTarget == other.linkTarget;
}

// Refuses (true) while any of the paths, or any path at all when none are given, is unmerged: what
// the user makes of a conflict is theirs, and going back over it would throw that away.
bool refusesOverConflicts(const ZODivWorkingTreeManager& workingTree, const QList<QByteArray>& filePaths,
                          ErrorPtr* error)
{
    const std::optional<QList<QByteArray>> unmerged = workingTree.unmergedFilePaths(error);
    if (!unmerged)
        return true;
    QStringList names;
    for (const QByteArray& path : *unmerged)
        if (filePaths.isEmpty() || filePaths.contains(path))
            names.append(QString::fromUtf8(path));
    if (names.isEmpty())
        return false;
    setError(error, ZODivMergeManager::conflictsInTheWayError(names));
    return true;
}

} // namespace

namespace ZODivStashCommands {

std::optional<QList<QByteArray>> filePathsOfStash(const ZODivRepository& repository,
                                                  const QString& commitHash, ErrorPtr* error)
{
    QList<QByteArray> paths;
    // The working tree's changes and the index's, against the commit the stash was saved on.
    for (const QString& side : {commitHash, commitHash + QStringLiteral("^2")}) {
        GitArguments changed{QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"),
                             QStringLiteral("--no-renames"), QStringLiteral("--name-only")};
        changed.addRevision(commitHash + QStringLiteral("^1")).addRevision(side);
        const std::optional<QByteArray> output = outputOf(repository, changed, error);
        if (!output)
            return std::nullopt;
        ZODivStatusParser::appendPathsFromPathListOutput(*output, paths);
    }
    // Its untracked files, when it saved any.
    const GitArguments untracked{QStringLiteral("rev-parse"), QStringLiteral("-q"),
                                 QStringLiteral("--verify"), commitHash + QStringLiteral("^3")};
    if (outputOf(repository, untracked, nullptr)) {
        GitArguments files{QStringLiteral("ls-tree"), QStringLiteral("-r"), QStringLiteral("-z"),
                           QStringLiteral("--name-only")};
        files.addTreeBeforePaths(commitHash + QStringLiteral("^3"));
        const std::optional<QByteArray> output = outputOf(repository, files, error);
        if (!output)
            return std::nullopt;
        ZODivStatusParser::appendPathsFromPathListOutput(*output, paths);
    }
    return paths;
}

namespace {

// Stopped on a conflict, git leaves every change it merged staged ("Index was not unstashed"). What
// the stash had unstaged goes out of the index again; what it had staged, in a file the command
// left alone, gets the stash's own index entry back, so a staged change edited again since stays
// apart from the edit. Conflicted files and files the command changed keep what git made of them.
bool restoreStagingAroundConflicts(const ZODivRepository& repository, const QString& commitHash,
                                   const ZODivStashApplyRecord& record, ErrorPtr* error)
{
    const QString base = commitHash + QStringLiteral("^1");
    const QString index = commitHash + QStringLiteral("^2");
    GitArguments stagedInStash{QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"),
                               QStringLiteral("--no-renames"), QStringLiteral("--name-only")};
    stagedInStash.addRevision(base).addRevision(index);
    GitArguments changedByCommand{QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"),
                                  QStringLiteral("--no-renames"), QStringLiteral("--name-only")};
    changedByCommand.addRevision(base).addRevision(QStringLiteral("HEAD"));
    const std::optional<QByteArray> stagedOutput = outputOf(repository, stagedInStash, error);
    const std::optional<QByteArray> changedOutput =
        stagedOutput ? outputOf(repository, changedByCommand, error) : std::nullopt;
    if (!changedOutput)
        return false;
    QList<QByteArray> stagedPaths;
    ZODivStatusParser::appendPathsFromPathListOutput(*stagedOutput, stagedPaths);
    QList<QByteArray> changedPaths;
    ZODivStatusParser::appendPathsFromPathListOutput(*changedOutput, changedPaths);
    const QSet<QByteArray> staged(stagedPaths.cbegin(), stagedPaths.cend());
    const QSet<QByteArray> changed(changedPaths.cbegin(), changedPaths.cend());
    QList<QByteArray> unstaged;
    QList<QByteArray> stagedAsSaved;
    for (const QByteArray& path : record.filePaths) {
        if (record.conflictedFilePaths.contains(path))
            continue;
        if (!staged.contains(path))
            unstaged.append(path);
        else if (!changed.contains(path))
            stagedAsSaved.append(path);
    }
    GitArguments unstage{QStringLiteral("reset"), QStringLiteral("-q")};
    unstage.addPathBytes(unstaged).passPathsOnStandardInput();
    if (!unstaged.isEmpty() && !outputOf(repository, unstage, error))
        return false;
    if (stagedAsSaved.isEmpty())
        return true;
    // reset refuses "--end-of-options": the index commit goes by its full name.
    GitArguments indexCommit{QStringLiteral("rev-parse"), QStringLiteral("--verify")};
    indexCommit.addRevision(index);
    const std::optional<QByteArray> indexHash = outputOf(repository, indexCommit, error);
    if (!indexHash)
        return false;
    GitArguments restage{QStringLiteral("reset"), QStringLiteral("-q")};
    restage.addCommitHash(QString::fromLatin1(indexHash->trimmed()))
        .addPathBytes(stagedAsSaved)
        .passPathsOnStandardInput();
    return outputOf(repository, restage, error).has_value();
}

// Once the staging is back as saved, git's "Index was not unstashed." is no longer so; the rest of
// its output stays, and its standard output names the conflicted files.
ErrorPtr errorWithStagingRestored(const ErrorPtr& error)
{
    if (!error)
        return error;
    QVariantMap userInfo = error->userInfo();
    const QString key = QString::fromLatin1(ZODivCommandErrorOutputErrorKey);
    QStringList lines = userInfo.value(key).toString().split(QLatin1Char('\n'));
    lines.removeAll(QStringLiteral("Index was not unstashed."));
    userInfo.insert(key, lines.join(QLatin1Char('\n')).trimmed());
    return Error::make(error->domain(), error->code(), userInfo);
}

std::optional<ZODivStashApplyRecord> recordedApply(const ZODivRepository& repository,
                                                   const QString& commitHash, bool restoresIndex,
                                                   bool keepsStaging, ErrorPtr* error)
{
    ZODivStashApplyRecord record;
    const std::optional<QList<QByteArray>> paths = filePathsOfStash(repository, commitHash, error);
    if (!paths)
        return std::nullopt;
    record.filePaths = *paths;
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository);
    std::optional<ZODivWorkingTreeSnapshot> before;
    if (!record.filePaths.isEmpty()) {
        GitArguments entries{QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-s"),
                             QStringLiteral("-v")};
        entries.addPathBytes(record.filePaths);
        const std::optional<QByteArray> listed = outputOf(repository, entries, error);
        const std::optional<QList<ZODivIndexEntry>> indexEntries =
            listed ? ZODivStatusParser::indexEntriesFromStageListOutput(*listed, error) : std::nullopt;
        before =
            indexEntries ? workingTree.snapshotForFilePaths(record.filePaths, true, error) : std::nullopt;
        if (!before)
            return std::nullopt;
        record.indexEntries = *indexEntries;
        record.filesBefore = *before;
    }
    ErrorPtr applyError;
    if (!applyStash(repository, commitHash, restoresIndex, &applyError)) {
        if (applyError && applyError->code() == int(ZODivErrorCode::MergeConflict)) {
            // Conflicts stay for the user to resolve; the record takes the apply back once they are.
            const std::optional<QList<QByteArray>> conflicted = workingTree.unmergedFilePaths(error);
            if (!conflicted)
                return std::nullopt;
            record.conflictedFilePaths = *conflicted;
        } else if (before) {
            // git writes the stash's untracked files before it finds a tracked one in the way, and
            // then refuses: those go again.
            workingTree.restoreSnapshot(*before, nullptr);
        }
        if (record.conflictedFilePaths.isEmpty()) {
            setError(error, withTrackedPathsInTheWay(repository, applyError));
            return std::nullopt;
        }
    }
    if (keepsStaging && !record.conflictedFilePaths.isEmpty()) {
        if (!restoreStagingAroundConflicts(repository, commitHash, record, error))
            return std::nullopt;
        applyError = errorWithStagingRestored(applyError);
    }
    if (!record.filePaths.isEmpty()) {
        const std::optional<ZODivWorkingTreeSnapshot> after =
            workingTree.snapshotForFilePaths(record.filePaths, true, error);
        if (!after)
            return std::nullopt;
        record.filesAfter = *after;
    }
    // Stopped on conflicts, the caller learns of them beside the record.
    setError(error, applyError);
    return record;
}

} // namespace

std::optional<ZODivStashApplyRecord> applyStashRecorded(const ZODivRepository& repository,
                                                        const QString& commitHash, bool restoresIndex,
                                                        ErrorPtr* error)
{
    return recordedApply(repository, commitHash, restoresIndex, restoresIndex, error);
}

std::optional<ZODivStashApplyRecord> applyStashFilesRecorded(const ZODivRepository& repository,
                                                             const QString& commitHash, ErrorPtr* error)
{
    return recordedApply(repository, commitHash, false, true, error);
}

std::optional<ZODivStashApplyRecord>
applyStashKeepingStagedChanges(const ZODivRepository& repository, const QString& commitHash, ErrorPtr* error)
{
    if (refusesOverConflicts(ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository), {},
                             error))
        return std::nullopt;
    const std::optional<QByteArray> staged = outputOf(
        repository, ZODivDiffCommands::argumentsOfPatchForApplying().add(QStringLiteral("--cached")), error);
    if (!staged)
        return std::nullopt;
    if (staged->isEmpty())
        return applyStashRecorded(repository, commitHash, true, error);
    // Unstaged, the files keep every change.
    if (!outputOf(repository, {QStringLiteral("reset"), QStringLiteral("-q")}, error))
        return std::nullopt;
    std::optional<ZODivStashApplyRecord> record = applyStashRecorded(repository, commitHash, true, error);
    ErrorPtr restageError;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository)
             .applyPatch(*staged, 1, &restageError) &&
        record && record->conflictedFilePaths.isEmpty()) {
        setError(error, ZODivMergeManager::refusalError(
                            ZODivErrorCode::CommandFailed,
                            QStringLiteral("The stash is back, but the changes staged before could not be "
                                           "staged again; the files still hold them.")));
        return std::nullopt;
    }
    return record;
}

std::optional<ZODivStashApplyRecord> applyStashSavedKeepingIndex(const ZODivRepository& repository,
                                                                 const QString& commitHash, ErrorPtr* error)
{
    if (refusesOverConflicts(ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository), {},
                             error))
        return std::nullopt;
    GitArguments keptChanges{QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("-z"),
                             QStringLiteral("--no-renames"), QStringLiteral("--name-only")};
    keptChanges.addRevision(commitHash + QStringLiteral("^1")).addRevision(commitHash + QStringLiteral("^2"));
    const std::optional<QByteArray> keptOutput = outputOf(repository, keptChanges, error);
    if (!keptOutput)
        return std::nullopt;
    QList<QByteArray> kept;
    ZODivStatusParser::appendPathsFromPathListOutput(*keptOutput, kept);
    if (kept.isEmpty())
        return applyStashKeepingStagedChanges(repository, commitHash, error);
    // Still as saved when the index holds the stash's own entries for them and the files hold the
    // index's; a path edited or staged since stays, and git names it when it refuses.
    GitArguments stagedSince{QStringLiteral("diff-index"), QStringLiteral("--cached"),
                             QStringLiteral("--name-only"), QStringLiteral("-z")};
    stagedSince.addRevision(commitHash + QStringLiteral("^2")).addPathBytes(kept);
    GitArguments editedSince{QStringLiteral("diff-files"), QStringLiteral("--name-only"),
                             QStringLiteral("-z")};
    editedSince.addPathBytes(kept);
    const std::optional<QByteArray> staged = outputOf(repository, stagedSince, error);
    const std::optional<QByteArray> edited = staged ? outputOf(repository, editedSince, error) : std::nullopt;
    if (!edited)
        return std::nullopt;
    if (!staged->isEmpty() || !edited->isEmpty())
        return applyStashKeepingStagedChanges(repository, commitHash, error);
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository);
    const std::optional<ZODivWorkingTreeSnapshot> before =
        workingTree.snapshotForFilePaths(kept, true, error);
    if (!before)
        return std::nullopt;
    // restore runs the post-checkout hook, to which git passes on --literal-pathspecs; and under
    // submodule.recurse it would reset the work inside a submodule it names.
    GitArguments restore{QStringLiteral("restore"), QStringLiteral("--staged"), QStringLiteral("--worktree"),
                         QStringLiteral("--source=HEAD"), QStringLiteral("--no-recurse-submodules")};
    restore.addPathBytes(kept).takePathsLiterally().passPathsOnStandardInput();
    if (!ZODivRepositoryCommand::outputOfRun(repository, restore, ZODivRepositoryCommand::Scope::WorkingTree,
                                             error))
        return std::nullopt;
    ErrorPtr applyError;
    std::optional<ZODivStashApplyRecord> record =
        applyStashKeepingStagedChanges(repository, commitHash, &applyError);
    if (!record && applyError && applyError->code() != int(ZODivErrorCode::MergeConflict))
        workingTree.restoreSnapshot(*before, nullptr);
    setError(error, applyError);
    return record;
}

bool revertStashApply(const ZODivRepository& repository, const ZODivStashApplyRecord& record, ErrorPtr* error)
{
    if (record.filePaths.isEmpty())
        return true;
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository);
    const std::optional<ZODivWorkingTreeSnapshot> now =
        workingTree.snapshotForFilePaths(record.filePaths, true, error);
    if (!now)
        return false;
    QHash<QByteArray, ZODivWorkingTreeSnapshotFile> applied;
    for (const ZODivWorkingTreeSnapshotFile& file : record.filesAfter.files)
        applied.insert(file.filePath, file);
    // A conflict still as the apply left it holds nothing of the user's, and goes with the apply;
    // one worked on since is refused over, as any other.
    QList<QByteArray> workedOn = record.filePaths;
    for (const ZODivWorkingTreeSnapshotFile& file : now->files) {
        const auto was = applied.constFind(file.filePath);
        if (record.conflictedFilePaths.contains(file.filePath) && was != applied.cend() &&
            isSameFile(file, *was))
            workedOn.removeOne(file.filePath);
    }
    if (!workedOn.isEmpty() && refusesOverConflicts(workingTree, workedOn, error))
        return false;
    // A file edited since the apply would lose that edit: nothing is taken back then. A conflict the
    // apply left was the user's to resolve, and its resolution goes with the apply.
    QStringList changed;
    for (const ZODivWorkingTreeSnapshotFile& file : now->files) {
        if (record.conflictedFilePaths.contains(file.filePath))
            continue;
        const auto was = applied.constFind(file.filePath);
        if (was == applied.cend() || !isSameFile(file, *was))
            changed.append(QString::fromUtf8(file.filePath));
    }
    if (!changed.isEmpty()) {
        setError(error,
                 ZODivMergeManager::refusalError(
                     ZODivErrorCode::InvalidArgument,
                     QStringLiteral("The applied stash is not taken back, since these files changed after "
                                    "it was applied: %1")
                         .arg(changed.join(QStringLiteral(", ")))));
        return false;
    }
    // The index entries of the stash's paths as they were (none for a path added since), every
    // other entry as it is now; then the files as they were.
    // update-index reads only a null name as long as the repository's own (64 digits in SHA-256).
    const std::optional<QByteArray> objectFormat =
        outputOf(repository, {QStringLiteral("rev-parse"), QStringLiteral("--show-object-format")}, error);
    if (!objectFormat)
        return false;
    const QByteArray nullObjectName(objectFormat->trimmed() == "sha256" ? 64 : 40, '0');
    QByteArray entries;
    for (const QByteArray& path : record.filePaths)
        entries += "0 " + nullObjectName + '\t' + path + '\0';
    for (const ZODivIndexEntry& entry : record.indexEntries)
        entries += entry.indexInfoRecord();
    GitArguments update{QStringLiteral("update-index"), QStringLiteral("-z"), QStringLiteral("--index-info")};
    update.setStandardInput(entries);
    if (!outputOf(repository, update, error))
        return false;
    const std::optional<ZODivWorkingTreeSnapshot> index = workingTree.snapshotForFilePaths({}, false, error);
    if (!index)
        return false;
    ZODivWorkingTreeSnapshot restored = record.filesBefore;
    restored.hasIndex = index->hasIndex;
    restored.index = index->index;
    return workingTree.restoreSnapshot(restored, error);
}

} // namespace ZODivStashCommands
