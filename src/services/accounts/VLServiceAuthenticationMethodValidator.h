#pragma once

#include "VLServiceEnumerations.h"
#include "VLUserInputValidator.h"

#include <memory>

class VLService;

// An account keeps a method its service no longer offers only until it is edited: the form must
// move it to a supported one.
class VLServiceAuthenticationMethodValidator : public VLUserInputValidator {
public:
    VLServiceAuthenticationMethodValidator(std::shared_ptr<VLService> service,
                                           VLServiceAccountAuthenticationMethod method);
    bool validate(ErrorPtr* error) override;

private:
    std::shared_ptr<VLService> m_service;
    VLServiceAccountAuthenticationMethod m_method;
};
