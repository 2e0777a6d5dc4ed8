#pragma once

class VLFileContributionController;

// Told on the main thread when the controller's newest reload has loaded its contributions.
class VLFileContributionControllerDelegate {
public:
    virtual ~VLFileContributionControllerDelegate() = default;
    virtual void fileContributionControllerDidReload(VLFileContributionController& controller) = 0;
};
