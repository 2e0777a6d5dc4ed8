#pragma once

class VLPullRequestStatusController;

class VLPullRequestStatusControllerDelegate {
public:
    virtual ~VLPullRequestStatusControllerDelegate() = default;
    // On the main thread, once per reload that reaches its end.
    virtual void pullRequestStatusControllerDidUpdateState(VLPullRequestStatusController& controller) = 0;
};
