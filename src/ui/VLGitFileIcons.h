#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QUrl>

class VLGitChangesetEntry;
class VLGitFileEntry;
class VLGitRepository;
class VLGitWorkingTreeEntry;

// The icons of files and folders in the working-copy, history, tree and changeset lists: from the
// desktop's icon theme by file type, with shipped fallbacks so that none is blank. Main thread only.
class VLGitFileIcons {
public:
    // A submodule shows as a folder; a link or alias shows what it names; otherwise the type of
    // the file on disk, or of its name when the disk cannot tell.
    static QIcon fileIconForFileAtPath(const QString& path, bool submodule, bool directory);
    // A file relative to the repository's folder; a submodule is one of the repository's.
    static QIcon fileIconForFileAtPath(const QString& relativePath, const VLGitRepository& repository);
    // Files of a revision, known only by name: the type of the name.
    static QIcon fileIconForTreeEntry(const VLGitFileEntry& treeEntry);
    static QIcon fileIconForChangesetEntry(const VLGitChangesetEntry& entry);
    // A deleted file shows the type of its name; a deleted folder stays a folder.
    static QIcon fileIconForWorkingTreeEntry(const VLGitWorkingTreeEntry& entry);
    // What an Open command of a working-copy list opens: every entry's file, in order, unless none
    // of them is on disk.
    static QList<QUrl> fileURLsForOpeningFromEntries(const QList<VLGitWorkingTreeEntry>& entries);

private:
    static QIcon fileIconForFileNamed(const QString& fileName, bool submodule, bool directory);
};
