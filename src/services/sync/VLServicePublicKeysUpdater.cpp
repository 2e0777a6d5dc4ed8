/*
 * Merges by elimination: stored keys go into a table by ID, a fetched key takes its match out, and
 * what is left in the table is deleted. With A and B stored and B and C fetched, B is updated, C
 * inserted and A deleted. An empty fetched list thus deletes what the table holds, so pass a
 * complete one.
 */
#include "VLServicePublicKeysUpdater.h"

#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServicePublicKey.h"

#include <QHash>

VLServicePublicKeysUpdater::VLServicePublicKeysUpdater(std::shared_ptr<VLServiceAccount> account,
                                                       QList<VLServiceFetchedPublicKey> fetched)
    : m_account(std::move(account))
    , m_fetched(std::move(fetched))
{
}

void VLServicePublicKeysUpdater::update()
{
    QHash<QString, std::shared_ptr<VLServicePublicKey>> obsolete;
    for (const auto& key : m_account->allPublicKeys())
        obsolete.insert(key->publicKeyID(), key);
    ManagedObjectContext& context = *m_account->managedObjectContext();
    for (const VLServiceFetchedPublicKey& fetched : std::as_const(m_fetched)) {
        auto key = obsolete.take(fetched.publicKeyID);
        const bool isNew = !key;
        if (isNew) {
            key = context.insert<VLServicePublicKey>();
            key->setPublicKeyID(fetched.publicKeyID);
            key->setAccount(m_account);
        }
        // setValue records a change only when the value differs.
        key->setName(fetched.name);
        key->setContent(fetched.content);
        key->setPublicKeyCreationDate(fetched.creationDate);
        // Asked before hasChanges, so a new key, whose fields were all just set, is not counted as
        // an update.
        if (isNew)
            m_changeset.addInsertedObject(*key);
        else if (key->hasChanges())
            m_changeset.addUpdatedObject(*key);
    }
    for (const auto& key : std::as_const(obsolete)) {
        m_changeset.addDeletedObject(*key);
        context.deleteObject(key);
    }
}
