#pragma once

// Puts the external tools where the user reaches them: "compareRevisions:" of any item that
// carries revisions (refs, commits, hashes) compares two at once and asks for them otherwise, and
// the first-start page chooses the diff and merge tools. Run once at start, on the main thread.
class VLDiffInitializer {
public:
    static void install();
};
