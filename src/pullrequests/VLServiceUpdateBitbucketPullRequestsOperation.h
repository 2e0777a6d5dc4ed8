#pragma once

#include "BitbucketAPIPullRequest.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestsOperation.h"

// The open pull requests of a repository, addressed by its owner's ID and its name; later pages
// by the URL each answer names.
class VLServiceUpdateBitbucketPullRequestsOperation : public VLServiceUpdatePullRequestsOperation {
public:
    using VLServiceUpdatePullRequestsOperation::VLServiceUpdatePullRequestsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<BitbucketAPIPullRequest>>* response);

    QString m_accountID;
    QString m_repositoryName;
};
