#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a snapshot holds of one path: its kind and its contents, as a blob written into the
// repository's object store or a symbolic link's target.
struct ZODivWorkingTreeSnapshotFile {
    enum class Kind { Absent, RegularFile, ExecutableFile, SymbolicLink };
    QByteArray filePath;
    Kind kind = Kind::Absent;
    QString blobHash;
    QByteArray linkTarget;
    // A file's permission bits as it was found (0600 for a private one); 0 when the snapshot did
    // not read them from the disk, and the restore then goes by the kind.
    quint32 permissions = 0;
};

// A file of the Git directory, by its absolute path, by which git knows that a merge, cherry-pick
// or revert is in progress (MERGE_HEAD, MERGE_MSG, a sequence's todo...).
struct ZODivOperationStateFile {
    QByteArray path;
    QByteArray contents;
};

// The index (a copy of the index file) and, for a full snapshot, the given paths of the working
// tree, to be put back exactly later.
struct ZODivWorkingTreeSnapshot {
    bool hasIndex = false; // a repository without commits may have no index yet
    QByteArray index;
    // A digest of the index's entries (paths, modes, objects and stages, not the file stats a
    // status refresh rewrites in the index file), by which a later change to the index is found.
    QByteArray indexEntriesDigest;
    bool includesFiles = false;
    QList<ZODivWorkingTreeSnapshotFile> files;
    // Taken before a reset, which ends the operation in progress; a reset that keeps the local
    // changes takes only these (includesFiles false).
    QList<ZODivOperationStateFile> operationStateFiles;
};
