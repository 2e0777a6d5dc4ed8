#pragma once

#include "HostingAPIResponse.h"
#include "StashAPIRepository.h"
#include "VLServiceUpdateRepositoriesOperation.h"

// The user's personal repositories (by the account's slug), or a project's (by its key), in pages
// of 100 from an offset.
class VLServiceUpdateStashRepositoriesOperation : public VLServiceUpdateRepositoriesOperation {
public:
    using VLServiceUpdateRepositoriesOperation::VLServiceUpdateRepositoriesOperation;

protected:
    void readValues(const VLServiceAccount& account, const VLServiceAccount* organization) override;
    void startFetchRequest() override;

private:
    void startFetchRequestWithPageOffset(qint64 offset);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<StashAPIRepository>>* response);

    QString m_userslug;
    QString m_projectKey;
};
