#pragma once

#include "GitLabAPIProject.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateRepositoriesOperation.h"

// Pages of 100: the projects the user is a member of, or a group's.
class VLServiceUpdateGitLabRepositoriesOperation : public VLServiceUpdateRepositoriesOperation {
public:
    using VLServiceUpdateRepositoriesOperation::VLServiceUpdateRepositoriesOperation;

protected:
    void readValues(const VLServiceAccount& account, const VLServiceAccount* organization) override;
    void startFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<GitLabAPIProject>>* response);

    qint64 m_groupID = 0;
};
