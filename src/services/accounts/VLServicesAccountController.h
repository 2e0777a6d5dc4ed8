#pragma once

#include "VLServicesAccountFormController.h"
#include "VLUserInputValidation.h"

class VLServiceValidateAccountCredentialsOperation;

// The form of a GitHub account (and the generic shape of any type): a user name and a personal
// access token, or a browser sign-in; checked by the user-input validators of the service.
class VLServicesAccountController : public VLServicesAccountFormController {
public:
    VLServicesAccountController(VLServiceType type, std::shared_ptr<VLServiceAccount> account = nullptr);

    // The account's service; while adding, the service of the type (and typed host), if known yet.
    std::shared_ptr<VLService> service() const;

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool needsAuthorization() const override;
    bool needsPassword() const;
    bool needsToken() const;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    void cancel() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

    QList<std::shared_ptr<VLUserInputValidation>> makeUserInputValidators() const;

protected:
    qint64 browserAuthorizationMethod() const override
    {
        return qint64(VLServiceAccountAuthenticationMethod::AccessToken);
    }

private:
    QList<VLServiceAccountAuthenticationMethod> supportedAuthenticationMethods() const;

    std::shared_ptr<VLServiceValidateAccountCredentialsOperation> m_serviceAccountValidator;
};
