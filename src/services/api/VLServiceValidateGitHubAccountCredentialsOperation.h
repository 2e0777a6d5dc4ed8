#pragma once

#include "GitHubAPIAccount.h"
#include "GitHubAPIClient.h"
#include "HostingAPIResponse.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceValidateAccountCredentialsOperation.h"

#include <memory>
#include <mutex>

// Asks the GitHub API for the current user with the credentials: valid when it answers.
class VLServiceValidateGitHubAccountCredentialsOperation
    : public VLServiceValidateAccountCredentialsOperation {
public:
    VLServiceValidateGitHubAccountCredentialsOperation(
        std::shared_ptr<ManagedObjectContext> managedObjectContext,
        VLServiceAccountCredentials serviceAccountCredentials);

    QString title() const override;
    // Starts the request for the current user, which a transport worker sends, from the calling
    // thread as the check starts and before the operation is enqueued: the answer then waits for
    // no services worker. Once; the operation starts it itself when nobody did.
    void askAhead() override;

protected:
    void execute() override;
    void cancelRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitHubAPIAccount>* response);

    const VLServiceAccountCredentials m_serviceAccountCredentials;
    // Made with the operation, on the thread that starts the check, while a transport worker wakes.
    const GitHubAPIClient m_client;
    // Guards the request and what its answer decided, which a transport worker sets.
    std::mutex m_mutex;
    std::shared_ptr<HostingAPIRequest> m_requestAhead;
    ErrorPtr m_responseError;
    // Of a good answer, for its line.
    int m_answerStatusCode = 0;
};
