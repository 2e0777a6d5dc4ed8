#pragma once

// A step of a merge-like process: starting a cherry-pick or revert of commits, or aborting or
// continuing the merge, rebase, cherry-pick or revert in progress.
enum class VLGitMergeProcessStep { CherryPick, Revert, Abort, Continue };
