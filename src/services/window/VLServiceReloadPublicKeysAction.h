#pragma once

#include "VLServiceAccountAction.h"

// Fetches the account's public keys from its service.
class VLServiceReloadPublicKeysAction : public VLServiceAccountAction {
public:
    using VLServiceAccountAction::VLServiceAccountAction;

protected:
    void main() override;
};
