/*
 * Fetches GitHub repositories page by page; readValues has to set the organisation name before
 * organisation pages are requested.
 */
#pragma once

#include "GitHubAPIRepository.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateRepositoriesOperation.h"

// Pages of 100: the user's own and collaborator repositories, or an organisation's.
class VLServiceUpdateGitHubRepositoriesOperation : public VLServiceUpdateRepositoriesOperation {
public:
    using VLServiceUpdateRepositoriesOperation::VLServiceUpdateRepositoriesOperation;

protected:
    void readValues(const VLServiceAccount& account, const VLServiceAccount* organization) override;
    void startFetchRequest() override;

private:
    // place is the value bound into the completion when the page was requested, and ties the
    // response to that request.
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<GitHubAPIRepository>>* response);

    QString m_organizationName;
};
