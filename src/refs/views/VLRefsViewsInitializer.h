#pragma once

// Puts the branch, tag and stash views and commands where the window reaches them: the stashes
// view as the window's content for its navigation identifier, the Branch menu in every main
// window, and the same commands for the toolbar on every repository view. Run once at start, on
// the main thread.
class VLRefsViewsInitializer {
public:
    static void install();
};
