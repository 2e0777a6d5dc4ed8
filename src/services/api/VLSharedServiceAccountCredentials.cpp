/*
 * Loads one account's credentials at most once and hands the same result to each caller. The first
 * call to credentials fills the result under the mutex, either from the credentials given at
 * construction, if the account record still matches them, or from the loader. It then raises an
 * atomic flag, which lets credentialsAlreadyRead look at the result without the lock.
 */
#include "VLSharedServiceAccountCredentials.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"

VLSharedServiceAccountCredentials::VLSharedServiceAccountCredentials(
    const ObjectID& serviceAccountID, std::optional<VLServiceAccountCredentials> readBefore)
    : m_serviceAccountID(serviceAccountID)
    , m_readBefore(std::move(readBefore))
{
    VL_PARAMETER_ASSERT(!serviceAccountID.isNull(), "serviceAccountID");
}

std::optional<VLServiceAccountCredentials>
VLSharedServiceAccountCredentials::credentials(ManagedObjectContext& context, ErrorPtr* error)
{
    // Held through the read: the operations that ask meanwhile wait for it rather than read again.
    std::lock_guard lock(m_mutex);
    // Relaxed is enough here because the mutex already orders this load after the store of an
    // earlier caller.
    if (!m_isRead.load(std::memory_order_relaxed)) {
        if (m_readBefore && recordGivesCredentialsReadBefore(context))
            m_credentials = m_readBefore;
        else
            m_credentials = VLServiceAccountCredentials::serviceAccountCredentialsForServiceAccountWithID(
                m_serviceAccountID, context, &m_error);
        // Must follow the writes to m_credentials and m_error: the release store pairs with the
        // acquire load in credentialsAlreadyRead, which could otherwise see the flag before the
        // result.
        m_isRead.store(true, std::memory_order_release);
    }
    // A failed read counts as read too, so later callers get the same error and no retry.
    if (!m_credentials)
        setError(error, m_error);
    return m_credentials;
}

std::optional<VLServiceAccountCredentials> VLSharedServiceAccountCredentials::credentialsAlreadyRead() const
{
    // Once read, the result never changes: no lock, so a read under way holds up nobody here.
    if (!m_isRead.load(std::memory_order_acquire))
        return std::nullopt;
    return m_credentials;
}

bool VLSharedServiceAccountCredentials::recordGivesCredentialsReadBefore(ManagedObjectContext& context) const
{
    // Stays false on the early return below, which sends the caller to the loader. performAndWait
    // must finish the block before this is read.
    bool same = false;
    context.performAndWait([&] {
        auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(m_serviceAccountID, nullptr));
        // An organisation account is compared through its parent user account; without a parent
        // the null test below ends the comparison.
        if (account && account->isOrganizationAccountType())
            account = account->parentUserAccount();
        if (!account || !account->service() || !account->isConfigured())
            return;
        // The record holds no secret: the ones read before complete it for the comparison.
        VLServiceAccountCredentials fromRecord =
            VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        fromRecord.password = m_readBefore->password;
        fromRecord.accessToken = m_readBefore->accessToken;
        fromRecord.refreshToken = m_readBefore->refreshToken;
        // The API version and the token-for-remotes flag are compared in addition to the equality
        // method, so a change in either also leads to a new read.
        same = fromRecord.isEqualToServiceAccountCredentials(*m_readBefore) &&
               fromRecord.serviceAPIVersion == m_readBefore->serviceAPIVersion &&
               fromRecord.usesAccessTokenForHTTPRemoteURLs == m_readBefore->usesAccessTokenForHTTPRemoteURLs;
    });
    return same;
}
