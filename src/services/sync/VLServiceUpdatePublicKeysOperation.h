#pragma once

#include "HostingAPIResponse.h"
#include "VLServicePublicKeyOperation.h"
#include "VLServicePublicKeysUpdater.h"
#include "VLUpdateChangeset.h"

#include <optional>

// Refreshes an account's public keys: every page the service reports (Beanstalk lists all of a
// user's in one), then one merge, only when every page arrived and the run was not cancelled.
class VLServiceUpdatePublicKeysOperation : public VLServicePublicKeyOperation {
public:
    using VLServicePublicKeyOperation::VLServicePublicKeyOperation;

    QString title() const override;
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void operationWillExecute() override;
    void execute() override;

private:
    void startFetchRequestWithPage(qint64 page);
    template <class Key> void apiClientDidReceiveResponse(const HostingAPIResponse<QList<Key>>* response);
    void didReceivePage(const ErrorPtr& error, int statusCode, const QList<VLServiceFetchedPublicKey>& keys,
                        const HostingAPIPaging& paging);
    bool updateWithFetchedPublicKeys(ErrorPtr* error);

    mutable std::mutex m_mutex;
    QList<VLServiceFetchedPublicKey> m_fetchedPublicKeys;
    std::optional<VLUpdateChangeset> m_changeset;
};
