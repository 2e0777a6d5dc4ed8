#pragma once

#include "VLServiceAccountAction.h"

class VLServicePublicKey;

// Deletes one of the account's public keys on its service.
class VLServiceDeletePublicKeyAction : public VLServiceAccountAction {
public:
    VLServiceDeletePublicKeyAction(std::shared_ptr<VLServiceAccount> account,
                                   std::shared_ptr<VLServicePublicKey> key);

    const std::shared_ptr<VLServicePublicKey>& servicePublicKey() const { return m_servicePublicKey; }

    bool writesToService() const override { return true; }

protected:
    void main() override;

private:
    std::shared_ptr<VLServicePublicKey> m_servicePublicKey;
};
