#pragma once

// Puts the external diff tool where every window reaches it: "compareRevisions:" of any item that
// carries revisions (refs, commits, hashes) compares two at once and asks for them otherwise. Run
// once at start, on the main thread.
class VLDiffInitializer {
public:
    static void install();
};
