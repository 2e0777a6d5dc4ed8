#pragma once

// Puts the history list and the commit view where the window reaches them: as the window's contents
// for their navigation identifiers. Run once at start, on the main thread.
class VLHistoryInitializer {
public:
    static void install();
};
