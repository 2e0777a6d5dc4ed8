#pragma once

// Puts the submodules where the rest of the system reaches them: the submodules part of every
// repository reload and the submodules section of the diagnose report. Run once at start, on the
// main thread.
class VLSubmodulesInitializer {
public:
    static void install();
};
