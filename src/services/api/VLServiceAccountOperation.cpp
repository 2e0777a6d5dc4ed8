/*
 * Runs the shared part of one account's service work around what a subclass fetches: credentials
 * are settled before it executes, and a response error left behind is turned into flags on the
 * stored account once it finishes. Completions leave their error through setResponseError, and
 * both fetchAndStore and operationDidFinish read it back. The mutex guards only that error and the
 * set of changed attributes; the credentials and the page count are used without it.
 */
#include "VLServiceAccountOperation.h"

#include "Assert.h"
#include "HostingAPIClient.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountRefusals.h"
#include "VLServiceErrors.h"
#include "VLSharedServiceAccountCredentials.h"

#include <QCoreApplication>

VLServiceAccountOperation::VLServiceAccountOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const ObjectID& serviceAccountID)
    : VLServiceOperation(std::move(managedObjectContext))
    , m_serviceAccountID(serviceAccountID)
{
    VL_PARAMETER_ASSERT(!serviceAccountID.isNull(), "serviceAccountID");
}

void VLServiceAccountOperation::setSharedServiceAccountCredentials(
    std::shared_ptr<VLSharedServiceAccountCredentials> credentials)
{
    // Null or another account's credentials leave the present value in place, so a shared read
    // once set cannot be cleared here.
    if (credentials && credentials->serviceAccountID() == m_serviceAccountID)
        m_sharedServiceAccountCredentials = std::move(credentials);
}

QVariantMap VLServiceAccountOperation::parameters() const
{
    QVariantMap parameters = VLServiceOperation::parameters();
    // Before the credentials are loaded only the base parameters are given; afterwards a
    // credentials key replaces a base key of the same name.
    if (m_serviceAccountCredentials) {
        const QVariantMap credentials = m_serviceAccountCredentials->dictionaryRepresentation();
        for (auto it = credentials.begin(); it != credentials.end(); ++it)
            parameters.insert(it.key(), it.value());
    }
    return parameters;
}

QString VLServiceAccountOperation::type() const
{
    return QStringLiteral("%1:%2").arg(className(*this), m_serviceAccountID.uriRepresentation().toString());
}

ErrorPtr VLServiceAccountOperation::responseError() const
{
    std::lock_guard lock(m_mutex);
    return m_responseError;
}

void VLServiceAccountOperation::setResponseError(const ErrorPtr& error)
{
    std::lock_guard lock(m_mutex);
    m_responseError = error;
}

QStringList VLServiceAccountOperation::changedAttributes() const
{
    std::lock_guard lock(m_mutex);
    // A set's values: an attribute added twice is listed once, in no fixed order.
    return m_attributesChangeset.values();
}

void VLServiceAccountOperation::addChangedAttribute(const QString& attribute)
{
    if (attribute.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    m_attributesChangeset.insert(attribute);
}

void VLServiceAccountOperation::addChangedAttributes(const QStringList& attributes)
{
    // Each call locks for itself; holding m_mutex around this loop would deadlock, as it is not
    // recursive.
    for (const QString& attribute : attributes)
        addChangedAttribute(attribute);
}

bool VLServiceAccountOperation::takeSharedServiceAccountCredentialsAlreadyRead()
{
    if (m_sharedServiceAccountCredentials)
        m_serviceAccountCredentials = m_sharedServiceAccountCredentials->credentialsAlreadyRead();
    return m_serviceAccountCredentials.has_value();
}

void VLServiceAccountOperation::operationWillExecute()
{
    VLServiceOperation::operationWillExecute();
    // Already taken before the operation was enqueued, so the keychain is not needed.
    if (m_serviceAccountCredentials)
        return;
    // The process's first request would wait for a transport worker and the network library: both
    // come meanwhile, while the keychain is read.
    HostingAPIClient::prepareTransport();
    ErrorPtr error;
    m_serviceAccountCredentials =
        m_sharedServiceAccountCredentials
            ? m_sharedServiceAccountCredentials->credentials(*managedObjectContext(), &error)
            : VLServiceAccountCredentials::serviceAccountCredentialsForServiceAccountWithID(
                  m_serviceAccountID, *managedObjectContext(), &error);
    if (!m_serviceAccountCredentials)
        finishWithError(error);
}

void VLServiceAccountOperation::requestDidTimeOut()
{
    // Only recorded here: operationDidFinish later reads this code and has the account marked
    // offline.
    setResponseError(VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceURLConnectionError,
        {{QString::fromLatin1(ErrorFailureReasonKey),
          QCoreApplication::translate("VLServiceAccountOperation", "The service did not answer.")}}));
}

void VLServiceAccountOperation::operationDidFinish()
{
    VLServiceOperation::operationDidFinish();
    // responseError() returns a copy and releases the mutex, which addChangedAttribute takes again
    // further down this call.
    if (const ErrorPtr error = responseError())
        updateWithResponseError(error, nullptr);
}

bool VLServiceAccountOperation::updateWithResponseError(const ErrorPtr& responseError, ErrorPtr* error)
{
    if (!VLServiceErrors::isServiceErrorDomain(responseError))
        return true;
    bool saved = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(m_serviceAccountID, nullptr));
        // An account deleted meanwhile has no flags to keep, which counts as success: saved stays
        // true.
        if (!account)
            return;
        const auto code = VLServiceErrorCode(responseError->code());
        // Before the save, whose announcement has the account's pages show the refusal.
        if (code == VLServiceErrorCode::VLServiceAuthenticationError)
            VLServiceAccountRefusals::setServiceMessage(
                m_serviceAccountID, responseError->userInfo()
                                        .value(QString::fromLatin1(VLServiceAPIResponseBodyErrorKey))
                                        .toString());
        // Flags change only on a transition: a second refusal of an already invalid account adds
        // no changed attribute, though its message above still replaces the earlier one.
        if (code == VLServiceErrorCode::VLServiceAuthenticationError && account->isValid()) {
            account->setValid(false);
            addChangedAttribute(QStringLiteral("valid"));
        } else if (code == VLServiceErrorCode::VLServiceURLConnectionError && !account->isOffline()) {
            account->setOffline(true);
            addChangedAttribute(QStringLiteral("offline"));
        }
        // The rollback drops everything unsaved in this context, not just the flag.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            saved = false;
        }
    });
    return saved;
}

VLServiceAccountOperation::PageOutcome
VLServiceAccountOperation::didReceivePage(const ErrorPtr& error, int statusCode, qsizetype count,
                                          const HostingAPIPaging& paging)
{
    // A cancelled run without an error records a null one, so fetchAndStore passes its error check
    // and stops at isCancelled instead.
    if (error || isCancelled()) {
        setResponseError(error);
        setLoaded();
        return PageOutcome::Failed;
    }
    appendAnswerProgress(statusCode, count);
    if (!paging.hasNextPage) {
        setLoaded();
        return PageOutcome::LastPage;
    }
    // Only pages that report a further one are counted. With a maximum of 3, pages 1 and 2 give
    // NextPage; page 3 fails if it still reports another, but is accepted as the last. The count
    // is never reset, so lists paged one after another in the same operation share it.
    if (++m_pageCount >= MaximumPageCount) {
        setResponseError(VLServiceErrors::serviceErrorWithCode(
            VLServiceErrorCode::VLServiceInvalidResponseError,
            {{QString::fromLatin1(ErrorFailureReasonKey),
              QCoreApplication::translate("VLServiceAccountOperation",
                                          "The service reported more than %1 pages.")
                  .arg(MaximumPageCount)}}));
        setLoaded();
        return PageOutcome::Failed;
    }
    return PageOutcome::NextPage;
}

bool VLServiceAccountOperation::fetchAndStore(const std::function<void()>& fetch,
                                              const std::function<bool(ErrorPtr* error)>& store)
{
    // Must return only when the answers are in, as the response error is read straight after.
    fetch();
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return false;
    }
    // Checked before the store step; this path returns false without calling finishWithError.
    if (isCancelled())
        return false;
    ErrorPtr error;
    if (!store(&error)) {
        finishWithError(error);
        return false;
    }
    return true;
}
