#pragma once

// Gives the repository reload its remotes part (reload bit 8), and the tag deletion its asking of
// the remotes for the tags.
class VLGitRemotesManagers {
public:
    static void install();
};
