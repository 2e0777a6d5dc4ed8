#pragma once

#include "VLServiceAccountCredentials.h"
#include "VLServiceAction.h"

class VLServiceAccount;

// Makes an account of validated credentials (or updates the one of the same names, type and API
// URL), then writes the accounts backup. A backup that fails does not undo the account: the
// action succeeds and keeps the backup's error for its caller to show.
class VLServiceCreateAccountAction : public VLServiceAction {
public:
    explicit VLServiceCreateAccountAction(VLServiceAccountCredentials credentials,
                                          std::shared_ptr<ManagedObjectContext> context = nullptr);

    const VLServiceAccountCredentials& serviceAccountCredentials() const { return m_credentials; }
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    const ErrorPtr& backupError() const { return m_backupError; }

protected:
    void main() override;

private:
    VLServiceAccountCredentials m_credentials;
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    ErrorPtr m_backupError;
};
