/*
 * Makes the missing folders in two passes: the first collects the folders already listed, the
 * second feeds each entry to every unlisted folder above it, creating a folder when its first
 * entry arrives.
 */
#include "VLGitWorkingTreeEntryDirectoryCreator.h"

#include <QHash>
#include <QSet>

QList<VLGitWorkingTreeEntry>
VLGitWorkingTreeEntryDirectoryCreator::workingTreeDirectoryEntriesFromWorkingTreeEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    QSet<QByteArray> listedFolders;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (entry.isDirectory())
            listedFolders.insert(entry.filePath());
    }
    QHash<QByteArray, VLGitWorkingTreeEntry> folders;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        for (const QByteArray& path : entry.allParentDirectoryPaths()) {
            if (listedFolders.contains(path))
                continue;
            auto folder = folders.find(path);
            if (folder == folders.end())
                folder = folders.insert(path, VLGitWorkingTreeEntry::workingTreeDirectoryEntry(
                                                  entry.repositoryDescriptor(), path));
            // Updates the value inside the hash, so the seen bits of successive entries add up
            // there.
            folder->updateDirectoryStatusWithWorkingTreeEntry(entry);
        }
    }
    return folders.values();
}
