#pragma once

// Puts the file views where the window reaches them: the blame and raw file view, the file
// history and the tree browser, as the window's contents for their navigation identifiers. Run
// once at start, on the main thread.
class VLFileViewsInitializer {
public:
    static void install();
};
