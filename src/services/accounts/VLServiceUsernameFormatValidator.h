#pragma once

#include "VLUserInputValidator.h"

#include <QString>
#include <memory>
#include <optional>

class VLService;

// A service user name has no "@": the services sign in by name, and an e-mail address typed
// instead names no account.
class VLServiceUsernameFormatValidator : public VLUserInputValidator {
public:
    VLServiceUsernameFormatValidator(std::shared_ptr<VLService> service, std::optional<QString> username);
    bool validate(ErrorPtr* error) override;

private:
    std::shared_ptr<VLService> m_service;
    std::optional<QString> m_username;
};
