#pragma once

#include "VLGitEnumerations.h"
#include "VLGitWorkingTreeEntryStatusToAttributeHelper.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

class VLGitRepositoryDescriptor;
struct ZODivWorkingTreeEntry;

// One path of a repository's working tree as the last status load saw it: a file, a symbolic link,
// a submodule or (in tree mode) a folder, with its index and working-tree sides ("ours" and
// "theirs" during a conflict). A plain value: made and completed on the load's thread, read
// anywhere afterwards. The path is the bytes git uses; path() is its text for display.
class VLGitWorkingTreeEntry {
public:
    using RepositoryDescriptorPtr = std::shared_ptr<const VLGitRepositoryDescriptor>;

    VLGitWorkingTreeEntry() = default;
    VLGitWorkingTreeEntry(RepositoryDescriptorPtr repositoryDescriptor, const QByteArray& filePath,
                          VLGitFileMode fileMode = VLGitFileMode::None);
    // Git's entry taken over, submodule state included: a submodule whose commit is the index's
    // but whose own files changed is a dirty submodule.
    static VLGitWorkingTreeEntry
    workingTreeEntryWithGitWorkingTreeEntry(RepositoryDescriptorPtr repositoryDescriptor,
                                            const ZODivWorkingTreeEntry& gitEntry);
    static VLGitWorkingTreeEntry workingTreeDirectoryEntry(RepositoryDescriptorPtr repositoryDescriptor,
                                                           const QByteArray& filePath);

    const RepositoryDescriptorPtr& repositoryDescriptor() const { return m_repositoryDescriptor; }
    const QByteArray& filePath() const { return m_filePath; }
    const QString& path() const { return m_path; }
    const QByteArray& originalFilePath() const { return m_originalFilePath; }
    std::optional<QString> originalRelativePath() const;
    VLGitFileStatus currentStatus() const { return m_currentStatus; }
    VLGitFileStatus stagedStatus() const { return m_stagedStatus; }
    VLGitFileStatus unmergedOursStatus() const { return m_unmergedOursStatus; }
    VLGitFileStatus unmergedTheirsStatus() const { return m_unmergedTheirsStatus; }
    // An unmerged file's object hash of index stage 1 (base), 2 (ours) or 3 (theirs) as the last
    // status read had it; empty for a stage the conflict lacks, or when the status did not say.
    const QString& unmergedStageHash(int stage) const { return m_unmergedStageHashes[size_t(stage - 1)]; }
    bool hasUnmergedStageHashes() const
    {
        return std::any_of(m_unmergedStageHashes.cbegin(), m_unmergedStageHashes.cend(),
                           [](const QString& hash) { return !hash.isEmpty(); });
    }
    // The object the index held for the path at the last status read; empty when it did not say.
    const QString& indexObjectHash() const { return m_indexObjectHash; }
    VLGitFileMode fileMode() const { return m_fileMode; }
    unsigned indexFlags() const { return m_indexFlags; } // bit 1: assume-unchanged
    const std::optional<QString>& currentSubmoduleRevision() const { return m_currentSubmoduleRevision; }
    const std::optional<QString>& indexSubmoduleRevision() const { return m_indexSubmoduleRevision; }
    // The submodule's own files are changed or untracked files lie in it, whatever its commit.
    bool hasChangesInsideSubmodule() const { return m_hasChangesInsideSubmodule; }

    // The folder holding the path; empty at the top.
    const QByteArray& parentDirectoryPath() const { return m_parentDirectoryPath; }
    std::optional<QString> parentDirectory() const;
    // Every folder above the path, nearest first.
    QList<QByteArray> allParentDirectoryPaths() const;
    const QString& absoluteFilePath() const { return m_absoluteFilePath; }
    QUrl absoluteFileURL() const { return QUrl::fromLocalFile(m_absoluteFilePath); }
    QString fileName() const;
    QString originalFileName() const;
    QString identifier() const { return m_path; }

    // The ours status during a conflict, else the index side; the theirs status or the working tree.
    VLGitFileStatus leftStatus() const;
    VLGitFileStatus rightStatus() const;
    // The statuses a row shows: a folder side whose only changes below are new files reads as added
    // (or untracked, none staged); its status, and with it its commands, stay a modified folder's.
    VLGitFileStatus shownLeftStatus() const;
    VLGitFileStatus shownRightStatus() const;

    bool isRegularFile() const { return m_fileMode == VLGitFileMode::RegularFile; }
    bool isExecutable() const { return m_fileMode == VLGitFileMode::ExecutableFile; }
    bool isSymbolicLink() const { return m_fileMode == VLGitFileMode::SymbolicLink; }
    bool isDirectory() const { return m_fileMode == VLGitFileMode::Directory; }
    bool isSubmodule() const { return m_fileMode == VLGitFileMode::Submodule; }
    bool isAssumeUnchanged() const { return (m_indexFlags & 1) != 0; }
    bool isRenamed() const { return m_stagedStatus == VLGitFileStatus::Renamed; }

    bool isUnmergedStatusBothAdded() const;
    bool isUnmergedStatusBothDeleted() const;
    bool isUnmergedStatusBothModified() const;
    bool isUnmergedStatusDeletedByUs() const;
    bool isUnmergedStatusDeletedByThem() const;
    bool isUnmergedStatusAddedByUs() const;
    bool isUnmergedStatusAddedByThem() const;

    // The status-to-attributes map's answers for this entry.
    bool isAdded() const { return has(VLGitWorkingTreeEntryAttributeIsAdded); }
    bool isDeleted() const { return has(VLGitWorkingTreeEntryAttributeIsDeleted); }
    // Deleted in the index alone (`git rm --cached`), the file is still on disk, a working-tree change.
    bool isOnDisk() const { return !isDeleted() || m_currentStatus == VLGitFileStatus::Modified; }
    bool isModified() const { return has(VLGitWorkingTreeEntryAttributeIsModified); }
    bool isUnmerged() const { return has(VLGitWorkingTreeEntryAttributeIsUnmerged); }
    bool isUntracked() const { return has(VLGitWorkingTreeEntryAttributeIsUntracked); }
    bool isTracked() const { return has(VLGitWorkingTreeEntryAttributeIsTracked); }
    bool isIgnored() const { return has(VLGitWorkingTreeEntryAttributeIsIgnored); }
    bool hasStagedChanges() const { return has(VLGitWorkingTreeEntryAttributeCanBeUnstaged); }
    bool hasUnstagedChanges() const { return has(VLGitWorkingTreeEntryAttributeCanBeStaged); }
    // A submodule whose own files changed at the commit the index records gives `git add`
    // nothing to take: its changes are committed inside it, then its new commit is staged.
    bool canBeStaged() const
    {
        return has(VLGitWorkingTreeEntryAttributeCanBeStaged) && m_currentStatus != VLGitFileStatus::DirtySubmodule;
    }
    bool canBeUnstaged() const { return has(VLGitWorkingTreeEntryAttributeCanBeUnstaged); }
    bool canBeUntracked() const { return has(VLGitWorkingTreeEntryAttributeCanBeUntracked); }
    bool canBeReverted() const { return has(VLGitWorkingTreeEntryAttributeCanBeReverted); }
    bool canBeDeleted() const { return has(VLGitWorkingTreeEntryAttributeCanBeDeleted); }
    bool canBeMarkedAssumeUnchanged() const { return !isUntracked() && !isIgnored() && !isUnmerged(); }
    // For sorting: conflicts first, then staged, unstaged, unchanged, untracked, ignored.
    int fileStatusOrder() const;

    // A digest of path, original path, repository and every status, flag and revision (not the
    // mode): two entries with equal digests show the same.
    QString hashStringValue() const;
    bool isEqualToWorkingTreeEntry(const VLGitWorkingTreeEntry& entry) const;

    // A folder entry summarises an entry below it. The summary does not depend on the order in
    // which entries come: a side is deleted only when everything below is, modified as soon as
    // changes are mixed.
    void updateDirectoryStatusWithWorkingTreeEntry(const VLGitWorkingTreeEntry& entry);
    static VLGitFileStatus directoryStatusForFileStatus(VLGitFileStatus status);
    // Takes over the statuses, mode and flags of another entry.
    void updateWithWorkingTreeEntry(const VLGitWorkingTreeEntry& entry);

private:
    bool has(VLGitWorkingTreeEntryAttribute attribute) const { return (m_attributes & attribute) != 0; }
    void updateAttributes();

    RepositoryDescriptorPtr m_repositoryDescriptor;
    QByteArray m_filePath;
    QString m_path;
    QByteArray m_originalFilePath;
    QByteArray m_parentDirectoryPath;
    QString m_absoluteFilePath;
    VLGitFileStatus m_currentStatus = VLGitFileStatus::None;
    VLGitFileStatus m_stagedStatus = VLGitFileStatus::None;
    VLGitFileStatus m_unmergedOursStatus = VLGitFileStatus::None;
    VLGitFileStatus m_unmergedTheirsStatus = VLGitFileStatus::None;
    std::array<QString, 3> m_unmergedStageHashes;
    QString m_indexObjectHash;
    VLGitFileMode m_fileMode = VLGitFileMode::None;
    unsigned m_indexFlags = 0;
    unsigned m_attributes = 0;
    // Folder entries: the folder statuses seen below, one bit per status number.
    unsigned m_seenCurrentStatuses = 0;
    unsigned m_seenStagedStatuses = 0;
    // Folder entries: the file statuses seen below, one bit per status number.
    unsigned m_seenCurrentFileStatuses = 0;
    unsigned m_seenStagedFileStatuses = 0;
    std::optional<QString> m_currentSubmoduleRevision;
    std::optional<QString> m_indexSubmoduleRevision;
    bool m_hasChangesInsideSubmodule = false;
};
