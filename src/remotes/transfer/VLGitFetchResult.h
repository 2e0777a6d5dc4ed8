#pragma once

// Whether a fetch brought anything: a remote-tracking branch or tag was added, moved or pruned.
struct VLGitFetchResult {
    bool hasUpdates = false;
};
