#pragma once

// Keys of a clone's options (a QVariantMap); each value is its own name. A missing key leaves its
// option off.
inline constexpr char VLGitCloneRepositoryOptionBare[] = "VLGitCloneRepositoryOptionBare";
inline constexpr char VLGitCloneRepositoryOptionInitializeSubmodules[] =
    "VLGitCloneRepositoryOptionInitializeSubmodules";
inline constexpr char VLGitCloneRepositoryOptionUseLFSClone[] = "VLGitCloneRepositoryOptionUseLFSClone";
inline constexpr char VLGitCloneSVNRepositoryOptionStandardDirectoryLayout[] =
    "VLGitCloneSVNRepositoryOptionStandardDirectoryLayout";
// Lists of directory names.
inline constexpr char VLGitCloneSVNRepositoryOptionTrunkDirectories[] =
    "VLGitCloneSVNRepositoryOptionTrunkDirectories";
inline constexpr char VLGitCloneSVNRepositoryOptionBranchDirectories[] =
    "VLGitCloneSVNRepositoryOptionBranchDirectories";
inline constexpr char VLGitCloneSVNRepositoryOptionTagDirectories[] =
    "VLGitCloneSVNRepositoryOptionTagDirectories";
