#pragma once

// A step of a merge-like process: starting a merge, rebase, cherry-pick or revert, or aborting,
// continuing or skipping the current commit of the one in progress.
enum class VLGitMergeProcessStep { Merge, Rebase, CherryPick, Revert, Abort, Continue, Skip };
