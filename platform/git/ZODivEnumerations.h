#pragma once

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

// "blob", "tree", "commit", "tag"; None for anything else.
ZODivObjectType ZODivObjectTypeFromName(QStringView name);
// A mode as git prints it in octal ("100755"); None for one git never writes.
ZODivFileMode ZODivFileModeFromGitMode(QStringView octalMode);
