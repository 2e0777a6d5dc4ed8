#pragma once

#include "Error.h"

class VLServicesCustomAccountController;

// What the custom server dialogue hears from its controller, always on the main thread. A test
// that was cancelled reports nothing.
class VLServicesCustomAccountControllerDelegate {
public:
    virtual ~VLServicesCustomAccountControllerDelegate() = default;
    // The address moved between HTTP(S) and SSH, or away from both.
    virtual void
    customAccountControllerDidChangeCredentialsType(VLServicesCustomAccountController& controller) = 0;
    // The dialogue reads serviceAccountCredentials itself.
    virtual void
    customAccountControllerDidValidateCredentials(VLServicesCustomAccountController& controller) = 0;
    virtual void customAccountControllerDidFailWithError(VLServicesCustomAccountController& controller,
                                                         const ErrorPtr& error) = 0;
};
