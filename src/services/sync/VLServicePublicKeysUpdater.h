#pragma once

#include "VLUpdateChangeset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class VLServiceAccount;

// One key as a service lists it.
struct VLServiceFetchedPublicKey {
    QString publicKeyID;
    QString name;
    QString content;
    QDateTime creationDate;
};

// Merges a fetched key list into an account's key records: matched by the service's key ID, new
// ones made, changed values copied (only where they differ), keys no longer listed deleted. It
// never saves.
class VLServicePublicKeysUpdater {
public:
    VLServicePublicKeysUpdater(std::shared_ptr<VLServiceAccount> account,
                               QList<VLServiceFetchedPublicKey> fetched);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    std::shared_ptr<VLServiceAccount> m_account;
    QList<VLServiceFetchedPublicKey> m_fetched;
    VLUpdateChangeset m_changeset;
};
