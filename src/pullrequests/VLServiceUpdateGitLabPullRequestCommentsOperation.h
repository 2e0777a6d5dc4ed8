#pragma once

#include "GitLabAPINote.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestCommentsOperation.h"

// Pages of 100 notes of the merge request, oldest first; the server's own notes are left out.
class VLServiceUpdateGitLabPullRequestCommentsOperation : public VLServiceUpdatePullRequestCommentsOperation {
public:
    using VLServiceUpdatePullRequestCommentsOperation::VLServiceUpdatePullRequestCommentsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place, const HostingAPIResponse<QList<GitLabAPINote>>* response);

    QString m_accountUsername;
    QString m_projectName;
    qint64 m_pullRequestNumber = 0;
};
