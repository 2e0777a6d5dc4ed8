#pragma once

// Puts the working copy where the window reaches it: its view as the window's contents for its
// navigation identifier, the working-tree sender validator among every repository view's
// validators, staging everything for the toolbar and the menus, the Working Copy and Commit menus in
// every main window, and the working tree's status in every reload. Run once at start, on the main
// thread.
class VLWorkingCopyInitializer {
public:
    static void install();
};
