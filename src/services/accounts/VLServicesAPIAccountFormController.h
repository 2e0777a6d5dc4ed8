#pragma once

#include "VLServicesAccountFormController.h"

#include <utility>

// The form of a type whose credentials are checked by its API controller: one check at a time, asked
// with the credentials as `apiCredentials` makes them for the controller, and stopped with the form.
template <class APIController, auto apiCredentials>
class VLServicesAPIAccountFormController : public VLServicesAccountFormController {
public:
    void validateCredentials() override;
    void cancel() override;

protected:
    // The API controller is made from the arguments that follow the account.
    template <class... APIControllerArguments>
    VLServicesAPIAccountFormController(VLServiceType type, std::shared_ptr<VLServiceAccount> account,
                                       APIControllerArguments&&... arguments);

    // Takes what a successful check learned from the service; nothing by default.
    virtual void didValidateCredentials() {}

    APIController m_apiController;
};

template <class APIController, auto apiCredentials>
template <class... APIControllerArguments>
VLServicesAPIAccountFormController<APIController, apiCredentials>::VLServicesAPIAccountFormController(
    VLServiceType type, std::shared_ptr<VLServiceAccount> account, APIControllerArguments&&... arguments)
    : VLServicesAccountFormController(type, std::move(account))
    , m_apiController(std::forward<APIControllerArguments>(arguments)...)
{
}

template <class APIController, auto apiCredentials>
void VLServicesAPIAccountFormController<APIController, apiCredentials>::validateCredentials()
{
    if (m_apiController.isLoading())
        return;
    const quint64 request = beginRequest();
    m_apiController.validateCredentials(apiCredentials(serviceAccountCredentials()),
                                        [this, request](const ErrorPtr& error) {
                                            if (!error)
                                                didValidateCredentials();
                                            finishCheck(request, error);
                                        });
}

template <class APIController, auto apiCredentials>
void VLServicesAPIAccountFormController<APIController, apiCredentials>::cancel()
{
    VLServicesAccountFormController::cancel();
    m_apiController.cancel();
}
