#pragma once

// Gives the repository reload its remotes part (reload bit 8).
class VLGitRemotesManagers {
public:
    static void install();
};
