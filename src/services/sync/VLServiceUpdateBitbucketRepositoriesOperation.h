#pragma once

#include "BitbucketAPIRepository.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateRepositoriesOperation.h"

// The repositories the user is a member of, or a team's: the first page, then each "next" URL the
// service names.
class VLServiceUpdateBitbucketRepositoriesOperation : public VLServiceUpdateRepositoriesOperation {
public:
    using VLServiceUpdateRepositoriesOperation::VLServiceUpdateRepositoriesOperation;

protected:
    void readValues(const VLServiceAccount& account, const VLServiceAccount* organization) override;
    void startFetchRequest() override;

private:
    void startFetchRequestWithNextPageURL(const QUrl& URL);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<BitbucketAPIRepository>>* response);

    QString m_teamID;
};
