#pragma once

#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccountOperation.h"

// Base of the public-key operations: they run only for an account that exists, has its ID from
// the service, is valid and is a user account; the member for the account's service family
// (GitHub and GitHub Enterprise; Beanstalk; GitLab, GitLab CE/EE and GitSwarm) makes the requests.
class VLServicePublicKeyOperation : public VLServiceAccountOperation {
public:
    using VLServiceAccountOperation::VLServiceAccountOperation;

    static bool supportsServiceType(VLServiceType type);

protected:
    enum class Family { GitHub, Beanstalk, GitLab };

    // Whether the account may run it; reads what the requests need on the context's thread.
    bool validateServiceAccount();
    Family family() const { return m_family; }
    VLServiceAPIErrorMapper apiErrorMapper() const;
    // The account's user number on the service, once validated.
    qint64 accountUserID() const { return m_accountUserID; }
    // The account's user name, once validated, for the errors' texts.
    const QString& accountUsername() const { return m_accountUsername; }

private:
    Family m_family = Family::GitHub;
    qint64 m_accountUserID = 0;
    QString m_accountUsername;
};
