#pragma once

#include "GitHubAPIAccount.h"
#include "GitHubAPIClient.h"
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
    // Made with the operation, on the thread that starts the check, while a services worker wakes.
    const GitHubAPIClient m_client;
    ErrorPtr m_responseError;
};
