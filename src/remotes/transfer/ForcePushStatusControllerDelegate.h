#pragma once

class ForcePushStatusController;

class ForcePushStatusControllerDelegate {
public:
    virtual ~ForcePushStatusControllerDelegate() = default;
    // The status and counts of the latest updateStatus are known.
    virtual void forcePushStatusControllerDidUpdate(ForcePushStatusController& controller) = 0;
};
