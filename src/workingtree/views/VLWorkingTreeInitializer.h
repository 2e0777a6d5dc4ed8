#pragma once

// Puts the working tree's commands where the window reaches them: the Repository menu and the
// drop of patches in every main window, and the save-patch commands of the
// history's commits wherever the focus is in a repository's window. Repository updates then keep
// the record's Git LFS flag. Run once at start, on the main thread.
class VLWorkingTreeInitializer {
public:
    static void install();
};
