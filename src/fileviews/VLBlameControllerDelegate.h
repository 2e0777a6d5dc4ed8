#pragma once

#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLBlameController;

// Told on the main thread what the controller's newest load brought; results of a superseded
// load never arrive.
class VLBlameControllerDelegate {
public:
    virtual ~VLBlameControllerDelegate() = default;
    // The file's bytes (blob()), or the error that kept them.
    virtual void blameControllerDidLoadBlob(VLBlameController& controller, const ErrorPtr& error) = 0;
    // More runs of lines are in blame().
    virtual void blameControllerDidUpdateBlame(VLBlameController& controller) = 0;
    // git has reported every run, or failed with the error.
    virtual void blameControllerDidFinishLoading(VLBlameController& controller, const ErrorPtr& error) = 0;
};
