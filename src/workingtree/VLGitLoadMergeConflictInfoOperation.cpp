#include "VLGitLoadMergeConflictInfoOperation.h"

#include "Assert.h"
#include "ParallelParts.h"
#include "VLGitConflictedFileScanCache.h"
#include "VLGitErrors.h"
#include "ZODivCommit.h"
#include "ZODivConflictVersions.h"
#include "ZODivDiff.h"
#include "ZODivDiffCommands.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"
#include "ZODivTreeEntry.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <future>
#include <system_error>
#include <vector>

namespace {

using Status = VLGitFileStatus;
using ResultState = VLGitMergeResultState;

// The statuses of both sides by the kind of conflict, whether their contents merge, and the result
// state the file starts in (for a deletion on both sides either one).
struct Kind {
    Status mine;
    Status theirs;
    bool isMergeable;
    ResultState original;
    ResultState alsoOriginal;
};

Kind kindOfEntry(const VLGitWorkingTreeEntry& entry)
{
    // Added on one side only: the other never had a file at this path, and deleted none.
    if (entry.isUnmergedStatusAddedByThem())
        return {Status::None, Status::Added, false, ResultState::TheirVersion, ResultState::TheirVersion};
    if (entry.isUnmergedStatusAddedByUs())
        return {Status::Added, Status::None, false, ResultState::MyVersion, ResultState::MyVersion};
    if (entry.isUnmergedStatusBothAdded())
        return {Status::Added, Status::Added, true, ResultState::Conflicted, ResultState::Conflicted};
    if (entry.isUnmergedStatusBothDeleted())
        return {Status::Deleted, Status::Deleted, false, ResultState::MyVersion, ResultState::TheirVersion};
    if (entry.isUnmergedStatusBothModified())
        return {Status::Modified, Status::Modified, true, ResultState::Conflicted, ResultState::Conflicted};
    if (entry.isUnmergedStatusDeletedByThem())
        return {Status::Modified, Status::Deleted, false, ResultState::MyVersion, ResultState::MyVersion};
    if (entry.isUnmergedStatusDeletedByUs())
        return {Status::Deleted, Status::Modified, false, ResultState::TheirVersion,
                ResultState::TheirVersion};
    return {Status::None, Status::None, false, ResultState::None, ResultState::None};
}

// What the working file holds against both sides, from whether it matches each; `hasMarkers` reads
// the file only when it matches neither.
ResultState resultState(const VLGitMergeConflictInfo& info, bool hasFile, bool matchesMine,
                        bool matchesTheirs, const std::function<bool()>& hasMarkers)
{
    if (!hasFile) {
        if (info.myObjectHash.isEmpty())
            return ResultState::MyVersion;
        return info.theirObjectHash.isEmpty() ? ResultState::TheirVersion : ResultState::Other;
    }
    if (matchesMine)
        return ResultState::MyVersion;
    if (matchesTheirs)
        return ResultState::TheirVersion;
    // Only where both sides have text that git merged line by line can markers stand.
    if (info.isMergeable && hasMarkers())
        return ResultState::Conflicted;
    return ResultState::Other;
}

// The path the side of `sideHash` keeps the file at where the other side renamed it to
// `filePath` and git merged the two there: that side's commit has no file at the path, and the
// other's renamed one of its files to it. None otherwise, or where git cannot tell.
std::optional<QByteArray> formerPathOfSide(const ZODivRepository& repository, const QString& sideHash,
                                           const QString& otherHash, const QByteArray& filePath)
{
    const std::optional<QList<ZODivTreeEntry>> atPath = ZODivTreeEntry::allTreeEntriesForRevision(
        sideHash, QString::fromUtf8(filePath), repository, ZODivTreeEntryOptionFilesOnly, nullptr);
    if (!atPath || !atPath->isEmpty())
        return std::nullopt;
    const std::optional<QList<ZODivDiff>> diffs =
        ZODivDiffCommands::summariesByComparingRevisions(repository, sideHash, otherHash, {}, {}, nullptr);
    for (const ZODivDiff& diff : diffs.value_or(QList<ZODivDiff>()))
        if (diff.isFileStatusRenamed() && diff.filePathBytes() == filePath)
            return diff.oldFilePathBytes();
    return std::nullopt;
}

// Whether the side's stage flips the ancestor's executable bit; a link, a submodule or a stage
// missing on either end changes no bit. Without an ancestor, two regular files added with different
// bits: git leaves the working file with ours, and choosing a side takes its bit.
VLGitMergeConflictInfo::ExecutableBitChange executableBitChange(ZODivFileMode ancestor, ZODivFileMode side,
                                                                ZODivFileMode otherSide)
{
    using Change = VLGitMergeConflictInfo::ExecutableBitChange;
    const auto isRegularFile = [](ZODivFileMode mode) {
        return mode == ZODivFileMode::RegularFile || mode == ZODivFileMode::ExecutableFile;
    };
    if (ancestor == ZODivFileMode::None && isRegularFile(side) && isRegularFile(otherSide) &&
        side != otherSide)
        return side == ZODivFileMode::ExecutableFile ? Change::AddedExecutable : Change::AddedNotExecutable;
    if (ancestor == ZODivFileMode::RegularFile && side == ZODivFileMode::ExecutableFile)
        return Change::MadeExecutable;
    if (ancestor == ZODivFileMode::ExecutableFile && side == ZODivFileMode::RegularFile)
        return Change::MadeNotExecutable;
    return Change::None;
}

} // namespace

VLGitLoadMergeConflictInfoOperation::VLGitLoadMergeConflictInfoOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitWorkingTreeEntry> entries,
    std::optional<VLGitMergeStatus> mergeStatus, bool swapsSides, bool readsContents)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_entries(std::move(entries))
    , m_mergeStatus(std::move(mergeStatus))
    , m_swapsSides(swapsSides)
    , m_readsContents(readsContents)
{
    for (const VLGitWorkingTreeEntry& entry : m_entries)
        VL_PARAMETER_ASSERT(!entry.filePath().isEmpty(), "entry");
}

QList<VLGitMergeConflictInfo> VLGitLoadMergeConflictInfoOperation::loadedInfos() const
{
    const std::lock_guard lock(m_mutex);
    return m_infos;
}

VLGitMergeConflictInfo VLGitLoadMergeConflictInfoOperation::loadedInfo() const
{
    const std::lock_guard lock(m_mutex);
    return m_infos.value(0);
}

QString VLGitLoadMergeConflictInfoOperation::title() const
{
    return QStringLiteral("Load Merge Conflict Info");
}

VLGitRepositoryOperationType VLGitLoadMergeConflictInfoOperation::type() const
{
    return VLGitRepositoryOperationType::Merge;
}

QStringList VLGitLoadMergeConflictInfoOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupWorkingTree)};
}

std::optional<VLGitCommit>
VLGitLoadMergeConflictInfoOperation::commitOfRevision(const std::optional<QString>& revision,
                                                      const ZODivRepository& repository) const
{
    if (!revision || revision->isEmpty())
        return std::nullopt;
    ZODivLogOptions options;
    options.limit = 1;
    // A commit that cannot be read leaves its side without one: the versions still show.
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions({*revision}, {}, repository, options, nullptr);
    if (!commits || commits->isEmpty())
        return std::nullopt;
    return VLGitCommit::commitWithZODivCommit(commits->first(), repositoryID());
}

void VLGitLoadMergeConflictInfoOperation::execute()
{
    ErrorPtr error;
    const ZODivWorkingTreeManager git =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    const QDir root(gitRepository().workingTreeDirectoryPath());
    const QByteArray rootPath = QFile::encodeName(root.path()) + '/';
    const auto failure = [&](const QByteArray& filePath, const QString& reason) {
        return VLGitErrors::appGitErrorWithCode(
            VLGitErrorCode::VLGitGenericError,
            {{QString::fromLatin1(ErrorFailureReasonKey), reason.arg(QString::fromUtf8(filePath))},
             {QString::fromLatin1(ErrorFilePathKey), root.filePath(QString::fromUtf8(filePath))}});
    };

    // The commits need none of the stages: they are read beside them.
    std::future<std::pair<std::optional<VLGitCommit>, std::optional<VLGitCommit>>> commits;
    if (m_mergeStatus && m_readsContents)
        commits = std::async(std::launch::async, [this] {
            // In a rebase my side is the commit being replayed onto HEAD.
            const std::optional<QString> head = m_mergeStatus->originalRevision()
                                                    ? m_mergeStatus->originalRevision()
                                                    : std::optional<QString>(QStringLiteral("HEAD"));
            const std::optional<QString>& replayed = m_mergeStatus->lastSequenceRevision();
            return std::pair(
                commitOfRevision(m_swapsSides ? (replayed ? replayed : head) : head, gitRepository()),
                commitOfRevision(m_swapsSides ? std::optional<QString>(QStringLiteral("HEAD"))
                                              : m_mergeStatus->mergedRevision(),
                                 gitRepository()));
        });
    const auto waitForCommits = [&commits] {
        if (commits.valid())
            commits.wait();
    };
    // Without contents, the stages' hashes the status listed do, when it listed them for all.
    const bool statusHasStages = !m_readsContents && std::all_of(m_entries.cbegin(), m_entries.cend(),
                                                                 [](const VLGitWorkingTreeEntry& entry) {
                                                                     return entry.hasUnmergedStageHashes();
                                                                 });
    // In the entries' order.
    std::vector<ZODivConflictVersions> versionsOfEntries;
    versionsOfEntries.reserve(size_t(m_entries.size()));
    if (statusHasStages) {
        for (const VLGitWorkingTreeEntry& entry : m_entries) {
            ZODivConflictVersions& versions = versionsOfEntries.emplace_back();
            versions.ancestorHash = entry.unmergedStageHash(1);
            versions.oursHash = entry.unmergedStageHash(2);
            versions.theirsHash = entry.unmergedStageHash(3);
        }
    } else {
        QList<QByteArray> filePaths;
        for (const VLGitWorkingTreeEntry& entry : m_entries)
            filePaths.append(entry.filePath());
        const std::optional<QHash<QByteArray, ZODivConflictVersions>> versionsByPath =
            git.conflictVersionsOfFiles(filePaths, m_readsContents, &error);
        if (!versionsByPath) {
            waitForCommits();
            return finishWithError(error);
        }
        for (const QByteArray& filePath : filePaths) {
            const auto found = versionsByPath->constFind(filePath);
            if (found == versionsByPath->cend()) {
                waitForCommits();
                return finishWithError(failure(filePath, QStringLiteral("“%1” is not in conflict.")));
            }
            versionsOfEntries.push_back(*found);
        }
    }

    const auto [myCommit, theirCommit] =
        commits.valid() ? commits.get() : std::pair<std::optional<VLGitCommit>, std::optional<VLGitCommit>>();

    // One entry's info from its versions and its working file: the file's contents, or without
    // them its scan. An error names the file.
    const auto makeInfo = [&](qsizetype index, const VLGitConflictedFileScan* file,
                              VLGitMergeConflictInfo& info) -> ErrorPtr {
        const VLGitWorkingTreeEntry& entry = m_entries[index];
        const ZODivConflictVersions& versions = versionsOfEntries[size_t(index)];
        info.filePath = entry.filePath();
        info.myContents = m_swapsSides ? versions.theirs : versions.ours;
        info.theirContents = m_swapsSides ? versions.ours : versions.theirs;
        info.myObjectHash = m_swapsSides ? versions.theirsHash : versions.oursHash;
        info.theirObjectHash = m_swapsSides ? versions.oursHash : versions.theirsHash;
        info.ancestorObjectHash = versions.ancestorHash;
        const auto oursChange =
            executableBitChange(versions.ancestorMode, versions.oursMode, versions.theirsMode);
        const auto theirsChange =
            executableBitChange(versions.ancestorMode, versions.theirsMode, versions.oursMode);
        info.myExecutableBitChange = m_swapsSides ? theirsChange : oursChange;
        info.theirExecutableBitChange = m_swapsSides ? oursChange : theirsChange;
        const Kind kind = kindOfEntry(entry);
        info.myFileStatus = m_swapsSides ? kind.theirs : kind.mine;
        info.theirFileStatus = m_swapsSides ? kind.mine : kind.theirs;
        info.isSubmodule = versions.isSubmodule;
        // git's merge tool asks on its terminal which side a link takes: it opens no tool for one.
        info.isMergeable = kind.isMergeable && !versions.isSubmodule && !entry.isSymbolicLink();
        bool hasFile = false;
        bool matchesMine = false;
        bool matchesTheirs = false;
        std::function<bool()> hasMarkers;
        if (!file) {
            const QFileInfo fileInfo(root.filePath(QString::fromUtf8(info.filePath)));
            // A symbolic link holds its target's path, as its stages do; followed, a link to
            // nowhere read as deleted and any other as an edit.
            if (versions.checkedOutSubmodule) {
                hasFile = true;
                info.currentContents = versions.checkedOutSubmodule;
            } else if (fileInfo.isSymLink()) {
                std::error_code code;
                const std::filesystem::path target =
                    std::filesystem::read_symlink(QFile::encodeName(fileInfo.filePath()).toStdString(), code);
                if (code)
                    return failure(info.filePath, QStringLiteral("“%1” could not be read: ") +
                                                      QString::fromLocal8Bit(code.message()));
                hasFile = true;
                info.currentContents = QByteArray::fromStdString(target.native());
            } else if ((hasFile = fileInfo.exists() && !fileInfo.isDir())) {
                QFile contents(fileInfo.filePath());
                if (!contents.open(QIODevice::ReadOnly))
                    return failure(info.filePath,
                                   QStringLiteral("“%1” could not be read: ") + contents.errorString());
                info.currentContents = contents.readAll();
            }
            if (hasFile) {
                matchesMine = info.myContents && info.currentContents == info.myContents;
                matchesTheirs = info.theirContents && info.currentContents == info.theirContents;
                hasMarkers = [&info] {
                    return VLGitMergeConflictInfo::containsMergeMarkers(*info.currentContents);
                };
            }
        } else {
            if (!file->readError.isEmpty())
                return failure(info.filePath, QStringLiteral("“%1” could not be read: ") + file->readError);
            hasFile = file->exists;
            matchesMine = !info.myObjectHash.isEmpty() && file->hash == info.myObjectHash;
            matchesTheirs = !info.theirObjectHash.isEmpty() && file->hash == info.theirObjectHash;
            hasMarkers = [file] { return file->hasMarkers; };
        }
        // A submodule that is not checked out has no commit to tell a side by: it stands as the
        // merge left it (its empty folder is no version, and git's add refuses it).
        const bool isSubmoduleNotCheckedOut = versions.isSubmodule && !versions.checkedOutSubmodule;
        info.resultState = isSubmoduleNotCheckedOut
                               ? kind.original
                               : resultState(info, hasFile, matchesMine, matchesTheirs, hasMarkers);
        // A side stands in the file as git checks it out: with CRLF endings, in its
        // working-tree-encoding, smudged. A file that matches neither side as it stands is compared
        // as git would stage it, so that such a side reads as that side and not as an edit.
        if (info.resultState == ResultState::Other && hasFile && !versions.isSubmodule &&
            !entry.isSymbolicLink()) {
            const std::optional<QStringList> staged = git.stagedHashesOfFiles({info.filePath}, nullptr);
            if (staged && staged->size() == 1) {
                matchesMine = !info.myObjectHash.isEmpty() && staged->first() == info.myObjectHash;
                matchesTheirs = !info.theirObjectHash.isEmpty() && staged->first() == info.theirObjectHash;
                info.resultState = resultState(info, hasFile, matchesMine, matchesTheirs, hasMarkers);
            }
        }
        // During a rebase the sides are swapped, and so are the states a side's version means.
        const auto original = [&](ResultState state) {
            if (m_swapsSides && state == ResultState::MyVersion)
                return ResultState::TheirVersion;
            if (m_swapsSides && state == ResultState::TheirVersion)
                return ResultState::MyVersion;
            return state;
        };
        info.isOriginalUnmergedState =
            info.resultState != ResultState::None &&
            (info.resultState == original(kind.original) || info.resultState == original(kind.alsoOriginal));
        info.myCommit = myCommit;
        info.theirCommit = theirCommit;
        if (entry.isUnmergedStatusBothModified() && myCommit && theirCommit) {
            info.myFormerFilePath = formerPathOfSide(gitRepository(), myCommit->commitHash(),
                                                     theirCommit->commitHash(), info.filePath);
            if (!info.myFormerFilePath)
                info.theirFormerFilePath = formerPathOfSide(gitRepository(), theirCommit->commitHash(),
                                                            myCommit->commitHash(), info.filePath);
        }
        // The stages of a submodule are commits of its own repository, which tells what they are.
        if (versions.isSubmodule && versions.checkedOutSubmodule) {
            const ZODivRepository submodule =
                ZODivRepository::repositoryAtPath(root.filePath(QString::fromUtf8(info.filePath)));
            if (submodule.isValid()) {
                const auto commitOfStage = [&](const QString& hash) {
                    return hash.isEmpty() ? std::nullopt : commitOfRevision(hash, submodule);
                };
                info.mySubmoduleCommit = commitOfStage(info.myObjectHash);
                info.theirSubmoduleCommit = commitOfStage(info.theirObjectHash);
            }
        }
        return nullptr;
    };

    const qsizetype count = m_entries.size();
    std::vector<VLGitMergeConflictInfo> made{size_t(count)};
    std::vector<ErrorPtr> errors{size_t(count)};
    if (m_readsContents) {
        for (qsizetype index = 0; index < count; ++index)
            if ((errors[size_t(index)] = makeInfo(index, nullptr, made[size_t(index)])))
                break;
    } else {
        // Without contents every working file is read once, hashed and scanned at the same time,
        // in a few runs side by side that make the infos too: no git run, and no second read of a
        // file that matches neither side. A file the last status load read beside git and that
        // holds the same since is not read again.
        const std::shared_ptr<const VLGitConflictedFileScanCache::Scans> scanned =
            VLGitConflictedFileScanCache::cacheForRepository(repositoryID())->scans();
        // The reads wait on the file system far more than they compute: eight runs for a thousand
        // files took a quarter less time than four on a loaded machine.
        runForEachInParts(count, 8, [&](qsizetype index) {
            const QByteArray& filePath = m_entries[index].filePath();
            const ZODivConflictVersions& versions = versionsOfEntries[size_t(index)];
            const QString& sideHash =
                versions.oursHash.isEmpty() ? versions.theirsHash : versions.oursHash;
            const VLGitConflictedFileScan::Request request{
                filePath, VLGitConflictedFileScanCache::algorithmOfStageHash(sideHash), !sideHash.isEmpty(),
                kindOfEntry(m_entries[index]).isMergeable};
            const QByteArray path = rootPath + filePath;
            const auto found = scanned->constFind(filePath);
            const VLGitConflictedFileScan file = found != scanned->cend() && found->answers(path, request)
                                                     ? *found
                                                     : VLGitConflictedFileScan::scanFile(path, request);
            errors[size_t(index)] = makeInfo(index, &file, made[size_t(index)]);
        });
    }
    for (const ErrorPtr& failed : errors)
        if (failed)
            return finishWithError(failed);
    QList<VLGitMergeConflictInfo> infos(std::make_move_iterator(made.begin()),
                                        std::make_move_iterator(made.end()));
    const std::lock_guard lock(m_mutex);
    m_infos = std::move(infos);
}
