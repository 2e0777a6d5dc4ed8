#include "VLGitLoadMergeConflictInfoOperation.h"

#include "Assert.h"
#include "VLGitErrors.h"
#include "VLGitMergeMarkerScanner.h"
#include "ZODivCommit.h"
#include "ZODivConflictVersions.h"
#include "ZODivLogOptions.h"
#include "ZODivWorkingTreeManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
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

// What one working file holds against the stages: its raw blob hash (as `git hash-object
// --no-filters` has it, a symbolic link's its target) in the object format of the stage hashes,
// and whether it carries conflict markers; read once, piece by piece.
struct WorkingFile {
    bool exists = false;
    QString hash;
    bool hasMarkers = false;
    QString readError;
};

WorkingFile scanWorkingFile(const QByteArray& path, QCryptographicHash::Algorithm algorithm, bool hashes,
                            bool scansMarkers)
{
    WorkingFile file;
    struct stat status;
    if (::lstat(path.constData(), &status) != 0 || (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)))
        return file;
    file.exists = true;
    QCryptographicHash hash(algorithm);
    if (S_ISLNK(status.st_mode)) {
        QByteArray target(qsizetype(status.st_size) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0) {
            file.readError = QString::fromLocal8Bit(std::strerror(errno));
            return file;
        }
        target.truncate(length);
        hash.addData("blob " + QByteArray::number(target.size()) + '\0');
        hash.addData(target);
        file.hash = QString::fromLatin1(hash.result().toHex());
        return file;
    }
    if (!hashes && !scansMarkers)
        return file;
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        file.readError = QString::fromLocal8Bit(std::strerror(errno));
        return file;
    }
    hash.addData("blob " + QByteArray::number(qint64(status.st_size)) + '\0');
    VLGitMergeMarkerScanner scanner;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            file.readError = QString::fromLocal8Bit(std::strerror(errno));
        if (count <= 0)
            break;
        const QByteArrayView piece(buffer, count);
        if (hashes)
            hash.addData(piece);
        if (scansMarkers)
            scanner.addData(piece);
    }
    ::close(descriptor);
    if (hashes)
        file.hash = QString::fromLatin1(hash.result().toHex());
    file.hasMarkers = scansMarkers && scanner.hasMarkers();
    return file;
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
    const QByteArray rootPath = QFile::encodeName(root.path()) + '/';
    const auto failure = [&](const QByteArray& filePath, const QString& reason) {
        return VLGitErrors::appGitErrorWithCode(
            VLGitErrorCode::VLGitGenericError,
            {{QString::fromLatin1(ErrorFailureReasonKey), reason.arg(QString::fromUtf8(filePath))},
             {QString::fromLatin1(ErrorFilePathKey), root.filePath(QString::fromUtf8(filePath))}});
    };

    // The commits need none of the stages: they are read beside them.
    std::future<std::pair<std::optional<VLGitCommit>, std::optional<VLGitCommit>>> commits =
        std::async(std::launch::async, [this] {
            if (!m_mergeStatus || !m_readsContents)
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
    // Without contents, the stages' hashes the status listed do, when it listed them for all.
    const bool statusHasStages = !m_readsContents && std::all_of(m_entries.cbegin(), m_entries.cend(),
                                                                 [](const VLGitWorkingTreeEntry& entry) {
                                                                     return entry.hasUnmergedStageHashes();
                                                                 });
    std::optional<QHash<QByteArray, ZODivConflictVersions>> versionsByPath;
    if (statusHasStages) {
        versionsByPath.emplace();
        for (const VLGitWorkingTreeEntry& entry : m_entries) {
            ZODivConflictVersions& versions = (*versionsByPath)[entry.filePath()];
            versions.ancestorHash = entry.unmergedStageHash(1);
            versions.oursHash = entry.unmergedStageHash(2);
            versions.theirsHash = entry.unmergedStageHash(3);
        }
    } else {
        versionsByPath = git.conflictVersionsOfFiles(filePaths, m_readsContents, &error);
    }
    if (!versionsByPath) {
        commits.wait();
        return finishWithError(error);
    }
    for (const QByteArray& filePath : filePaths) {
        if (!versionsByPath->contains(filePath)) {
            commits.wait();
            return finishWithError(failure(filePath, QStringLiteral("“%1” is not in conflict.")));
        }
    }

    // Without contents every working file is read once, hashed and scanned at the same time, in a
    // few runs side by side: no git run, and no second read of a file that matches neither side.
    std::vector<WorkingFile> files(size_t(m_readsContents ? 0 : m_entries.size()));
    if (!m_readsContents) {
        const qsizetype count = m_entries.size();
        // The reads wait on the file system far more than they compute: eight runs for a thousand
        // files took a quarter less time than four on a loaded machine.
        const qsizetype runs = std::clamp<qsizetype>(count / 64, 1, 8);
        std::vector<std::future<void>> scans;
        for (qsizetype run = 0; run < runs; ++run)
            scans.push_back(std::async(std::launch::async, [&, run] {
                for (qsizetype index = run; index < count; index += runs) {
                    const QByteArray& filePath = m_entries[index].filePath();
                    const ZODivConflictVersions& versions = *versionsByPath->constFind(filePath);
                    const QString& sideHash =
                        versions.oursHash.isEmpty() ? versions.theirsHash : versions.oursHash;
                    files[size_t(index)] = scanWorkingFile(
                        rootPath + filePath,
                        sideHash.size() == 64 ? QCryptographicHash::Sha256 : QCryptographicHash::Sha1,
                        !sideHash.isEmpty(), kindOfEntry(m_entries[index]).isMergeable);
                }
            }));
        for (std::future<void>& scan : scans)
            scan.get();
    }
    const auto [myCommit, theirCommit] = commits.get();

    QList<VLGitMergeConflictInfo> infos;
    for (qsizetype index = 0; index < m_entries.size(); ++index) {
        const VLGitWorkingTreeEntry& entry = m_entries[index];
        const ZODivConflictVersions& versions = *versionsByPath->constFind(entry.filePath());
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
        bool hasFile = false;
        bool matchesMine = false;
        bool matchesTheirs = false;
        std::function<bool()> hasMarkers;
        if (m_readsContents) {
            const QFileInfo fileInfo(root.filePath(QString::fromUtf8(info.filePath)));
            hasFile = fileInfo.exists() && !fileInfo.isDir();
            if (hasFile) {
                QFile contents(fileInfo.filePath());
                if (!contents.open(QIODevice::ReadOnly))
                    return finishWithError(failure(info.filePath, QStringLiteral("“%1” could not be read: ") +
                                                                      contents.errorString()));
                info.currentContents = contents.readAll();
                matchesMine = info.myContents && info.currentContents == info.myContents;
                matchesTheirs = info.theirContents && info.currentContents == info.theirContents;
                hasMarkers = [&info] {
                    return VLGitMergeConflictInfo::containsMergeMarkers(*info.currentContents);
                };
            }
        } else {
            const WorkingFile& file = files[size_t(index)];
            if (!file.readError.isEmpty())
                return finishWithError(
                    failure(info.filePath, QStringLiteral("“%1” could not be read: ") + file.readError));
            hasFile = file.exists;
            matchesMine = !info.myObjectHash.isEmpty() && file.hash == info.myObjectHash;
            matchesTheirs = !info.theirObjectHash.isEmpty() && file.hash == info.theirObjectHash;
            hasMarkers = [&file] { return file.hasMarkers; };
        }
        info.resultState = resultState(info, hasFile, matchesMine, matchesTheirs, hasMarkers);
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
