#pragma once

#include "GitHubAPIPullRequest.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestsOperation.h"

// Pages of 100 open pull requests of a repository, addressed by its owner and name.
class VLServiceUpdateGitHubPullRequestsOperation : public VLServiceUpdatePullRequestsOperation {
public:
    using VLServiceUpdatePullRequestsOperation::VLServiceUpdatePullRequestsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<GitHubAPIPullRequest>>* response);

    QString m_accountUsername;
    QString m_repositoryName;
};
