#pragma once

// Puts the branch, tag, stash and reflog views and commands where the window reaches them: the
// stashes and reflog views as the window's contents for their navigation identifiers (the
// sidebar's Stashes and Reflog items), the Branch and Tag menus in every main window, the same
// commands for the toolbar on every repository view, and the tags and stashes report sections.
// Run once at start, on the main thread.
class VLRefsInitializer {
public:
    static void install();
};
