/*
 * Fetches GitHub organisations as a chain of page requests, in which the handler of one response
 * starts the request for the next page.
 */
#pragma once

#include "GitHubAPIAccount.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateOrganizationsOperation.h"

// The user's organisations, in pages of 100.
class VLServiceUpdateGitHubOrganizationsOperation : public VLServiceUpdateOrganizationsOperation {
public:
    using VLServiceUpdateOrganizationsOperation::VLServiceUpdateOrganizationsOperation;

protected:
    void performFetchRequest() override;

private:
    void startFetchRequestWithPage(qint64 page);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<GitHubAPIAccount>>* response);
};
