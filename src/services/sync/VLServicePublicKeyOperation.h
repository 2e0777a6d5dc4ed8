#pragma once

#include "VLServiceAccountOperation.h"

// Base of the public-key operations: they run only for an account that exists, has its ID from
// the service, is valid and is a user account; the member for the account's service type (GitHub
// and GitHub Enterprise, GitLab, GitLab CE/EE and GitSwarm) makes the requests.
class VLServicePublicKeyOperation : public VLServiceAccountOperation {
public:
    using VLServiceAccountOperation::VLServiceAccountOperation;

    static bool supportsServiceType(VLServiceType type);

protected:
    // Whether the account may run it; reads what the requests need on the context's thread.
    bool validateServiceAccount();
    bool isGitHubAccount() const { return m_isGitHub; }

private:
    bool m_isGitHub = false;
};
