#pragma once

#include <QByteArray>
#include <QStringView>

enum class ZODivObjectType : unsigned {
    None = 0,
    Tree = 1,
    Blob = 2,
    Commit = 3, // a submodule entry in a tree
    Tag = 4,
};

// Executable files are 0o100775 here, never git's 0o100755.
enum class ZODivFileMode : unsigned {
    None = 0,
    Directory = 0040000,
    RegularFile = 0100644,
    ExecutableFile = 0100775,
    SymbolicLink = 0120000,
    Submodule = 0160000,
};

// One side of a path's status, numbered as the system numbers it.
enum class ZODivFileStatus : unsigned {
    None = 0,
    Untracked = 1,
    Ignored = 2,
    Unchanged = 3,
    Added = 4,
    Copied = 5,
    Modified = 6,
    Renamed = 7,
    TypeChanged = 8,
    Deleted = 9,
    Unmerged = 10, // in an unmerged pair: changed on that side
};

// "blob", "tree", "commit", "tag"; None for anything else.
ZODivObjectType ZODivObjectTypeFromName(QStringView name);
// A mode as git prints it in octal ("100755"); None for one git never writes.
ZODivFileMode ZODivFileModeFromGitMode(QStringView octalMode);
// The octal mode git writes an index entry of this mode with ("100644" for a file, and for a mode
// an entry never has).
QByteArray ZODivGitModeFromFileMode(ZODivFileMode mode);
