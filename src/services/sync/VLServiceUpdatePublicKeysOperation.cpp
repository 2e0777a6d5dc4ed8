/*
 * Fetches an account's public keys from GitHub, GitLab or Beanstalk and merges them into the
 * stored records in one save. execute asks for page 1 and blocks; each answer is converted to a
 * common key value, gathered in m_fetchedPublicKeys, and followed by a request for the next page
 * while the paging names one. Once the wait ends without an error or a cancel, execute merges the
 * gathered list. m_mutex guards the gathered keys and the changeset, because answers come in on
 * another thread than the one that waits.
 */
#include "VLServiceUpdatePublicKeysOperation.h"

#include "BeanstalkAPIPublicKeyRequests.h"
#include "GitHubAPIPublicKeyRequests.h"
#include "GitLabAPIPublicKeyRequests.h"
#include "ManagedObjectContext.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAccount.h"

#include <QCoreApplication>

namespace {

// Serves the key types that share these member names. For a Beanstalk key the plain overload below
// wins over the template, so fetchedKeys can call one name for all three.
template <class Key> VLServiceFetchedPublicKey fetchedKey(const Key& key)
{
    return {QString::number(key.identifier), key.title, key.key, key.creationDate};
}

VLServiceFetchedPublicKey fetchedKey(const BeanstalkAPIPublicKey& key)
{
    return {QString::number(key.publicKeyID), key.name, key.content, key.creationDate};
}

template <class Key> QList<VLServiceFetchedPublicKey> fetchedKeys(const QList<Key>& keys)
{
    QList<VLServiceFetchedPublicKey> fetched;
    for (const Key& key : keys)
        fetched.append(fetchedKey(key));
    return fetched;
}

} // namespace

template <class Key>
void VLServiceUpdatePublicKeysOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<Key>>* response)
{
    // Without a response there is no page to take, but the wait in execute must still be ended or
    // it would block on.
    if (!response) {
        setLoaded();
        return;
    }
    didReceivePage(response->hasError() ? apiErrorMapper().mapAPIError(response->error) : nullptr,
                   response->statusCode, fetchedKeys(response->result), response->paging);
}

QString VLServiceUpdatePublicKeysOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdatePublicKeysOperation",
                                       "Update Service Account Public Keys");
}

// Empty until a merge has gone through, and still empty after a failed save or when the account
// had gone.
std::optional<VLUpdateChangeset> VLServiceUpdatePublicKeysOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

void VLServiceUpdatePublicKeysOperation::operationWillExecute()
{
    // The base class runs first; the account is validated only if credentials are there after it.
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
    // A cancelled run may hold only some of the pages, and merging those would treat the absent
    // keys as gone.
    if (isCancelled())
        return;
    // Said here, before the operation can finish: the page's own thread has already released the
    // wait, so a line it wrote could come after the operation's outcome.
    qsizetype total = 0;
    {
        std::lock_guard lock(m_mutex);
        total = m_fetchedPublicKeys.size();
    }
    appendProgressOutput(
        QCoreApplication::translate("VLServiceUpdatePublicKeysOperation", "Fetched %1 public keys").arg(total));
    ErrorPtr error;
    if (!updateWithFetchedPublicKeys(&error)) {
        finishWithError(error);
        return;
    }
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

// Called for page 1 by execute and for later pages by didReceivePage. The lambdas borrow the
// client, completion and page by reference, so they are valid only until this method returns.
void VLServiceUpdatePublicKeysOperation::startFetchRequestWithPage(qint64 page)
{
    switch (family()) {
    case Family::GitHub: {
        const GitHubAPIClient client =
            VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(
            &VLServiceUpdatePublicKeysOperation::apiClientDidReceiveResponse<GitHubAPIPublicKey>);
        startRequest([&] {
            return GitHubAPIPublicKeyRequests(client).fetchAllPublicKeys({page, 100}, completion);
        });
        break;
    }
    case Family::Beanstalk: {
        // All of the user's keys come in one answer: there is no page to ask for.
        const BeanstalkAPIClient client =
            VLServiceAPIClientFactory::beanstalkAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(
            &VLServiceUpdatePublicKeysOperation::apiClientDidReceiveResponse<BeanstalkAPIPublicKey>);
        startRequest([&] {
            return BeanstalkAPIPublicKeyRequests(client).fetchAllPublicKeysForUserWithID(accountUserID(),
                                                                                         completion);
        });
        break;
    }
    case Family::GitLab: {
        const GitLabAPIClient client =
            VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(
            &VLServiceUpdatePublicKeysOperation::apiClientDidReceiveResponse<GitLabAPIPublicKey>);
        startRequest([&] {
            return GitLabAPIPublicKeyRequests(client).fetchAllPublicKeys({page, 100}, completion);
        });
        break;
    }
    }
}

void VLServiceUpdatePublicKeysOperation::didReceivePage(const ErrorPtr& error, int statusCode,
                                                        const QList<VLServiceFetchedPublicKey>& keys,
                                                        const HostingAPIPaging& paging)
{
    // The keys are added before the base class judges the page, because that call can release the
    // wait in execute, which then reads the list. A failed page adds nothing.
    if (!error) {
        std::lock_guard lock(m_mutex);
        m_fetchedPublicKeys += keys;
    }
    const PageOutcome outcome =
        VLServiceAccountOperation::didReceivePage(error, statusCode, keys.size(), paging);
    // If the first answer names page 2 as next, GitHub and GitLab are asked again with {2, 100}.
    if (outcome == PageOutcome::NextPage)
        startFetchRequestWithPage(paging.nextPageNumber);
}

// False only when the save failed. An account that is gone or marked for deletion counts as
// success and leaves no changeset.
bool VLServiceUpdatePublicKeysOperation::updateWithFetchedPublicKeys(ErrorPtr* error)
{
    // Copied out so that the lock is not held while waiting for the context.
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
            // Drops the unsaved changes, which would otherwise stay in the context and go out with
            // its next save.
            context.rollback();
            succeeded = false;
            return;
        }
        std::lock_guard lock(m_mutex);
        m_changeset = updater.changeset();
    });
    return succeeded;
}
