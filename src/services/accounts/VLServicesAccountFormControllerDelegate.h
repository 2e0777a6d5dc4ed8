#pragma once

#include "Error.h"

class VLServicesAccountFormController;

// What an account form hears from its controller, always on the main thread. A check that was
// cancelled reports nothing.
class VLServicesAccountFormControllerDelegate {
public:
    virtual ~VLServicesAccountFormControllerDelegate() = default;
    // The form reads serviceAccountCredentials itself.
    virtual void accountControllerDidValidateCredentials(VLServicesAccountFormController& controller) = 0;
    // A browser or service authorisation ended with tokens in the controller.
    virtual void accountControllerDidAuthorize(VLServicesAccountFormController& controller) = 0;
    virtual void accountControllerDidFailWithError(VLServicesAccountFormController& controller,
                                                   const ErrorPtr& error) = 0;
    // The service wants a two-factor code: the form puts it in `authenticationCode` and asks the
    // controller to authorize again.
    virtual void accountControllerNeedsAuthenticationCode(VLServicesAccountFormController& controller) = 0;
};
