#pragma once

#include "ZODivEnumerations.h"

#include <QByteArray>
#include <QString>
#include <array>

// One path of `git status`: its index side and working-tree side, or for a path with a conflict
// its "ours" and "theirs" sides. Paths are the bytes git wrote, relative to the top of the working
// tree; a folder (untracked or ignored as a whole) has no trailing "/".
struct ZODivWorkingTreeEntry {
    QByteArray filePath;
    QByteArray originalFilePath; // before a rename or copy; empty otherwise
    ZODivFileMode fileMode = ZODivFileMode::None;
    ZODivFileStatus stagedStatus = ZODivFileStatus::None;
    ZODivFileStatus currentStatus = ZODivFileStatus::None;
    bool isUnmergedFile = false;
    ZODivFileStatus unmergedOursStatus = ZODivFileStatus::None;
    ZODivFileStatus unmergedTheirsStatus = ZODivFileStatus::None;
    // An unmerged file's index stages 1 to 3 (base, ours, theirs) as status lists them: their
    // object hashes, empty for a stage the conflict lacks.
    std::array<QString, 3> unmergedStageHashes;
    // The object the index holds for a tracked path, as status names it: the index side can change
    // while the status letters stay (a chunk staged elsewhere).
    QString indexObjectHash;
    // The index flags were read (`ls-files -v`), so isAssumeUnchangedFile means something.
    bool hasLoadedIndexVersions = false;
    bool isAssumeUnchangedFile = false;
    // Submodules: the commit in the index, the one checked out, and whether the submodule's own
    // working tree has changes.
    bool isSubmodule = false;
    QString indexSubmoduleRevision;
    QString currentSubmoduleRevision;
    bool submoduleCommitChanged = false;
    bool submoduleHasTrackedChanges = false;
    bool submoduleHasUntrackedChanges = false;

    QString displayPath() const { return QString::fromUtf8(filePath); }
    friend bool operator==(const ZODivWorkingTreeEntry&, const ZODivWorkingTreeEntry&) = default;
};
