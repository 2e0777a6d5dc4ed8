#include "VLGitLoadMergeConflictInfoOperation.h"

#include "Assert.h"
#include "VLGitErrors.h"
#include "ZODivCommit.h"
#include "ZODivConflictVersions.h"
#include "ZODivLogOptions.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <future>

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
    if (entry.isUnmergedStatusAddedByThem())
        return {Status::Deleted, Status::Added, false, ResultState::TheirVersion, ResultState::TheirVersion};
    if (entry.isUnmergedStatusAddedByUs())
        return {Status::Added, Status::Deleted, false, ResultState::MyVersion, ResultState::MyVersion};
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
VLGitLoadMergeConflictInfoOperation::commitOfRevision(const std::optional<QString>& revision) const
{
    if (!revision || revision->isEmpty())
        return std::nullopt;
    ZODivLogOptions options;
    options.limit = 1;
    // A commit that cannot be read leaves its side without one: the versions still show.
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions({*revision}, {}, gitRepository(), options, nullptr);
    if (!commits || commits->isEmpty())
        return std::nullopt;
    return VLGitCommit::commitWithZODivCommit(commits->first(), repositoryID());
}

void VLGitLoadMergeConflictInfoOperation::execute()
{
    ErrorPtr error;
    QList<QByteArray> filePaths;
    for (const VLGitWorkingTreeEntry& entry : m_entries)
        filePaths.append(entry.filePath());
    const ZODivWorkingTreeManager git =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    const QDir root(gitRepository().workingTreeDirectoryPath());
    const auto failure = [&](const QByteArray& filePath, const QString& reason) {
        return VLGitErrors::appGitErrorWithCode(
            VLGitErrorCode::VLGitGenericError,
            {{QString::fromLatin1(ErrorFailureReasonKey), reason.arg(QString::fromUtf8(filePath))},
             {QString::fromLatin1(ErrorFilePathKey), root.filePath(QString::fromUtf8(filePath))}});
    };
    const auto readFile = [&](const QByteArray& filePath, ErrorPtr* readError) -> std::optional<QByteArray> {
        QFile contents(root.filePath(QString::fromUtf8(filePath)));
        if (!contents.open(QIODevice::ReadOnly)) {
            *readError =
                failure(filePath, QStringLiteral("“%1” could not be read: ") + contents.errorString());
            return std::nullopt;
        }
        return contents.readAll();
    };

    // The working files there are; without contents, their hashes in one run, beside the reads of
    // the stages and the commits, which need none of them.
    QList<bool> hasFile;
    QList<QByteArray> hashedPaths;
    for (const QByteArray& filePath : filePaths) {
        const QFileInfo file(root.filePath(QString::fromUtf8(filePath)));
        hasFile.append(file.exists() && !file.isDir());
        if (hasFile.last() && !m_readsContents)
            hashedPaths.append(filePath);
    }
    ErrorPtr hashError;
    std::future<std::optional<QStringList>> hashing =
        std::async(std::launch::async, [&] { return git.rawHashesOfFiles(hashedPaths, false, &hashError); });
    std::future<std::pair<std::optional<VLGitCommit>, std::optional<VLGitCommit>>> commits =
        std::async(std::launch::async, [this] {
            if (!m_mergeStatus)
                return std::pair<std::optional<VLGitCommit>, std::optional<VLGitCommit>>();
            // In a rebase my side is the commit being replayed onto HEAD.
            const std::optional<QString> head = m_mergeStatus->originalRevision()
                                                    ? m_mergeStatus->originalRevision()
                                                    : std::optional<QString>(QStringLiteral("HEAD"));
            const std::optional<QString>& replayed = m_mergeStatus->lastSequenceRevision();
            return std::pair(commitOfRevision(m_swapsSides ? (replayed ? replayed : head) : head),
                             commitOfRevision(m_swapsSides ? std::optional<QString>(QStringLiteral("HEAD"))
                                                           : m_mergeStatus->mergedRevision()));
        });
    const std::optional<QHash<QByteArray, ZODivConflictVersions>> versionsByPath =
        git.conflictVersionsOfFiles(filePaths, m_readsContents, &error);
    const std::optional<QStringList> hashes = hashing.get();
    const auto [myCommit, theirCommit] = commits.get();
    if (!versionsByPath)
        return finishWithError(error);
    if (!hashes)
        return finishWithError(hashError);
    for (const QByteArray& filePath : filePaths)
        if (!versionsByPath->contains(filePath))
            return finishWithError(failure(filePath, QStringLiteral("“%1” is not in conflict.")));

    QList<VLGitMergeConflictInfo> infos;
    qsizetype hashIndex = 0;
    for (qsizetype index = 0; index < m_entries.size(); ++index) {
        const VLGitWorkingTreeEntry& entry = m_entries[index];
        const ZODivConflictVersions& versions = versionsByPath->value(entry.filePath());
        VLGitMergeConflictInfo info;
        info.filePath = entry.filePath();
        info.myContents = m_swapsSides ? versions.theirs : versions.ours;
        info.theirContents = m_swapsSides ? versions.ours : versions.theirs;
        info.myObjectHash = m_swapsSides ? versions.theirsHash : versions.oursHash;
        info.theirObjectHash = m_swapsSides ? versions.oursHash : versions.theirsHash;
        info.ancestorObjectHash = versions.ancestorHash;
        const Kind kind = kindOfEntry(entry);
        info.myFileStatus = m_swapsSides ? kind.theirs : kind.mine;
        info.theirFileStatus = m_swapsSides ? kind.mine : kind.theirs;
        info.isMergeable = kind.isMergeable;
        bool matchesMine = false;
        bool matchesTheirs = false;
        std::function<bool()> hasMarkers;
        if (hasFile[index] && m_readsContents) {
            info.currentContents = readFile(info.filePath, &error);
            if (!info.currentContents)
                return finishWithError(error);
            matchesMine = info.myContents && info.currentContents == info.myContents;
            matchesTheirs = info.theirContents && info.currentContents == info.theirContents;
            hasMarkers = [&info] {
                return VLGitMergeConflictInfo::containsMergeMarkers(*info.currentContents);
            };
        } else if (hasFile[index]) {
            const QString& hash = hashes->at(hashIndex++);
            matchesMine = !info.myObjectHash.isEmpty() && hash == info.myObjectHash;
            matchesTheirs = !info.theirObjectHash.isEmpty() && hash == info.theirObjectHash;
            hasMarkers = [&] {
                const std::optional<QByteArray> contents = readFile(info.filePath, &error);
                return contents && VLGitMergeConflictInfo::containsMergeMarkers(*contents);
            };
        }
        info.resultState = resultState(info, hasFile[index], matchesMine, matchesTheirs, hasMarkers);
        if (error)
            return finishWithError(error);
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
        infos.append(std::move(info));
    }
    const std::lock_guard lock(m_mutex);
    m_infos = std::move(infos);
}
