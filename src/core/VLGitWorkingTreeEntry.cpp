/*
 * Keeps the index side and the working-tree side of one path and derives from them what lists and
 * commands ask. The constructor cuts up the path, the factory functions fill in statuses and mode,
 * and updateAttributes() then turns both sides into a cached bit mask that the yes-or-no queries
 * of the class read. Whatever changes a status or the mode has to refresh that mask before the
 * next query. Folder entries start empty and gather bits from the entries below them, from which
 * their two statuses are worked out again each time.
 */
#include "VLGitWorkingTreeEntry.h"

#include "VLGitHelpers.h"
#include "VLGitRepositoryDescriptor.h"
#include "ZODivWorkingTreeEntry.h"

#include <QCryptographicHash>

namespace {

using Status = VLGitFileStatus;

// A set of statuses fits in one unsigned, so a folder can remember what it has seen without
// keeping its entries. This holds as long as status numbers stay below 32.
unsigned bit(Status status)
{
    return 1u << unsigned(status);
}

// The folder status of one side from every folder status seen below it. On the index side an
// ignored path beside deleted ones still leaves the folder deleted.
Status summarisedStatus(unsigned seen, bool isWorkingTreeSide)
{
    // Modified outranks everything else, since one changed entry is enough to make the folder
    // mixed.
    if (seen & bit(Status::Modified))
        return Status::Modified;
    if (seen & bit(Status::Deleted)) {
        // Deleted together with Unchanged gives Modified, because something is left in the folder.
        // Deleted together with Ignored leaves others at 0 on the index side, hence Deleted, but
        // not on the working-tree side, where the ignored file still counts and the result is
        // Modified.
        const unsigned others =
            seen & ~bit(Status::Deleted) & (isWorkingTreeSide ? ~0u : ~bit(Status::Ignored));
        return others ? Status::Modified : Status::Deleted;
    }
    // A new file among unchanged ones changes the folder on the working-tree side. The index side
    // skips this test and falls through to Unchanged below.
    if (isWorkingTreeSide && (seen & bit(Status::Untracked)) && (seen & bit(Status::Unchanged)))
        return Status::Modified;
    // The order ranks what remains: Untracked beside Ignored reads as Untracked, and Ignored shows
    // only when nothing else was seen.
    for (const Status status : {Status::Unchanged, Status::Untracked, Status::Ignored}) {
        if (seen & bit(status))
            return status;
    }
    return Status::None;
}

// The status a folder's side shows from the file statuses seen below it, one bit per status: a side
// modified only by new files reads as added when some are staged, else as untracked, as its
// files' own badges read.
Status shownDirectoryStatus(Status status, unsigned seenFileStatuses)
{
    // None belongs here because a file with nothing to report on this side still sets its None
    // bit.
    const unsigned unchanging =
        bit(Status::None) | bit(Status::Unchanged) | bit(Status::Untracked) | bit(Status::Ignored);
    // A single bit outside the set, say Renamed or Deleted, means more than new files changed, so
    // the folder stays Modified.
    if (status != Status::Modified || (seenFileStatuses & ~(unchanging | bit(Status::Added))))
        return status;
    return seenFileStatuses & bit(Status::Added) ? Status::Added : Status::Untracked;
}

} // namespace

VLGitWorkingTreeEntry::VLGitWorkingTreeEntry(RepositoryDescriptorPtr repositoryDescriptor,
                                             const QByteArray& filePath, VLGitFileMode fileMode)
    : m_repositoryDescriptor(std::move(repositoryDescriptor))
    , m_filePath(filePath)
    , m_path(QString::fromUtf8(filePath))
    , m_fileMode(fileMode)
{
    // For "src/a.cpp" the slash is at 3 and the parent is "src". For "a.cpp" the result is -1 and
    // the parent stays empty, which stands for the top level.
    const qsizetype slash = m_filePath.lastIndexOf('/');
    if (slash > 0)
        m_parentDirectoryPath = m_filePath.left(slash);
    // Without a descriptor there is no root to build on, and the absolute path stays empty.
    if (m_repositoryDescriptor)
        m_absoluteFilePath = m_repositoryDescriptor->fileURL().toLocalFile() + QLatin1Char('/') + m_path;
    updateAttributes();
}

VLGitWorkingTreeEntry
VLGitWorkingTreeEntry::workingTreeEntryWithGitWorkingTreeEntry(RepositoryDescriptorPtr repositoryDescriptor,
                                                               const ZODivWorkingTreeEntry& gitEntry)
{
    VLGitWorkingTreeEntry entry(std::move(repositoryDescriptor), gitEntry.filePath,
                                VLGitHelpers::fileModeFromGitFileMode(unsigned(gitEntry.fileMode)));
    entry.m_originalFilePath = gitEntry.originalFilePath;
    // Only one pair of statuses is filled, the other stays None. leftStatus() and rightStatus()
    // rely on this to tell a conflict from ordinary changes.
    if (gitEntry.isUnmergedFile) {
        entry.m_unmergedOursStatus =
            VLGitHelpers::fileStatusFromGitFileStatus(unsigned(gitEntry.unmergedOursStatus));
        entry.m_unmergedTheirsStatus =
            VLGitHelpers::fileStatusFromGitFileStatus(unsigned(gitEntry.unmergedTheirsStatus));
        entry.m_unmergedStageHashes = gitEntry.unmergedStageHashes;
    } else {
        entry.m_currentStatus = VLGitHelpers::fileStatusFromGitFileStatus(unsigned(gitEntry.currentStatus));
        entry.m_stagedStatus = VLGitHelpers::fileStatusFromGitFileStatus(unsigned(gitEntry.stagedStatus));
        entry.m_indexObjectHash = gitEntry.indexObjectHash;
    }
    entry.m_indexFlags = gitEntry.hasLoadedIndexVersions && gitEntry.isAssumeUnchangedFile ? 1 : 0;
    if (gitEntry.isSubmodule) {
        // The mode selects the section of the attribute map, so it has to be set and the mask
        // refreshed before canBeStaged() is asked below.
        entry.m_fileMode = VLGitFileMode::Submodule;
        entry.updateAttributes();
        const bool isDirty = gitEntry.submoduleHasTrackedChanges || gitEntry.submoduleHasUntrackedChanges;
        entry.m_hasChangesInsideSubmodule = isDirty;
        // Replaces the status only when the commit is the same and just the inner files differ.
        // From then on canBeStaged() answers false, while a submodule with a new commit keeps its
        // status and can be staged.
        if (entry.canBeStaged() && !gitEntry.submoduleCommitChanged && isDirty)
            entry.m_currentStatus = VLGitFileStatus::DirtySubmodule;
        // An empty revision stays nullopt, which the digest records as "(none)".
        if (!gitEntry.currentSubmoduleRevision.isEmpty())
            entry.m_currentSubmoduleRevision = gitEntry.currentSubmoduleRevision;
        if (!gitEntry.indexSubmoduleRevision.isEmpty())
            entry.m_indexSubmoduleRevision = gitEntry.indexSubmoduleRevision;
    }
    // Needed for every entry: the constructor computed the mask while all statuses were still
    // None, and the submodule branch may have changed the right side again.
    entry.updateAttributes();
    return entry;
}

VLGitWorkingTreeEntry
VLGitWorkingTreeEntry::workingTreeDirectoryEntry(RepositoryDescriptorPtr repositoryDescriptor,
                                                 const QByteArray& filePath)
{
    return VLGitWorkingTreeEntry(std::move(repositoryDescriptor), filePath, VLGitFileMode::Directory);
}

void VLGitWorkingTreeEntry::updateAttributes()
{
    // Both sides go in as leftStatus() and rightStatus(), so a conflict is looked up by its ours
    // and theirs statuses.
    m_attributes = VLGitWorkingTreeEntryStatusToAttributeHelper::attributesForStatus(
        leftStatus(), rightStatus(), m_fileMode);
}

std::optional<QString> VLGitWorkingTreeEntry::originalRelativePath() const
{
    if (m_originalFilePath.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(m_originalFilePath);
}

std::optional<QString> VLGitWorkingTreeEntry::parentDirectory() const
{
    if (m_parentDirectoryPath.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(m_parentDirectoryPath);
}

QList<QByteArray> VLGitWorkingTreeEntry::allParentDirectoryPaths() const
{
    QList<QByteArray> folders;
    QByteArray folder = m_parentDirectoryPath;
    // Each round drops the last component: "a/b/c.txt" starts at "a/b", goes on to "a" and ends
    // there, as "a" has no slash.
    while (!folder.isEmpty()) {
        folders.append(folder);
        const qsizetype slash = folder.lastIndexOf('/');
        folder = slash > 0 ? folder.left(slash) : QByteArray();
    }
    return folders;
}

QString VLGitWorkingTreeEntry::fileName() const
{
    // With no slash lastIndexOf gives -1, so mid starts at 0 and returns the whole path.
    return m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString VLGitWorkingTreeEntry::originalFileName() const
{
    const QString original = QString::fromUtf8(m_originalFilePath);
    return original.mid(original.lastIndexOf(QLatin1Char('/')) + 1);
}

VLGitFileStatus VLGitWorkingTreeEntry::leftStatus() const
{
    return m_unmergedOursStatus != Status::None ? m_unmergedOursStatus : m_stagedStatus;
}

VLGitFileStatus VLGitWorkingTreeEntry::rightStatus() const
{
    return m_unmergedTheirsStatus != Status::None ? m_unmergedTheirsStatus : m_currentStatus;
}

VLGitFileStatus VLGitWorkingTreeEntry::shownLeftStatus() const
{
    // Only folders are reworded, and only for display; the attribute mask is still computed from
    // leftStatus().
    return isDirectory() ? shownDirectoryStatus(leftStatus(), m_seenStagedFileStatuses) : leftStatus();
}

VLGitFileStatus VLGitWorkingTreeEntry::shownRightStatus() const
{
    return isDirectory() ? shownDirectoryStatus(rightStatus(), m_seenCurrentFileStatuses) : rightStatus();
}

bool VLGitWorkingTreeEntry::isUnmergedStatusBothAdded() const
{
    return m_unmergedOursStatus == Status::Added && m_unmergedTheirsStatus == Status::Added;
}

bool VLGitWorkingTreeEntry::isUnmergedStatusBothDeleted() const
{
    return m_unmergedOursStatus == Status::Deleted && m_unmergedTheirsStatus == Status::Deleted;
}

bool VLGitWorkingTreeEntry::isUnmergedStatusBothModified() const
{
    // Unmerged on a side is git's U code: UU is modified by both, DU deleted by us, UA added by
    // them. The neighbouring tests read their pairs the same way.
    return m_unmergedOursStatus == Status::Unmerged && m_unmergedTheirsStatus == Status::Unmerged;
}

bool VLGitWorkingTreeEntry::isUnmergedStatusDeletedByUs() const
{
    return m_unmergedOursStatus == Status::Deleted && m_unmergedTheirsStatus == Status::Unmerged;
}

bool VLGitWorkingTreeEntry::isUnmergedStatusDeletedByThem() const
{
    return m_unmergedOursStatus == Status::Unmerged && m_unmergedTheirsStatus == Status::Deleted;
}

bool VLGitWorkingTreeEntry::isUnmergedStatusAddedByUs() const
{
    return m_unmergedOursStatus == Status::Added && m_unmergedTheirsStatus == Status::Unmerged;
}

bool VLGitWorkingTreeEntry::isUnmergedStatusAddedByThem() const
{
    return m_unmergedOursStatus == Status::Unmerged && m_unmergedTheirsStatus == Status::Added;
}

int VLGitWorkingTreeEntry::fileStatusOrder() const
{
    // The first match wins, so a file with both staged and unstaged changes counts as staged and
    // gets 1000, not 100.
    if (isIgnored())
        return -100;
    if (isUntracked())
        return -10;
    if (isUnmerged())
        return 10000;
    if (hasStagedChanges())
        return 1000;
    if (hasUnstagedChanges())
        return 100;
    return 0;
}

QString VLGitWorkingTreeEntry::hashStringValue() const
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The length in front keeps neighbouring fields apart: "ab" and "c" feed in "2:ab1:c", while
    // "a" and "bc" feed in "1:a2:bc".
    const auto add = [&hash](const QByteArray& value) {
        hash.addData(QByteArray::number(value.size()));
        hash.addData(":");
        hash.addData(value);
    };
    add(m_filePath);
    add(m_originalFilePath);
    add(m_repositoryDescriptor
            ? m_repositoryDescriptor->repositoryID().uriRepresentation().toString().toUtf8()
            : QByteArray());
    // The shown statuses are added because two folders may both be Modified and still carry
    // different badges, one Added and one Untracked.
    for (const unsigned value : {unsigned(m_currentStatus), unsigned(m_stagedStatus),
                                 unsigned(m_unmergedOursStatus), unsigned(m_unmergedTheirsStatus),
                                 m_indexFlags, unsigned(shownLeftStatus()), unsigned(shownRightStatus())})
        add(QByteArray::number(value));
    // The marker keeps a missing revision distinct from an empty one.
    for (const std::optional<QString>& revision : {m_currentSubmoduleRevision, m_indexSubmoduleRevision})
        add(revision ? revision->toLatin1() : QByteArrayLiteral("(none)"));
    return QString::fromLatin1(hash.result().toHex());
}

// Two descriptor objects with the same repository ID count as one repository, as do two null
// descriptors; one null and one set do not.
bool VLGitWorkingTreeEntry::isEqualToWorkingTreeEntry(const VLGitWorkingTreeEntry& entry) const
{
    // The fields the hash string covers, compared directly: lists compare every row on reload.
    const bool sameRepository =
        m_repositoryDescriptor == entry.m_repositoryDescriptor ||
        (m_repositoryDescriptor && entry.m_repositoryDescriptor &&
         m_repositoryDescriptor->repositoryID() == entry.m_repositoryDescriptor->repositoryID());
    return sameRepository && m_filePath == entry.m_filePath &&
           m_originalFilePath == entry.m_originalFilePath && m_currentStatus == entry.m_currentStatus &&
           m_stagedStatus == entry.m_stagedStatus && m_unmergedOursStatus == entry.m_unmergedOursStatus &&
           m_unmergedTheirsStatus == entry.m_unmergedTheirsStatus && m_indexFlags == entry.m_indexFlags &&
           m_currentSubmoduleRevision == entry.m_currentSubmoduleRevision &&
           m_indexSubmoduleRevision == entry.m_indexSubmoduleRevision &&
           m_hasChangesInsideSubmodule == entry.m_hasChangesInsideSubmodule &&
           shownLeftStatus() == entry.shownLeftStatus() && shownRightStatus() == entry.shownRightStatus();
}

VLGitFileStatus VLGitWorkingTreeEntry::directoryStatusForFileStatus(VLGitFileStatus status)
{
    switch (status) {
    case Status::Untracked:
    case Status::Ignored:
    case Status::Unchanged:
    case Status::Deleted:
        return status;
    // A folder is not itself added, copied or renamed, so these all become Modified. The finer
    // distinction survives in the file status bits, which the shown statuses use.
    case Status::Added:
    case Status::Copied:
    case Status::Modified:
    case Status::Renamed:
    case Status::TypeChanged:
    case Status::Unmerged:
    case Status::DirtySubmodule:
        return Status::Modified;
    case Status::None:
        break;
    }
    return Status::None;
}

void VLGitWorkingTreeEntry::updateDirectoryStatusWithWorkingTreeEntry(const VLGitWorkingTreeEntry& entry)
{
    if (!isDirectory())
        return;
    // In a conflict theirs feeds the working-tree side and ours the index side, matching
    // rightStatus() and leftStatus().
    const Status current = directoryStatusForFileStatus(entry.isUnmerged() ? entry.m_unmergedTheirsStatus
                                                                           : entry.m_currentStatus);
    const Status staged =
        directoryStatusForFileStatus(entry.isUnmerged() ? entry.m_unmergedOursStatus : entry.m_stagedStatus);
    // None sets no bit, so a side is summarised as None only when no entry below had anything to
    // report there.
    if (current != Status::None)
        m_seenCurrentStatuses |= bit(current);
    if (staged != Status::None)
        m_seenStagedStatuses |= bit(staged);
    // Conflicts are recorded as Unmerged, not by their side's status. Otherwise a file added by
    // both sides would set just the Added bit and its folder would show as Added instead of
    // Modified.
    m_seenCurrentFileStatuses |= bit(entry.isUnmerged() ? Status::Unmerged : entry.m_currentStatus);
    m_seenStagedFileStatuses |= bit(entry.isUnmerged() ? Status::Unmerged : entry.m_stagedStatus);
    // Worked out from all bits gathered so far, not from the previous summary, so the order of
    // entries does not matter and a repeated entry changes nothing.
    m_currentStatus = summarisedStatus(m_seenCurrentStatuses, true);
    m_stagedStatus = summarisedStatus(m_seenStagedStatuses, false);
    updateAttributes();
}

void VLGitWorkingTreeEntry::updateWithWorkingTreeEntry(const VLGitWorkingTreeEntry& entry)
{
    m_currentStatus = entry.m_currentStatus;
    m_stagedStatus = entry.m_stagedStatus;
    m_unmergedOursStatus = entry.m_unmergedOursStatus;
    m_unmergedTheirsStatus = entry.m_unmergedTheirsStatus;
    m_unmergedStageHashes = entry.m_unmergedStageHashes;
    m_fileMode = entry.m_fileMode;
    m_indexFlags = entry.m_indexFlags;
    // The copied statuses and mode make the old mask stale; path and repository remain this
    // entry's own.
    updateAttributes();
}
