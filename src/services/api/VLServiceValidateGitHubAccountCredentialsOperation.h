#pragma once

#include "GitHubAPIAccount.h"
#include "HostingAPIResponse.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceValidateAccountCredentialsOperation.h"

// Asks the GitHub API for the current user with the credentials: valid when it answers.
class VLServiceValidateGitHubAccountCredentialsOperation
    : public VLServiceValidateAccountCredentialsOperation {
public:
    VLServiceValidateGitHubAccountCredentialsOperation(
        std::shared_ptr<ManagedObjectContext> managedObjectContext,
        VLServiceAccountCredentials serviceAccountCredentials);

    QString title() const override;

protected:
    void execute() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitHubAPIAccount>* response);

    const VLServiceAccountCredentials m_serviceAccountCredentials;
    ErrorPtr m_responseError;
};
