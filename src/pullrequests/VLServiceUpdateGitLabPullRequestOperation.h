#pragma once

#include "GitLabAPIMergeRequest.h"
#include "GitLabAPIProject.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestOperation.h"

// Three requests, one after the other: the merge request (by its ID on a version 3 server, else by
// its number), then its source and its target project, which it names by ID only; they become the
// repositories of its head and base branch.
class VLServiceUpdateGitLabPullRequestOperation : public VLServiceUpdatePullRequestOperation {
public:
    using VLServiceUpdatePullRequestOperation::VLServiceUpdatePullRequestOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void
    apiClientDidReceiveFetchPullRequestResponse(const HostingAPIResponse<GitLabAPIMergeRequest>* response);
    void fetchHeadBranchProjectWithID(qint64 projectID);
    void apiClientDidReceiveFetchPullRequestHeadBranchRepositoryResponse(
        const HostingAPIResponse<GitLabAPIProject>* response);
    void fetchBaseBranchProjectWithID(qint64 projectID);
    void apiClientDidReceiveFetchPullRequestBaseBranchRepositoryResponse(
        const HostingAPIResponse<GitLabAPIProject>* response);
    ErrorPtr serviceError(const ErrorPtr& apiError) const;

    QString m_accountUsername;
    QString m_projectName;
    qint64 m_servicePullRequestNumber = 0;
    qint64 m_targetProjectID = 0;
};
