/*
 * Declares the GitHub variant of the single pull request fetch, where readValues prepares the
 * address, performFetchRequest sends it and the private completion takes the one answer.
 */
#pragma once

#include "GitHubAPIPullRequest.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestOperation.h"

// The pull request by its number in the repository, whoever owns it.
class VLServiceUpdateGitHubPullRequestOperation : public VLServiceUpdatePullRequestOperation {
public:
    using VLServiceUpdatePullRequestOperation::VLServiceUpdatePullRequestOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitHubAPIPullRequest>* response);

    QString m_accountUsername;
    QString m_repositoryName;
    // The number within the repository; 0 means none was read and fails the check in readValues.
    qint64 m_servicePullRequestNumber = 0;
};
