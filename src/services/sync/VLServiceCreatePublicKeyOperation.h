#pragma once

#include "HostingAPIResponse.h"
#include "VLServicePublicKeyOperation.h"

// Adds an SSH public key to the user's account on the service. An account that may not (gone,
// not valid, an organisation) fails with "Invalid service account" before any request; a key the
// service refuses fails with the service's own reasons.
class VLServiceCreatePublicKeyOperation : public VLServicePublicKeyOperation {
public:
    VLServiceCreatePublicKeyOperation(std::shared_ptr<ManagedObjectContext> context,
                                      const ObjectID& serviceAccountID, QString title, QString contents);

    QString title() const override;
    // With the key's name; never its text, which is of no use in a log.
    QVariantMap parameters() const override;

protected:
    void execute() override;

private:
    template <class Key> void apiClientDidReceiveResponse(const HostingAPIResponse<Key>* response);
    ErrorPtr creationErrorWithServiceError(const ErrorPtr& serviceError) const;

    QString m_keyTitle;
    QString m_contents;
};
