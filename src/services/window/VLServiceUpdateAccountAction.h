#pragma once

#include "VLServiceAccountCredentials.h"
#include "VLServiceAction.h"

class VLServiceAccount;

// Applies edited credentials to an account, removes the private services no account uses any
// more and writes the accounts backup; a failed backup is kept apart, as when creating.
class VLServiceUpdateAccountAction : public VLServiceAction {
public:
    VLServiceUpdateAccountAction(std::shared_ptr<VLServiceAccount> account,
                                 VLServiceAccountCredentials credentials);

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    const VLServiceAccountCredentials& serviceAccountCredentials() const { return m_credentials; }
    const ErrorPtr& backupError() const { return m_backupError; }

protected:
    void main() override;

private:
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    VLServiceAccountCredentials m_credentials;
    ErrorPtr m_backupError;
};
