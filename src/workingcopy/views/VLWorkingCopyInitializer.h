#pragma once

// Puts the working copy's entry commands where the window reaches them: the working-tree sender
// validator among every repository view's validators, staging everything for the toolbar and the
// menus, and the Working Copy menu in every main window. Run once at start, on the main thread.
class VLWorkingCopyInitializer {
public:
    static void install();
};
