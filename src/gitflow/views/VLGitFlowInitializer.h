#pragma once

// Puts the git-flow commands where the window reaches them: the toolbar's git-flow menu, the
// repository view's commands and their validation. Run once at start, on the main thread.
class VLGitFlowInitializer {
public:
    static void install();
};
