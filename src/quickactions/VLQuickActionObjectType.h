#pragma once

// The kinds of object the palette lists; the numbers are fixed and there is no 8.
enum class VLQuickActionObjectType {
    Navigation = 0,
    Tag = 1,
    Branch = 2,
    RemoteBranch = 3,
    Revision = 4,
    Commit = 5,
    Stash = 6,
    TreeEntry = 7,
    Submodule = 9,
    Remote = 10,
    UserProfile = 11,
    Theme = 12,
};
