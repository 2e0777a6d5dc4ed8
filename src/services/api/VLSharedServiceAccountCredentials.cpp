#include "VLSharedServiceAccountCredentials.h"

#include "Assert.h"

VLSharedServiceAccountCredentials::VLSharedServiceAccountCredentials(const ObjectID& serviceAccountID)
    : m_serviceAccountID(serviceAccountID)
{
    VL_PARAMETER_ASSERT(!serviceAccountID.isNull(), "serviceAccountID");
}

std::optional<VLServiceAccountCredentials>
VLSharedServiceAccountCredentials::credentials(ManagedObjectContext& context, ErrorPtr* error)
{
    // Held through the read: the operations that ask meanwhile wait for it rather than read again.
    std::lock_guard lock(m_mutex);
    if (!m_isRead) {
        m_credentials = VLServiceAccountCredentials::serviceAccountCredentialsForServiceAccountWithID(
            m_serviceAccountID, context, &m_error);
        m_isRead = true;
    }
    if (!m_credentials)
        setError(error, m_error);
    return m_credentials;
}
