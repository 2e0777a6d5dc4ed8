/*
 * Declares the GitHub variant of the comment fetch: readValues fills the three members,
 * performFetchRequest builds the page requests from them, and the private completion receives the
 * answers.
 */
#pragma once

#include "GitHubAPIComment.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestCommentsOperation.h"

// Pages of 100 comments of the conversation: those of the issue that carries the pull request's number.
class VLServiceUpdateGitHubPullRequestCommentsOperation : public VLServiceUpdatePullRequestCommentsOperation {
public:
    using VLServiceUpdatePullRequestCommentsOperation::VLServiceUpdatePullRequestCommentsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    // Runs once per answered page; place tells which request the answer belongs to.
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<GitHubAPIComment>>* response);

    QString m_accountUsername;
    QString m_repositoryName;
    // Stays 0, which readValues refuses, until a pull request is read.
    qint64 m_pullRequestNumber = 0;
};
