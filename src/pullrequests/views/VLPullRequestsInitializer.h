#pragma once

// Installs the pull-request area: the repository window's Pull Requests view.
class VLPullRequestsInitializer {
public:
    static void install();
};
