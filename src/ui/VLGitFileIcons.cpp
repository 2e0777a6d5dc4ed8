/*
 * Picks the icon for a file from what is known about it: a path on disk, an entry of a revision or
 * a working-tree entry. Paths on disk go through fileIconForFileAtPath, which looks at links and
 * contents; files known only by name go through fileIconForFileNamed, which leaves the disk alone.
 * Both end in the shared icons of VLImages.
 */
#include "VLGitFileIcons.h"

#include "VLGitChangesetEntry.h"
#include "VLGitFileEntry.h"
#include "VLGitHelpers.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLImages.h"
#include "VLOpenFileCache.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <algorithm>

QIcon VLGitFileIcons::fileIconForFileAtPath(const QString& path, bool submodule, bool directory)
{
    // Tested first, so a submodule gets its folder icon without a look at the disk.
    if (submodule)
        return VLImages::folderIcon();
    // Links come before folders; otherwise a link to a folder would show as a plain folder.
    if (VLGitHelpers::itemAtPathIsAliasOrSymlink(path)) {
        return directory
                   ? VLOpenFileCache::sharedCache().iconForDirectoryAlias()
                   : VLOpenFileCache::sharedCache().iconForAliasOfFileWithName(QFileInfo(path).fileName());
    }
    if (directory)
        return VLImages::folderIcon();
    // An existing folder that arrives without the directory flag is still recognised, as the
    // database reports it as inode/directory.
    const QMimeDatabase database;
    // The contents tell a file's type; a file that is gone is judged by its name.
    const QMimeType type = QFileInfo::exists(path)
                               ? database.mimeTypeForFile(path)
                               : database.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return VLImages::iconForMimeTypeNamed(type.name());
}

QIcon VLGitFileIcons::fileIconForFileAtPath(const QString& relativePath, const VLGitRepository& repository)
{
    const QString path = QDir(repository.fileURL().toLocalFile()).filePath(relativePath);
    // Only the submodule's own path counts; a file below it does not match.
    bool submodule = false;
    for (const auto& candidate : repository.allSubmodules())
        submodule = submodule || candidate->path() == relativePath;
    return fileIconForFileAtPath(path, submodule, VLGitHelpers::itemAtPathIsDirectoryAlias(path));
}

QIcon VLGitFileIcons::fileIconForTreeEntry(const VLGitFileEntry& treeEntry)
{
    return fileIconForFileNamed(treeEntry.fileName(), treeEntry.isSubmoduleFileType(),
                                treeEntry.isDirectoryFileType());
}

QIcon VLGitFileIcons::fileIconForChangesetEntry(const VLGitChangesetEntry& entry)
{
    return fileIconForFileNamed(QFileInfo(entry.filePath).fileName(),
                                entry.fileMode == VLGitFileMode::Submodule,
                                entry.fileMode == VLGitFileMode::Directory);
}

QIcon VLGitFileIcons::fileIconForWorkingTreeEntry(const VLGitWorkingTreeEntry& entry)
{
    // Comes before the deleted cases, so a deleted submodule keeps its folder icon.
    if (entry.isSubmodule())
        return fileIconForFileAtPath(entry.absoluteFilePath(), true, true);
    // Goes by name alone, even if a file still lies at that path.
    if (entry.isDeleted() && !entry.isDirectory())
        return fileIconForFileNamed(entry.fileName(), false, false);
    // The directory flag is passed as true because a folder that is gone can no longer be
    // recognised on disk.
    if (entry.isDeleted())
        return fileIconForFileAtPath(entry.absoluteFilePath(), false, true);
    return fileIconForFileAtPath(entry.absoluteFilePath(), false,
                                 VLGitHelpers::itemAtPathIsDirectoryAlias(entry.absoluteFilePath()));
}

QList<QUrl> VLGitFileIcons::fileURLsForOpeningFromEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    // Once one file is there to open, the deleted ones go along: the opener says what is missing.
    // A file taken out of the index only is still there.
    const bool anyPresent = std::ranges::any_of(entries, &VLGitWorkingTreeEntry::isOnDisk);
    // With one entry on disk and one deleted, both URLs are returned in order; with only deleted
    // entries, or no entries, the list stays empty.
    QList<QUrl> fileURLs;
    if (anyPresent)
        for (const VLGitWorkingTreeEntry& entry : entries)
            fileURLs.append(entry.absoluteFileURL());
    return fileURLs;
}

QIcon VLGitFileIcons::fileIconForFileNamed(const QString& fileName, bool submodule, bool directory)
{
    if (submodule || directory)
        return VLImages::folderIcon();
    // The file exists only in Git: its name tells its type.
    return VLImages::iconForMimeTypeNamed(
        QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name());
}
