#pragma once

// Puts the merge area's commands where the window reaches them: merge and rebase (the toolbar's,
// the Repository and Branch menus' items, with their quick forms), the history commits' cherry-pick
// and revert, Continue and Abort of the Repository menu and the working copy's panes, and the
// conflict view of the working copy's unmerged files. Run once at start, on the main thread.
class VLMergeInitializer {
public:
    static void install();
};
