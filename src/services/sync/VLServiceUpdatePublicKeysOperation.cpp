#include "VLServiceUpdatePublicKeysOperation.h"

#include "GitHubAPIPublicKeyRequests.h"
#include "GitLabAPIPublicKeyRequests.h"
#include "ManagedObjectContext.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"

#include <QCoreApplication>

namespace {

template <class Key> QList<VLServiceFetchedPublicKey> fetchedKeys(const QList<Key>& keys)
{
    QList<VLServiceFetchedPublicKey> fetched;
    for (const Key& key : keys)
        fetched.append({QString::number(key.identifier), key.title, key.key, key.creationDate});
    return fetched;
}

} // namespace

QString VLServiceUpdatePublicKeysOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdatePublicKeysOperation",
                                       "Update Service Account Public Keys");
}

std::optional<VLUpdateChangeset> VLServiceUpdatePublicKeysOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

void VLServiceUpdatePublicKeysOperation::operationWillExecute()
{
    VLServiceAccountOperation::operationWillExecute();
    if (hasServiceAccountCredentials() && !validateServiceAccount())
        finish();
}

void VLServiceUpdatePublicKeysOperation::execute()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    if (isCancelled())
        return;
    ErrorPtr error;
    if (!updateWithFetchedPublicKeys(&error)) {
        finishWithError(error);
        return;
    }
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

void VLServiceUpdatePublicKeysOperation::startFetchRequestWithPage(qint64 page)
{
    if (isGitHubAccount()) {
        const GitHubAPIClient client =
            VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(&VLServiceUpdatePublicKeysOperation::gitHubDidReceiveResponse);
        startRequest([&] {
            return GitHubAPIPublicKeyRequests(client).fetchAllPublicKeys({page, 100}, completion);
        });
    } else {
        const GitLabAPIClient client =
            VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(&VLServiceUpdatePublicKeysOperation::gitLabDidReceiveResponse);
        startRequest([&] {
            return GitLabAPIPublicKeyRequests(client).fetchAllPublicKeys({page, 100}, completion);
        });
    }
}

void VLServiceUpdatePublicKeysOperation::gitHubDidReceiveResponse(
    const HostingAPIResponse<QList<GitHubAPIPublicKey>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    didReceivePage(response->hasError()
                       ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error)
                       : nullptr,
                   response->statusCode, fetchedKeys(response->result), response->paging);
}

void VLServiceUpdatePublicKeysOperation::gitLabDidReceiveResponse(
    const HostingAPIResponse<QList<GitLabAPIPublicKey>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    didReceivePage(response->hasError()
                       ? VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error)
                       : nullptr,
                   response->statusCode, fetchedKeys(response->result), response->paging);
}

void VLServiceUpdatePublicKeysOperation::didReceivePage(const ErrorPtr& error, int statusCode,
                                                        const QList<VLServiceFetchedPublicKey>& keys,
                                                        const HostingAPIPaging& paging)
{
    qsizetype total = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!error)
            m_fetchedPublicKeys += keys;
        total = m_fetchedPublicKeys.size();
    }
    const PageOutcome outcome =
        VLServiceAccountOperation::didReceivePage(error, statusCode, keys.size(), paging);
    if (outcome == PageOutcome::LastPage)
        appendProgressOutput(
            QCoreApplication::translate("VLServiceUpdatePublicKeysOperation", "Fetched %1 public keys")
                .arg(total));
    if (outcome == PageOutcome::NextPage)
        startFetchRequestWithPage(paging.nextPageNumber);
}

bool VLServiceUpdatePublicKeysOperation::updateWithFetchedPublicKeys(ErrorPtr* error)
{
    QList<VLServiceFetchedPublicKey> fetched;
    {
        std::lock_guard lock(m_mutex);
        fetched = m_fetchedPublicKeys;
    }
    bool succeeded = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account || account->isMarkedForDeletion())
            return;
        VLServicePublicKeysUpdater updater(account, fetched);
        updater.update();
        // An unchanged list writes nothing.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            succeeded = false;
            return;
        }
        std::lock_guard lock(m_mutex);
        m_changeset = updater.changeset();
    });
    return succeeded;
}
