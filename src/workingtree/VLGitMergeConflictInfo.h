#pragma once

#include "VLGitCommit.h"
#include "VLGitEnumerations.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What the working file of a conflict holds now, compared with the two sides.
enum class VLGitMergeResultState {
    None = 0,
    MyVersion = 1,
    TheirVersion = 2,
    Conflicted = 3, // it carries conflict markers
    Other = 4,      // edited, or deleted while both sides have the file
};

// The two sides of an unmerged file, as the user sees them: mine is HEAD's side, theirs what is
// merged in (during a rebase git's sides are the other way round, and so are the commits: mine is
// the commit being replayed). A side that deleted the file has no contents.
struct VLGitMergeConflictInfo {
    // A side's change of the executable bit against the common ancestor, both regular files; or,
    // where both sides added the file with different bits, the bit this side added it with.
    enum class ExecutableBitChange {
        None,
        MadeExecutable,
        MadeNotExecutable,
        AddedExecutable,
        AddedNotExecutable
    };

    QByteArray filePath;
    std::optional<QByteArray> myContents;
    std::optional<QByteArray> theirContents;
    // The working file; none when no file stands there.
    std::optional<QByteArray> currentContents;
    // The index stages' object hashes; empty for a stage the conflict lacks.
    QString myObjectHash;
    QString theirObjectHash;
    QString ancestorObjectHash;
    std::optional<VLGitCommit> myCommit;
    std::optional<VLGitCommit> theirCommit;
    // Of a submodule: the commit each side records, read in the submodule's own repository; none
    // where it is not checked out or lacks that commit.
    std::optional<VLGitCommit> mySubmoduleCommit;
    std::optional<VLGitCommit> theirSubmoduleCommit;
    VLGitFileStatus myFileStatus = VLGitFileStatus::None;
    VLGitFileStatus theirFileStatus = VLGitFileStatus::None;
    // Read with the contents; none without them.
    ExecutableBitChange myExecutableBitChange = ExecutableBitChange::None;
    ExecutableBitChange theirExecutableBitChange = ExecutableBitChange::None;
    // git's stages keep no rename: where one side renamed the file and the other changed it under
    // its old name, the path that other side keeps it at; none otherwise.
    std::optional<QByteArray> myFormerFilePath;
    std::optional<QByteArray> theirFormerFilePath;
    // Both sides added or both modified the file: their contents can be merged.
    bool isMergeable = false;
    // The sides are commits of a submodule's own repository: no file to open, export or merge.
    bool isSubmodule = false;
    VLGitMergeResultState resultState = VLGitMergeResultState::None;
    // The working file is as git left it when the conflict arose.
    bool isOriginalUnmergedState = false;

    // A closing conflict marker line (seven '>', a blank and more) in text; binary data has none.
    // ASCII-compatible encodings are scanned as bytes, UTF-16 (by its byte-order mark) decoded.
    static bool containsMergeMarkers(const QByteArray& data);
};
