#pragma once

#include "AzureDevOpsAPIRepository.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateRepositoriesOperation.h"

// A project's repositories, page after page by continuation token. A user owns no repositories
// of their own here: the user scope asks nothing and merges nothing.
class VLServiceUpdateAzureDevOpsRepositoriesOperation : public VLServiceUpdateRepositoriesOperation {
public:
    using VLServiceUpdateRepositoriesOperation::VLServiceUpdateRepositoriesOperation;

protected:
    bool listsScope() const override { return !organizationAccountID().isNull(); }
    void readValues(const VLServiceAccount& account, const VLServiceAccount* organization) override;
    void startFetchRequest() override;

private:
    void startFetchRequestWithContinuationToken(const QString& continuationToken);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<AzureDevOpsAPIRepository>>* response);

    QString m_projectID;
};
