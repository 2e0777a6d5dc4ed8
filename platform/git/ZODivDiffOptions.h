#pragma once

// Keys of the option maps that the diff commands take; each holds its own name.
inline constexpr char ZODivDiffOptionContextLines[] = "ZODivDiffOptionContextLines"; // unsigned
inline constexpr char ZODivDiffOptionMergeCommitsFirstParent[] = "ZODivDiffOptionMergeCommitsFirstParent";
inline constexpr char ZODivDiffOptionMergeCommitsMergedFilePaths[] =
    "ZODivDiffOptionMergeCommitsMergedFilePaths";
inline constexpr char ZODivDiffOptionIgnoreWhitespaceChanges[] = "ZODivDiffOptionIgnoreWhitespaceChanges";
// Reads a patch past the size limit instead of stopping at it.
inline constexpr char ZODivDiffOptionShowsLargeDiffs[] = "ZODivDiffOptionShowsLargeDiffs";
// Reads summaries: files, modes and line counts, their patches checked but no chunks made.
inline constexpr char ZODivDiffOptionReadsSummaries[] = "ZODivDiffOptionReadsSummaries";
