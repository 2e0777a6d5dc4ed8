#pragma once

#include "HostingAPIResponse.h"
#include "VLServicePublicKeyOperation.h"

// Deletes one of the user's SSH public keys on the service. An account that may not fails with
// "Invalid service account" before any request; a key record that is gone has nothing to delete
// and ends at once, without a request and without an error.
class VLServiceDeletePublicKeyOperation : public VLServicePublicKeyOperation {
public:
    VLServiceDeletePublicKeyOperation(std::shared_ptr<ManagedObjectContext> context,
                                      const ObjectID& serviceAccountID, const ObjectID& servicePublicKeyID);

    QString title() const override;

protected:
    void execute() override;

private:
    void didReceiveResponse(const HostingAPIResponse<bool>* response);
    // The service's refusal told for this key: which key, and why in the service's words.
    ErrorPtr deletionErrorWithServiceError(const ErrorPtr& serviceError) const;

    ObjectID m_servicePublicKeyID;
    qint64 m_publicKeyID = 0;
    QString m_publicKeyName;
};
