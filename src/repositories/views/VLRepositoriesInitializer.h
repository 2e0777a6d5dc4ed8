#pragma once

// Puts the repositories manager where the window reaches it: as the window's contents for its
// navigation identifier. Run once at start, on the main thread.
class VLRepositoriesInitializer {
public:
    static void install();
};
