/*
 * Reads the conflict stages that git holds in the index and turns them into file versions,
 * resolved entries or files on disk. Most methods start from stageList, which lists either the
 * unmerged entries or the stages git kept after a resolution, and then filter that list by the
 * paths asked for. Index changes go through `update-index --index-info` as one block of records,
 * while file contents come from `checkout-index` or `checkout -m`. Resolving a path and writing
 * its file are separate calls; recreating a conflict does both, index first, because the checkout
 * reads the stages back from the index.
 */
#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivConflictVersions.h"
#include "ZODivError.h"
#include "ZODivObjectCommands.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStatusParser.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace {

// checkout-index reads plain file names, never pathspecs, NUL-separated.
// A prefix puts the files below another folder.
GitArguments checkoutIndexArguments(const QList<QByteArray>& filePaths, unsigned stage,
                                    const QString& prefix = {})
{
    // -f overwrites a file that already exists, so the user's edits in it are replaced. The index
    // entries keep their stages: a path written this way is still in conflict.
    GitArguments arguments{QStringLiteral("checkout-index"), QStringLiteral("-f"), QStringLiteral("-q"),
                           QStringLiteral("--stage=%1").arg(stage)};
    // git puts the prefix before the path as plain text, so a folder has to end in "/": "/tmp/out"
    // with "src/a.c" would give "/tmp/outsrc/a.c".
    arguments.addIf(!prefix.isEmpty(), QStringLiteral("--prefix=") + prefix)
        .add(QStringList{QStringLiteral("-z"), QStringLiteral("--stdin")})
        .setStandardInput(GitArguments::nulSeparated(filePaths));
    return arguments;
}

// Stage 1 is the common ancestor, 2 is ours and 3 is theirs. Stage 0, a path without a conflict,
// is refused like any other number.
bool isValidStage(unsigned stage, ErrorPtr* error)
{
    if (stage >= 1 && stage <= 3)
        return true;
    setError(error,
             Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                         {{QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("No such stage.")}}));
    return false;
}

// As git's diff shows a submodule's commit.
QByteArray submoduleText(const QString& commitHash)
{
    // The commit hash stands in full, followed by a newline, so that the sides of a submodule
    // conflict can be compared as one-line texts.
    return "Subproject commit " + commitHash.toLatin1() + '\n';
}

// None where the submodule is not checked out: git would take its empty folder for the
// superproject's.
std::optional<QByteArray> checkedOutCommitOfSubmodule(const ZODivRepository& superproject,
                                                      const QByteArray& filePath)
{
    // The path is bytes as git wrote them; decodeName turns them into the file name form Qt
    // expects before they are joined to the working tree's folder.
    const QString folder =
        QDir(superproject.workingTreeDirectoryPath()).filePath(QFile::decodeName(filePath));
    if (!ZODivRepository::isGitRepositoryAtPath(folder))
        return std::nullopt;
    // No error is passed on: a submodule whose HEAD names no commit yet gives no text, and the
    // caller's listing still succeeds.
    const std::optional<QString> head = ZODivRepositoryCommand::commitHashForRevision(
        ZODivRepository::repositoryWithPath(folder), QStringLiteral("HEAD"), nullptr);
    return head ? std::optional(submoduleText(*head)) : std::nullopt;
}

} // namespace

// Puts resolved paths back into conflict from the stages git kept when they were resolved. All
// records are gathered before git is run, so a path without kept stages fails the call while the
// index is still untouched.
bool ZODivWorkingTreeManager::recreateConflictsOfFiles(const QList<QByteArray>& filePaths,
                                                       ErrorPtr* error) const
{
    if (filePaths.isEmpty())
        return true;
    // `update-index --unresolve` reads the sides from HEAD and MERGE_HEAD, failing where one side
    // lacks the file, and `checkout -m` refuses those too: the kept stages are written directly.
    const std::optional<QList<ZODivIndexEntry>> keptEntries =
        stageList(QStringLiteral("--resolve-undo"), error);
    if (!keptEntries)
        return false;
    // A path still in conflict keeps its conflict as it is.
    const std::optional<QList<ZODivIndexEntry>> unmergedEntries = stageList(QStringLiteral("-u"), error);
    if (!unmergedEntries)
        return false;
    // Holds the paths to skip: at first those still in conflict, then each requested path as it is
    // handled, so that a path given twice gets one set of records.
    QSet<QByteArray> seenPaths;
    for (const ZODivIndexEntry& entry : *unmergedEntries)
        seenPaths.insert(entry.filePath);
    QHash<QByteArray, QList<ZODivIndexEntry>> keptStagesByPath;
    for (const ZODivIndexEntry& entry : *keptEntries) {
        if (entry.stage >= 1 && entry.stage <= 3)
            keptStagesByPath[entry.filePath].append(entry);
    }

    QByteArray indexInfo;
    QList<QByteArray> recreatedPaths;
    for (const QByteArray& path : filePaths) {
        if (seenPaths.contains(path))
            continue;
        seenPaths.insert(path);
        const QList<ZODivIndexEntry> stages = keptStagesByPath.value(path);
        if (stages.isEmpty()) {
            setError(error,
                     Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                                 {{QString::fromLatin1(ErrorFailureReasonKey),
                                   QStringLiteral("Git kept no versions of the conflict of “%1”.")
                                       .arg(QString::fromUtf8(path))},
                                  {QString::fromLatin1(ErrorFilePathKey), QString::fromUtf8(path)}}));
            return false;
        }
        // A mode 0 line first drops the resolved entry, then the stages go in.
        indexInfo += "0 " + QByteArray(stages.first().objectHash.size(), '0') + '\t' + path + '\0';
        // The order matters within a path: the removing line comes before its stages, since a
        // removal after them would take them out again.
        for (const ZODivIndexEntry& stage : stages)
            indexInfo += stage.indexInfoRecord();
        recreatedPaths.append(path);
    }
    // Empty when each requested path is already in conflict; their files are then left alone too,
    // with whatever the user has edited in them.
    if (indexInfo.isEmpty())
        return true;
    GitArguments updateIndex{QStringLiteral("update-index"), QStringLiteral("-z"),
                             QStringLiteral("--index-info")};
    updateIndex.setStandardInput(indexInfo);
    if (!run(updateIndex, error))
        return false;
    // Needs the index update above to have run, as it looks up the unmerged stages again. It gets
    // the recreated paths and not filePaths, so that files of conflicts still open are not
    // overwritten.
    return checkoutConflictOfFiles(recreatedPaths, error);
}

// Gives, for each path git kept stages of, the hashes of base, ours and theirs at positions 0 to
// 2. A stage the conflict lacked stays an empty string: a file added on both sides has an empty
// first hash.
std::optional<QHash<QByteArray, std::array<QString, 3>>>
ZODivWorkingTreeManager::resolvedConflictStageHashes(ErrorPtr* error) const
{
    const std::optional<QList<ZODivIndexEntry>> keptEntries =
        stageList(QStringLiteral("--resolve-undo"), error);
    if (!keptEntries)
        return std::nullopt;
    QHash<QByteArray, std::array<QString, 3>> stageHashesByPath;
    for (const ZODivIndexEntry& entry : *keptEntries) {
        std::array<QString, 3>& hashes = stageHashesByPath[entry.filePath];
        if (entry.stage >= 1 && entry.stage <= 3)
            hashes[size_t(entry.stage - 1)] = entry.objectHash;
    }
    return stageHashesByPath;
}

std::optional<QList<QByteArray>> ZODivWorkingTreeManager::unmergedFilePaths(ErrorPtr* error) const
{
    const std::optional<QList<ZODivIndexEntry>> entries = stageList(QStringLiteral("-u"), error);
    if (!entries)
        return std::nullopt;
    QList<QByteArray> filePaths;
    // git lists the index sorted by path, so the stages of one path follow each other and
    // comparing with the last path is enough: a.c at stages 1, 2, 3 and b.c at 2, 3 give a.c, b.c.
    for (const ZODivIndexEntry& entry : *entries)
        if (filePaths.isEmpty() || filePaths.last() != entry.filePath)
            filePaths.append(entry.filePath);
    return filePaths;
}

// The option picks the list: "-u" for paths in conflict now, "--resolve-undo" for the stages kept
// of resolved ones. With -z the paths arrive as unquoted bytes, and an empty output is no error of
// git's but a list without entries.
std::optional<QList<ZODivIndexEntry>> ZODivWorkingTreeManager::stageList(const QString& option,
                                                                         ErrorPtr* error) const
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        m_repository, {QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("-v"), option},
        ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request)
        return std::nullopt;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    return ZODivStatusParser::indexEntriesFromStageListOutput(*output, error);
}

// Collects the sides of the requested paths that are in conflict; other paths are absent from the
// result. Hashes and modes are filled in either way, the contents and the submodule fields only
// with readsContents, which costs further git runs.
std::optional<QHash<QByteArray, ZODivConflictVersions>>
ZODivWorkingTreeManager::conflictVersionsOfFiles(const QList<QByteArray>& filePaths, bool readsContents,
                                                 ErrorPtr* error) const
{
    const std::optional<QList<ZODivIndexEntry>> entries = stageList(QStringLiteral("-u"), error);
    if (!entries)
        return std::nullopt;
    const QSet<QByteArray> wanted(filePaths.cbegin(), filePaths.cend());
    QHash<QByteArray, ZODivConflictVersions> versionsByPath;
    QStringList hashes;
    QSet<QByteArray> submodulePaths;
    for (const ZODivIndexEntry& entry : *entries) {
        if (entry.stage < 1 || entry.stage > 3 || !wanted.contains(entry.filePath))
            continue;
        ZODivConflictVersions& versions = versionsByPath[entry.filePath];
        (entry.stage == 1   ? versions.ancestorHash
         : entry.stage == 2 ? versions.oursHash
                            : versions.theirsHash) = entry.objectHash;
        (entry.stage == 1   ? versions.ancestorMode
         : entry.stage == 2 ? versions.oursMode
                            : versions.theirsMode) = entry.fileMode;
        // A submodule's stage is a commit of its own repository, no blob of this one.
        if (entry.fileMode != ZODivFileMode::Submodule) {
            // Gathered for a single read of all blobs after the loop, instead of one git run for
            // each side.
            hashes.append(entry.objectHash);
        } else if (readsContents) {
            (entry.stage == 1   ? versions.ancestor
             : entry.stage == 2 ? versions.ours
                                : versions.theirs) = submoduleText(entry.objectHash);
            versions.isSubmodule = true;
            submodulePaths.insert(entry.filePath);
        }
    }
    if (!readsContents)
        return versionsByPath;
    // Done once for each path through the set, since a submodule can have up to three stages but
    // has one checked-out commit.
    for (const QByteArray& path : std::as_const(submodulePaths))
        versionsByPath[path].checkedOutSubmodule = checkedOutCommitOfSubmodule(m_repository, path);
    if (hashes.isEmpty())
        return versionsByPath;
    // The same blob can be a side of several paths. Duplicates must go before the read, because
    // the contents are matched to this list by position.
    hashes.removeDuplicates();
    const std::optional<QList<QByteArray>> contents =
        ZODivObjectCommands::contentsOfBlobs(m_repository, hashes, error);
    if (!contents)
        return std::nullopt;
    QHash<QString, QByteArray> contentsByHash;
    for (qsizetype index = 0; index < hashes.size(); ++index)
        contentsByHash.insert(hashes[index], contents->at(index));
    for (ZODivConflictVersions& versions : versionsByPath) {
        // A side that already has bytes is a submodule's text and is kept. A side without a hash
        // stays unset, which tells a missing version from an empty file, whose bytes are set but
        // of length 0.
        const auto fill = [&](const QString& hash, std::optional<QByteArray>& bytes) {
            if (!hash.isEmpty() && !bytes)
                bytes = contentsByHash.value(hash);
        };
        fill(versions.ancestorHash, versions.ancestor);
        fill(versions.oursHash, versions.ours);
        fill(versions.theirsHash, versions.theirs);
    }
    return versionsByPath;
}

// Writes one side's content over the working tree files and leaves the index in conflict;
// resolveFilesWithStage is what settles the entries.
bool ZODivWorkingTreeManager::checkoutStageOfFiles(const QList<QByteArray>& filePaths, unsigned stage,
                                                   ErrorPtr* error) const
{
    if (!isValidStage(stage, error))
        return false;
    if (filePaths.isEmpty())
        return true;
    return run(checkoutIndexArguments(filePaths, stage), error);
}

// Skips ordinary files among the paths and answers with the submodules it resolved, so that the
// caller can tell the two apart.
std::optional<QList<QByteArray>>
ZODivWorkingTreeManager::resolveSubmodulesWithStage(const QList<QByteArray>& filePaths, unsigned stage,
                                                    ErrorPtr* error) const
{
    return resolveWithStage(filePaths, stage, true, error);
}

// A path that lacks the stage is passed over and stays in conflict, so true means that git
// reported no failure, not that each path was resolved.
bool ZODivWorkingTreeManager::resolveFilesWithStage(const QList<QByteArray>& filePaths, unsigned stage,
                                                    ErrorPtr* error) const
{
    return resolveWithStage(filePaths, stage, false, error).has_value();
}

// Changes index entries only: the chosen stage is written back as stage 0 in a single update, and
// the files on disk are not touched.
std::optional<QList<QByteArray>> ZODivWorkingTreeManager::resolveWithStage(const QList<QByteArray>& filePaths,
                                                                           unsigned stage,
                                                                           bool submodulesOnly,
                                                                           ErrorPtr* error) const
{
    if (!isValidStage(stage, error))
        return std::nullopt;
    if (filePaths.isEmpty())
        return QList<QByteArray>();
    const std::optional<QList<ZODivIndexEntry>> entries = stageList(QStringLiteral("-u"), error);
    if (!entries)
        return std::nullopt;
    const QSet<QByteArray> wanted(filePaths.cbegin(), filePaths.cend());
    // A stage 0 entry replaces every stage of its path.
    QByteArray indexInfo;
    QList<QByteArray> resolved;
    for (const ZODivIndexEntry& entry : *entries) {
        // The mode is tested on the chosen stage alone: where ours is a submodule and theirs a
        // file, stage 2 counts as a submodule and stage 3 does not.
        if (entry.stage != int(stage) || (submodulesOnly && entry.fileMode != ZODivFileMode::Submodule) ||
            !wanted.contains(entry.filePath))
            continue;
        // The copy keeps the mode, hash and path of the chosen side; just the stage number
        // changes.
        ZODivIndexEntry resolution = entry;
        resolution.stage = 0;
        indexInfo += resolution.indexInfoRecord();
        resolved.append(entry.filePath);
    }
    if (indexInfo.isEmpty())
        return resolved;
    GitArguments updateIndex{QStringLiteral("update-index"), QStringLiteral("-z"),
                             QStringLiteral("--index-info")};
    updateIndex.setStandardInput(indexInfo);
    if (!run(updateIndex, error))
        return std::nullopt;
    return resolved;
}

// Writes the files as the conflict left them: merged with markers where both sides have text,
// otherwise the content of the side that is there. The paths have to be unmerged in the index
// already; others are skipped.
bool ZODivWorkingTreeManager::checkoutConflictOfFiles(const QList<QByteArray>& filePaths,
                                                      ErrorPtr* error) const
{
    if (filePaths.isEmpty())
        return true;
    const std::optional<QList<ZODivIndexEntry>> entries = stageList(QStringLiteral("-u"), error);
    if (!entries)
        return false;
    struct Sides {
        bool hasOurs = false;
        bool hasTheirs = false;
        bool isSubmodule = false;
        bool isSymbolicLink = false;
    };
    QHash<QByteArray, Sides> sidesByPath;
    for (const ZODivIndexEntry& entry : *entries) {
        Sides& sides = sidesByPath[entry.filePath];
        sides.hasOurs = sides.hasOurs || entry.stage == 2;
        sides.hasTheirs = sides.hasTheirs || entry.stage == 3;
        sides.isSubmodule = sides.isSubmodule || entry.fileMode == ZODivFileMode::Submodule;
        // A link in the base alone does not count: if both sides replaced it by a regular file,
        // stages 2 and 3 can still be merged as text.
        sides.isSymbolicLink =
            sides.isSymbolicLink || (entry.stage >= 2 && entry.fileMode == ZODivFileMode::SymbolicLink);
    }
    // `checkout -m` merges only where both sides have the file and refuses the whole list over a
    // path one side deleted ("does not have all necessary versions"): there the conflict left the
    // other side's content. A conflicted submodule has no file for markers (`checkout -m` reads its
    // commits as blobs and fails): its folder is left as it is. A file both sides deleted stays so.
    // A link's target is no text to merge: `checkout -m` would point it at a path of conflict markers,
    // where the merge leaves HEAD's link.
    QList<QByteArray> mergedPaths;
    QList<QByteArray> oursPaths;
    QList<QByteArray> theirsPaths;
    for (const QByteArray& path : filePaths) {
        // Absent when the path is not in conflict. Passing it on would make git check out its
        // index version over the user's file.
        const auto found = sidesByPath.constFind(path);
        if (found == sidesByPath.cend() || found->isSubmodule)
            continue;
        // Example: stages 1, 2, 3 of a text file go to the merge, stages 1 and 3 (deleted by us)
        // to theirs, stage 1 alone to no list. A link with both sides falls through to ours.
        if (found->hasOurs && found->hasTheirs && !found->isSymbolicLink)
            mergedPaths.append(path);
        else if (found->hasOurs)
            oursPaths.append(path);
        else if (found->hasTheirs)
            theirsPaths.append(path);
    }
    // An empty list counts as done, so git runs just for the groups that have paths. The first
    // failure stops the chain, and files written by an earlier group stay written.
    return (mergedPaths.isEmpty() ||
            checkOutPaths({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-m"),
                           QStringLiteral("--no-recurse-submodules")},
                          mergedPaths, error)) &&
           checkoutStageOfFiles(oursPaths, 2, error) && checkoutStageOfFiles(theirsPaths, 3, error);
}

// Exports one side of each file below another folder, keeping the paths' subfolders; the working
// tree files and the index stay as they are.
std::optional<QList<QByteArray>>
ZODivWorkingTreeManager::saveStageOfFiles(const QList<QByteArray>& filePaths, unsigned stage,
                                          const QString& destinationFolderPath, ErrorPtr* error) const
{
    if (!isValidStage(stage, error))
        return std::nullopt;
    if (filePaths.isEmpty())
        return QList<QByteArray>();
    // Made absolute because git would take a relative prefix from the folder it runs in, not from
    // this process's current one.
    const QString folder = QDir::cleanPath(QDir(destinationFolderPath).absolutePath());
    if (!run(checkoutIndexArguments(filePaths, stage, folder + QLatin1Char('/')), error))
        return std::nullopt;
    QList<QByteArray> written;
    // The names are put together from the request, in its order, as git reports none: "/tmp/out"
    // and "src/a.c" give "/tmp/out/src/a.c". The path's own bytes are appended without a
    // conversion.
    for (const QByteArray& path : filePaths)
        written.append(QFile::encodeName(folder) + '/' + path);
    return written;
}
