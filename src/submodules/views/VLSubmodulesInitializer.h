#pragma once

// Puts the submodules where the rest of the system reaches them: the submodules part of every
// repository reload, the submodule step of the working-copy commands, the submodules section of the diagnose
// report, the submodule page as the window's content for a selected submodule, and Repository ▸ Submodules in
// every main window. Run once at start, on the main thread.
class VLSubmodulesInitializer {
public:
    static void install();
};
