#pragma once

#include <QtGlobal>

// The system's own numbering of Git values; the Git layer's numbers are converted by VLGitHelpers.

enum class VLGitFileStatus : unsigned {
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
    Unmerged = 10,
    DirtySubmodule = 11, // the submodule's working tree holds local changes
};

// Executable files are 0o100775 everywhere in the system, never Git's 0o100755; the conversions
// in VLGitHelpers translate at the boundary in both directions.
enum class VLGitFileMode : unsigned {
    None = 0,
    Directory = 0040000,
    RegularFile = 0100644,
    ExecutableFile = 0100775,
    SymbolicLink = 0120000,
    Submodule = 0160000,
};

enum class VLGitObjectType : unsigned {
    None = 0,
    Tree = 1,
    Blob = 2,
    Commit = 3, // a submodule entry in a tree
    Tag = 4,
};

enum class VLGitMergeMode : unsigned {
    None = 0,
    VLGitMergeModeMerge = 1,
    VLGitMergeModeMergeSquash = 2,
    VLGitMergeModeRebase = 3,
    // The working-tree model's own: the Git-layer conversion of VLGitHelpers does not pass it.
    VLGitMergeModeInteractiveRebase = 4,
    VLGitMergeModeCherryPick = 5,
    VLGitMergeModeRevert = 6,
    // Patches applied from a mailbox by `git am`.
    VLGitMergeModeApplyPatches = 7,
};

// Bits of a working-tree status load.
enum VLGitStatusOption : unsigned {
    VLGitStatusOptionIncludeDirectories = 2,
    VLGitStatusOptionIncludeNonModifiedFiles = 4,
    VLGitStatusOptionIncludeIgnoredFiles = 8,
    VLGitStatusOptionIncludeAssumeUnchangedFiles = 16,
};
using VLGitStatusOptions = unsigned;

// A submodule's state; VLGitSubmoduleHelpers converts the Git layer's numbers.
enum class VLGitSubmoduleStatus : qint64 {
    Unknown = 0,
    Uninitialized = 1,
    Clean = 2,
    Updated = 3,
    Unmerged = 4,
    MissingConfiguration = 5,
    MissingWorkingTree = 6,
    MissingGitDirectory = 7,
};
// 0 in each of these means the configuration does not set the value.
enum class VLGitSubmoduleIgnoreMode : qint64 { NotSet = 0, None = 1, All = 2, Untracked = 3, Dirty = 4 };
enum class VLGitSubmoduleUpdateStrategy : qint64 {
    NotSet = 0,
    None = 1,
    Checkout = 2,
    Rebase = 3,
    Merge = 4
};
enum class VLGitSubmoduleRecurseSubmodulesOption : qint64 { NotSet = 0, Never = 1, Always = 2, OnDemand = 3 };
// Which file a submodule setting lives in.
enum class VLGitSubmoduleConfigType : qint64 { Gitmodules = 0, LocalConfig = 1 };
