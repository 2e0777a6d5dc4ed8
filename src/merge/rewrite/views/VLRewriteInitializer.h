#pragma once

// Puts the history-rewriting commands where the window reaches them: History's squash, fixup,
// delete, edit and amend items with their validators, the reset and discard-all items, the export
// of a revision and the replay of a rewrite's record. Run once at start, on the main thread.
class VLRewriteInitializer {
public:
    static void install();
};
