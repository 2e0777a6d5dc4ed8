/*
 * Turns the typed server details into account credentials and tests them against the server. The
 * address is parsed when it is set, and the scheme of the result decides which checks, credentials
 * and test apply. validateCredentials takes a snapshot of the credentials and ends in
 * credentialsDidValidate or credentialsDidFail, by way of the API controller for HTTP(S) and the
 * connection tester for SSH. An SSH password test first writes to the credentials store, so each
 * ending has to settle that entry: success keeps it, failure and cancel put the earlier state
 * back.
 */
#include "VLServicesCustomAccountController.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "SCPURLStringToNSURLTransformer.h"
#include "VLGitErrors.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsStore.h"
#include "VLServiceErrors.h"
#include "VLServicesCustomAccountControllerDelegate.h"
#include "VLServicesCustomServiceAPIController.h"
#include "VLUserInputValidator.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

using Method = VLServiceAccountAuthenticationMethod;

// The message is looked up with the class name as its translation context, so callers pass the
// plain English literal.
ErrorPtr validationError(const char* message)
{
    VLUserInputValidator validator;
    return validator.makeValidationErrorWithMessage(
        QCoreApplication::translate("VLServicesCustomAccountController", message));
}

// Works on its own copy. An address typed with "ann@" before the host and "#top" after the path
// loses both, while scheme, host, port, path and query stay; the user name travels in a field of
// its own.
QUrl withoutUserAndFragment(QUrl url)
{
    url.setUserInfo(QString());
    url.setFragment(QString());
    return url;
}

} // namespace

VLServicesCustomAccountController::VLServicesCustomAccountController(
    std::shared_ptr<VLServiceAccount> serviceAccount)
    : m_serviceAccount(std::move(serviceAccount))
{
    const auto context = ManagedObjectContext::mainContext();
    // A new account, or one that cannot be loaded without a context, keeps the defaults from the
    // class declaration.
    if (!m_serviceAccount || !context)
        return;
    // A secret the keychain cannot give leaves its field empty, for the user to type again.
    ErrorPtr ignored;
    const auto stored = VLServiceAccountCredentials::serviceAccountCredentialsForServiceAccountWithID(
        m_serviceAccount->objectID(), *context, &ignored);
    // Without a stored set, the values are taken from the account object itself.
    const VLServiceAccountCredentials loaded =
        stored ? *stored
               : VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*m_serviceAccount);
    // The plain setter is enough: the stored method is loaded just below, and no delegate can be
    // set yet.
    setRemoteURL(loaded.serviceAPIURL.toString());
    username = loaded.username;
    password = loaded.password;
    privateSSHKeyFileURL = loaded.privateSSHKeyFileURL;
    authenticationMethodValue = qint64(loaded.authenticationMethod);
    trustsServer = loaded.trustsServer;
    serverTrustExceptionCookie = loaded.serverTrustExceptionCookie;
}

VLServicesCustomAccountController::~VLServicesCustomAccountController()
{
    // Puts a replaced SSH password back while the members still exist. Callbacks that arrive later
    // find m_lifetime expired and leave this object alone.
    cancel();
}

void VLServicesCustomAccountController::setRemoteURLString(const QString& string)
{
    setRemoteURL(string);
    // An HTTP(S) account loaded with BasicAuth would otherwise carry that method over to an SSH
    // address; a private key already chosen stays chosen.
    if (isSSHProtocol() && authenticationMethod() != Method::SSHPassword &&
        authenticationMethod() != Method::SSHPrivateKey)
        authenticationMethodValue = qint64(Method::SSHPassword);
    if (m_delegate)
        m_delegate->customAccountControllerDidChangeCredentialsType(*this);
}

// Text and URL are set together so that they always describe the same address. The URL is invalid
// while the text is not a usable address.
void VLServicesCustomAccountController::setRemoteURL(const QString& string)
{
    m_remoteURLString = string;
    m_normalizedRemoteURL = remoteURLOfTypedString(string);
}

QUrl VLServicesCustomAccountController::remoteURLOfTypedString(const QString& typed)
{
    const QString string = typed.trimmed();
    // Never an option for git, nor a line break or other control character in what it is given.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    // Tested after trimming, so a line break pasted at the end does no harm, while one in the
    // middle is refused and a leading space cannot hide a dash.
    if (string.isEmpty() || string.startsWith(QLatin1Char('-')) || string.contains(control))
        return {};
    // The form user@host:path has no scheme, so it is recognised before the general URL parser
    // sees it.
    if (SCPURLStringToNSURLTransformer::isSCPURLString(string))
        return SCPURLStringToNSURLTransformer::URLFromSCPURLString(string);
    const QUrl url(string, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

bool VLServicesCustomAccountController::isHTTPProtocol() const
{
    // QUrl lower-cases the scheme, so "HTTPS" matches too. An invalid address has an empty scheme
    // and is neither HTTP(S) nor SSH.
    const QString scheme = m_normalizedRemoteURL.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool VLServicesCustomAccountController::isSSHProtocol() const
{
    const QString scheme = m_normalizedRemoteURL.scheme();
    return scheme == QLatin1String("ssh") || scheme == QLatin1String("svn+ssh");
}

bool VLServicesCustomAccountController::validate(ErrorPtr* error) const
{
    // Only these two are tested: an HTTP(S) server by its answer, an SSH one by git; any other
    // address (git://, a local folder) could be checked by neither.
    const bool isTestableAddress = isHTTPProtocol() || isSSHProtocol();
    const auto invalidAddress = [error] {
        if (error)
            *error = validationError("Invalid remote URL");
        return false;
    };
    // No user name field shows for such an address, so it is named before the missing name.
    if (!isTestableAddress && !m_remoteURLString.trimmed().isEmpty())
        return invalidAddress();
    const QString name = sanitizedUsername();
    if (name.isEmpty())
        return false;
    if (!validateUniqueServiceUsername(name)) {
        if (error)
            *error = validationError("An account with this username already exists");
        return false;
    }
    // Only a blank address gets this far, as any other untestable one was refused above.
    if (!isTestableAddress)
        return invalidAddress();
    // Trimming serves the test for blankness alone; the password is stored and sent as typed.
    if (isSSHProtocol() && authenticationMethod() == Method::SSHPassword)
        return !password.trimmed().isEmpty();
    if (isSSHProtocol() && authenticationMethod() == Method::SSHPrivateKey)
        return !privateSSHKeyFileURL.toString().trimmed().isEmpty();
    // An HTTP(S) password may be empty here; the server's answer decides.
    return true;
}

const QList<std::shared_ptr<VLServiceAccount>>&
VLServicesCustomAccountController::existingCustomServiceAccounts() const
{
    // Fetched at the first call and kept as long as the controller, since validate asks again and
    // again. A missing context or a failed fetch counts as no accounts.
    if (!m_existingCustomServiceAccounts) {
        const auto context = ManagedObjectContext::mainContext();
        const auto fetched = context ? VLServiceAccount::fetchAllConfiguredUserServiceAccountsWithServiceType(
                                           VLServiceType::Custom, *context, nullptr)
                                     : std::nullopt;
        m_existingCustomServiceAccounts = fetched.value_or(QList<std::shared_ptr<VLServiceAccount>>());
    }
    return *m_existingCustomServiceAccounts;
}

bool VLServicesCustomAccountController::validateUniqueServiceUsername(const QString& name) const
{
    // An empty name is no duplicate; validate deals with it separately.
    if (name.isEmpty())
        return true;
    if (m_serviceAccount && m_serviceAccount->username() == name)
        return true;
    // Both addresses go through the same normalization before they are compared. The same name on
    // another server is no duplicate.
    const QUrl server = normalizedServiceHostURL(serviceAccountCredentials().serviceAPIURL);
    for (const auto& account : existingCustomServiceAccounts()) {
        const auto service = account->service();
        if (account != m_serviceAccount && service && normalizedServiceHostURL(service->apiURL()) == server &&
            account->username() == name)
            return false;
    }
    return true;
}

// For an address that is neither HTTP(S) nor SSH, the result carries the service type and no typed
// values.
VLServiceAccountCredentials VLServicesCustomAccountController::serviceAccountCredentials() const
{
    VLServiceAccountCredentials credentials(VLServiceType::Custom);
    const QUrl url = normalizedRemoteURL();
    if (isHTTPProtocol()) {
        credentials.serviceAPIURL = withoutUserAndFragment(url);
        credentials.authenticationMethod = Method::BasicAuth;
        credentials.username = sanitizedUsername();
        credentials.password = password;
        credentials.trustsServer = trustsServer;
        credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    } else if (isSSHProtocol()) {
        // An SSH account stands for the whole host, so user and path are dropped: port 2222 with
        // path /team/repo keeps the port and gets the path "/". Without a typed port QUrl gives
        // -1, which leaves the port unset.
        QUrl host;
        host.setScheme(url.scheme());
        host.setHost(url.host());
        host.setPort(url.port());
        host.setPath(QStringLiteral("/"));
        credentials.serviceAPIURL = host;
        credentials.username = sanitizedUsername();
        if (authenticationMethod() == Method::SSHPassword) {
            credentials.authenticationMethod = Method::SSHPassword;
            credentials.password = password;
        } else {
            // Any method other than SSHPassword is treated as a private key here.
            credentials.authenticationMethod = Method::SSHPrivateKey;
            credentials.privateSSHKeyFileURL = privateSSHKeyFileURL;
        }
    }
    return credentials;
}

// The HTTP(S) test's counterpart to serviceAccountCredentials, built from the same fields.
CustomServiceAPICredentials VLServicesCustomAccountController::customServiceAPICredentials() const
{
    CustomServiceAPICredentials credentials;
    credentials.serverURL = withoutUserAndFragment(normalizedRemoteURL());
    credentials.username = sanitizedUsername();
    credentials.password = password;
    // The accepted certificate's key alone passes, never any certificate.
    if (trustsServer)
        credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    return credentials;
}

VLServicesCustomServiceAPIController& VLServicesCustomAccountController::customServiceAPIController()
{
    // Created at first need and then reused, so cancel reaches the instance that runs the test.
    if (!m_customServiceAPIController)
        m_customServiceAPIController = std::make_unique<VLServicesCustomServiceAPIController>();
    return *m_customServiceAPIController;
}

void VLServicesCustomAccountController::validateCredentials()
{
    // A second call during a test is ignored; the running one still reports.
    if (m_validating)
        return;
    m_validating = true;
    // The fields may be edited while the test runs. The snapshot keeps the stored password entry
    // and its later restoration on the same server and user name.
    m_testedCredentials = serviceAccountCredentials();
    const std::weak_ptr<int> lifetime = m_lifetime;
    // Everything but SSH takes this way, and the address is not checked again, so validate has to
    // have passed before.
    if (!isSSHProtocol()) {
        customServiceAPIController().validateCredentials(customServiceAPICredentials(),
                                                         [this, lifetime](const ErrorPtr& error) {
                                                             if (lifetime.expired())
                                                                 return;
                                                             if (error)
                                                                 credentialsDidFail(error);
                                                             else
                                                                 credentialsDidValidate();
                                                         });
        return;
    }
    VLServicesSSHConnectionTesting* testing = VLServicesSSHConnectionTesting::sharedTesting();
    ErrorPtr error;
    if (!testing) {
        credentialsDidFail(
            VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceAuthenticationError));
        return;
    }
    // If the write fails nothing was replaced, and the restoring step in credentialsDidFail does
    // nothing.
    if (m_testedCredentials->isAuthenticationMethodSSHPassword() && !storeSSHPasswordForTest(&error)) {
        credentialsDidFail(error);
        return;
    }
    // The user name goes into the address, the password does not: git gets that through the store
    // entry named below.
    QUrl remoteURL = m_testedCredentials->serviceAPIURL;
    remoteURL.setUserName(m_testedCredentials->username);
    VLServicesSSHConnectionTesting::Connection connection;
    connection.remoteURL = remoteURL.toString(QUrl::FullyEncoded);
    connection.isSVN = remoteURL.scheme() == QLatin1String("svn+ssh");
    // Exactly one of the two is filled. The store address comes from the same snapshot as the
    // entry written above, so that git finds that entry.
    if (m_testedCredentials->isAuthenticationMethodSSHPassword())
        connection.credentialsStoreURL = VLServiceAccountCredentialsStore::credentialsStoreURL(
            m_testedCredentials->serviceAPIURL, m_testedCredentials->username);
    else
        connection.privateSSHKeyFileURL = m_testedCredentials->privateSSHKeyFileURL;
    m_cancelSSHTest = testing->testConnection(connection, [this, lifetime](const ErrorPtr& ended) {
        if (!lifetime.expired())
            sshConnectionDidEnd(ended);
    });
}

void VLServicesCustomAccountController::sshConnectionDidEnd(const ErrorPtr& error)
{
    // The test is over, so a later cancel has nothing left to stop.
    m_cancelSSHTest = nullptr;
    // The server took the login; the host's address names no repository, which is expected.
    if (!error || VLGitErrors::isGitRemoteRepositoryNotFoundError(*error)) {
        credentialsDidValidate();
        return;
    }
    // The tester's own error is kept as the underlying one, so its details are not lost.
    credentialsDidFail(VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceAuthenticationError,
        {{QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(error)}}));
}

// State is settled before the delegate is called, which therefore sees a controller that is no
// longer validating.
void VLServicesCustomAccountController::credentialsDidValidate()
{
    m_validating = false;
    // The tested password is the account's now.
    m_replacedSSHPassword.reset();
    if (m_delegate)
        m_delegate->customAccountControllerDidValidateCredentials(*this);
}

void VLServicesCustomAccountController::credentialsDidFail(const ErrorPtr& error)
{
    m_validating = false;
    // Comes before the delegate call, so the delegate finds the earlier password in the store
    // again.
    restoreSSHPassword();
    if (m_delegate)
        m_delegate->customAccountControllerDidFailWithError(*this, error);
}

void VLServicesCustomAccountController::cancel()
{
    // Does nothing when idle, so the destructor can call it at any time.
    if (!m_validating)
        return;
    m_validating = false;
    // The handle is emptied before it is called, so it cannot be called twice.
    if (m_cancelSSHTest)
        std::exchange(m_cancelSSHTest, nullptr)();
    if (m_customServiceAPIController)
        m_customServiceAPIController->cancel();
    // Comes after the test is told to stop, as the test reads the entry that is changed here.
    restoreSSHPassword();
}

bool VLServicesCustomAccountController::storeSSHPasswordForTest(ErrorPtr* error)
{
    const VLServiceAccountCredentialsStore store;
    const VLServiceAccountCredentials& credentials = *m_testedCredentials;
    ErrorPtr missing;
    // Read before the write below overwrites it. An empty result still marks the entry as
    // replaced, which tells restoreSSHPassword to remove it.
    m_replacedSSHPassword = store.gitRemotePassword(credentials.serviceAPIURL, credentials, &missing);
    if (store.createOrUpdateGitRemotePassword(credentials.serviceAPIURL, credentials, error))
        return true;
    // Nothing was written, so there is nothing to put back.
    m_replacedSSHPassword.reset();
    return false;
}

void VLServicesCustomAccountController::restoreSSHPassword()
{
    if (!m_replacedSSHPassword || !m_testedCredentials)
        return;
    const VLServiceAccountCredentialsStore store;
    // The copy has the tested address and user name and so points at the same entry; only the
    // password differs. If "old" was there before "new" was tested, "old" is written back; if
    // there was none, the entry is removed.
    VLServiceAccountCredentials earlier = *m_testedCredentials;
    ErrorPtr error;
    if (*m_replacedSSHPassword) {
        earlier.password = **m_replacedSSHPassword;
        store.createOrUpdateGitRemotePassword(earlier.serviceAPIURL, earlier, &error);
    } else {
        store.removeGitRemotePassword(earlier.serviceAPIURL, earlier, &error);
    }
    // Makes a second call do nothing.
    m_replacedSSHPassword.reset();
}
