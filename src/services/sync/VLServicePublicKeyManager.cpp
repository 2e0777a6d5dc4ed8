/*
 * Runs the reading, creating and deleting of an account's public keys as operations on the shared
 * services queue. Each public method first checks that the account's service type supports keys,
 * then builds an operation from the background context and the account's object ID. The outcome
 * reaches the caller through the completion handler; a successful reload or deletion is also
 * announced to the rest of the program.
 */
#include "VLServicePublicKeyManager.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceCreatePublicKeyOperation.h"
#include "VLServiceDeletePublicKeyOperation.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePublicKey.h"
#include "VLServiceQueue.h"
#include "VLServiceUpdatePublicKeysOperation.h"

namespace {

// An account without a service counts as one that keeps no keys.
bool keepsPublicKeys(const VLServiceAccount& account)
{
    const auto service = account.service();
    return service && VLServicePublicKeyOperation::supportsServiceType(service->type());
}

// Passes the outcome on to the handler, which may be empty, and posts no notification.
void enqueue(const std::shared_ptr<VLServiceOperation>& operation,
             VLServicePublicKeyManager::CompletionHandler handler)
{
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [handler](const ErrorPtr& error) {
        if (handler)
            handler(error);
    });
}

} // namespace

VLServicePublicKeyManager::VLServicePublicKeyManager(const VLServiceAccount& account)
    : m_account(account)
{
}

void VLServicePublicKeyManager::reload(CompletionHandler completionHandler) const
{
    // An unsupported service is reported like a success, with a null error, and the handler runs
    // before this method returns.
    if (!keepsPublicKeys(m_account)) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    const auto operation = std::make_shared<VLServiceUpdatePublicKeysOperation>(
        VLServiceContextManager::sharedManager().backgroundContext(), m_account.objectID());
    const std::weak_ptr<VLServiceUpdatePublicKeysOperation> weakOperation = operation;
    // The lambda holds the account's ID and not the manager or its account reference, so it does
    // not depend on either still existing when the operation ends.
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation,
        [weakOperation, accountID = m_account.objectID(), completionHandler](const ErrorPtr& error) {
            if (completionHandler)
                completionHandler(error);
            // The handler has already run by now, so it must not count on listeners having heard
            // of the change. A failed reload is not announced.
            if (const auto ended = weakOperation.lock(); ended && !error)
                VLServiceNotificationManager::sharedManager()
                    .postServicePublicKeysDidUpdateNotificationWithServiceAccountID(accountID,
                                                                                    ended->changeset());
        });
}

void VLServicePublicKeyManager::createPublicKey(const QString& name, const QString& contents,
                                                CompletionHandler completionHandler) const
{
    if (!keepsPublicKeys(m_account)) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    enqueue(std::make_shared<VLServiceCreatePublicKeyOperation>(
                VLServiceContextManager::sharedManager().backgroundContext(), m_account.objectID(), name,
                contents),
            std::move(completionHandler));
}

void VLServicePublicKeyManager::deletePublicKey(const VLServicePublicKey& key,
                                                CompletionHandler completionHandler) const
{
    if (!keepsPublicKeys(m_account)) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    // The key travels as an object ID, so the operation does not hold on to the caller's key
    // object.
    VLServiceQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLServiceDeletePublicKeyOperation>(
            VLServiceContextManager::sharedManager().backgroundContext(), m_account.objectID(),
            key.objectID()),
        [accountID = m_account.objectID(), completionHandler](const ErrorPtr& error) {
            if (completionHandler)
                completionHandler(error);
            // No changeset goes with this notice: listeners learn whose keys changed, but not
            // which one was deleted.
            if (!error)
                VLServiceNotificationManager::sharedManager()
                    .postServicePublicKeysDidUpdateNotificationWithServiceAccountID(accountID, std::nullopt);
        });
}
