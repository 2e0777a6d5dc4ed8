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

ResultState resultState(const VLGitMergeConflictInfo& info)
{
    if (!info.currentContents) {
        if (!info.myContents)
            return ResultState::MyVersion;
        return info.theirContents ? ResultState::Other : ResultState::TheirVersion;
    }
    if (info.currentContents == info.myContents)
        return ResultState::MyVersion;
    if (info.currentContents == info.theirContents)
        return ResultState::TheirVersion;
    // Only where both sides have text that git merged line by line can markers stand.
    if (info.isMergeable && VLGitMergeConflictInfo::containsMergeMarkers(*info.currentContents))
        return ResultState::Conflicted;
    return ResultState::Other;
}

} // namespace

VLGitLoadMergeConflictInfoOperation::VLGitLoadMergeConflictInfoOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitWorkingTreeEntry entry,
    std::optional<VLGitMergeStatus> mergeStatus, bool swapsSides)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_entry(std::move(entry))
    , m_mergeStatus(std::move(mergeStatus))
    , m_swapsSides(swapsSides)
{
    VL_PARAMETER_ASSERT(!m_entry.filePath().isEmpty(), "entry");
}

VLGitMergeConflictInfo VLGitLoadMergeConflictInfoOperation::loadedInfo() const
{
    const std::lock_guard lock(m_mutex);
    return m_info;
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
    const QByteArray& filePath = m_entry.filePath();
    const std::optional<ZODivConflictVersions> versions =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .conflictVersionsOfFile(filePath, &error);
    if (!versions)
        return finishWithError(error);
    VLGitMergeConflictInfo info;
    info.filePath = filePath;
    info.myContents = m_swapsSides ? versions->theirs : versions->ours;
    info.theirContents = m_swapsSides ? versions->ours : versions->theirs;
    info.myObjectHash = m_swapsSides ? versions->theirsHash : versions->oursHash;
    info.theirObjectHash = m_swapsSides ? versions->oursHash : versions->theirsHash;
    info.ancestorObjectHash = versions->ancestorHash;
    const QFileInfo file(
        QDir(gitRepository().workingTreeDirectoryPath()).filePath(QString::fromUtf8(filePath)));
    if (file.exists() && !file.isDir()) {
        QFile contents(file.filePath());
        if (!contents.open(QIODevice::ReadOnly))
            return finishWithError(VLGitErrors::appGitErrorWithCode(
                VLGitErrorCode::VLGitGenericError,
                {{QString::fromLatin1(ErrorFailureReasonKey),
                  QStringLiteral("“%1” could not be read: %2")
                      .arg(QString::fromUtf8(filePath), contents.errorString())},
                 {QString::fromLatin1(ErrorFilePathKey), file.filePath()}}));
        info.currentContents = contents.readAll();
    }
    const Kind kind = kindOfEntry(m_entry);
    info.myFileStatus = m_swapsSides ? kind.theirs : kind.mine;
    info.theirFileStatus = m_swapsSides ? kind.mine : kind.theirs;
    info.isMergeable = kind.isMergeable;
    info.resultState = resultState(info);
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
    if (m_mergeStatus) {
        // In a rebase my side is the commit being replayed onto HEAD.
        const std::optional<QString> head = m_mergeStatus->originalRevision()
                                                ? m_mergeStatus->originalRevision()
                                                : std::optional<QString>(QStringLiteral("HEAD"));
        const std::optional<QString>& replayed = m_mergeStatus->lastSequenceRevision();
        info.myCommit = commitOfRevision(m_swapsSides ? (replayed ? replayed : head) : head);
        info.theirCommit = commitOfRevision(m_swapsSides ? std::optional<QString>(QStringLiteral("HEAD"))
                                                         : m_mergeStatus->mergedRevision());
    }
    const std::lock_guard lock(m_mutex);
    m_info = std::move(info);
}
