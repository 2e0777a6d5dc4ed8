/*
 * Creates, updates, deletes, backs up and restores service accounts, handling their database
 * records together with their filed secrets. Creating or updating runs in three stages: the
 * records are changed once to learn the names and rolled back, the secrets are filed on one serial
 * queue, and the records are changed again and saved. Deletion goes the other way round, records
 * first and secrets after. The blocking and the callback variants share the same plan and finish
 * methods and differ in how they wait for the queue. Notifications go out only after a successful
 * save.
 */
#include "VLServiceAccountManager.h"

#include "Assert.h"
#include "KDKeychain.h"
#include "KDOperation.h"
#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "OperationQueue.h"
#include "VLAppErrors.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountsSerialization.h"
#include "VLServiceNotificationManager.h"
#include "VLUpdateChangeset.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <optional>

namespace {

// One at a time: a rotated or removed secret must not race its own earlier write.
OperationQueue& credentialsQueue()
{
    // Created on first use and shared by every manager in the process, so work started by
    // different managers is serialised too.
    static const std::unique_ptr<OperationQueue> queue =
        OperationQueue::serialQueue(QStringLiteral("Services.CredentialsQueue"));
    return *queue;
}

// Files secrets in the keychain and Git's helpers; false with the reason when it could not.
using SecretsFiling = std::function<bool(ErrorPtr*)>;

// Runs the filing on the credentials queue and waits for it: for callers off the main thread, or
// before any window shows.
ErrorPtr fileSecretsAndWait(const SecretsFiling& filing)
{
    // The block refers to these two locals, which works only because this call does not return
    // until the block has finished. It must not be called from the credentials queue itself, where
    // it would wait for a block queued behind it.
    ErrorPtr error;
    bool filed = true;
    credentialsQueue().performBlock([&] { filed = filing(&error); })->waitUntilFinished();
    return filed   ? nullptr
           : error ? error
                   : VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError);
}

// Runs the filing on the credentials queue and hands its outcome to `then` on the main queue: the
// main thread never waits for a keyring, whose password prompt may be up for minutes.
void fileSecrets(SecretsFiling filing, std::function<void(const ErrorPtr&)> then)
{
    credentialsQueue().performBlock([filing = std::move(filing), then = std::move(then)] {
        ErrorPtr error;
        // A filing that fails without a reason gets a generic error, because `then` can recognise
        // failure only by a non-null error.
        if (!filing(&error) && !error)
            error = VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError);
        MainQueue::async([then, error] { then(error); });
    });
}

ErrorPtr fileError(const QString& path, const QString& reason)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("“%1”: %2").arg(path, reason)},
         {QStringLiteral("NSFilePath"), path}});
}

QString nameOf(const VLServiceAccountCredentials& credentials)
{
    const QString service = VLService::serviceTypeNameForServiceType(credentials.serviceType);
    return QStringLiteral("%1 on %2")
        .arg(credentials.username, service.isEmpty() ? QStringLiteral("?") : service);
}

using FiledSecrets =
    QList<std::pair<std::shared_ptr<VLServiceAccountCredentialsManager>, VLServiceAccountCredentials>>;

bool carriesSecrets(const VLServiceAccountCredentials& credentials)
{
    // A refresh token by itself does not count, so credentials holding nothing else are treated as
    // having no secrets.
    return !credentials.password.isEmpty() || !credentials.accessToken.isEmpty();
}

// What the keychain could not remove is logged (by name, never by secret) rather than failing a
// change of the records that already happened.
void removeFiledSecrets(const VLServiceAccountCredentialsManager& manager,
                        const VLServiceAccountCredentials& credentials)
{
    ErrorPtr removeError;
    if (!manager.removeServiceAccountCredentials(credentials, &removeError))
        VLLog::write(
            VLLog::Category::Default,
            QStringLiteral("The keychain items of %1 were not all removed: %2")
                .arg(nameOf(credentials), removeError ? removeError->localizedFailureReason() : QString()));
}

// On the credentials queue, which keeps it before any later filing; `then` runs on the main queue
// once it is done. The secrets of `kept` are filed again afterwards: git's helper files a token
// under the service's token user, whichever account it belongs to, and the removal took it.
KDOperationPtr removeSecrets(const FiledSecrets& secrets, const FiledSecrets& kept,
                             std::function<void()> then = {})
{
    return credentialsQueue().performBlock([secrets, kept, then = std::move(then)] {
        // All removals come before the first refiling. Interleaved, a later removal could take
        // away a helper entry that had just been put back.
        for (const auto& [manager, credentials] : secrets)
            removeFiledSecrets(*manager, credentials);
        // Copied out of the list, because reading fills in the secrets. If neither a password nor
        // an access token can be read, nothing is stored for that account.
        for (auto [manager, credentials] : kept) {
            ErrorPtr readError;
            manager->readSecretsIntoServiceAccountCredentials(credentials, &readError);
            if (carriesSecrets(credentials) &&
                !manager->storeServiceAccountCredentials(credentials, &readError))
                VLLog::write(VLLog::Category::Default,
                             QStringLiteral("The secrets of %1 were not filed again: %2")
                                 .arg(nameOf(credentials),
                                      readError ? readError->localizedFailureReason() : QString()));
        }
        if (then)
            MainQueue::async(then);
    });
}

// The names an account's secrets are filed under: its host, account name and user name.
bool hasSameSecretNames(const VLServiceAccountCredentials& one, const VLServiceAccountCredentials& other)
{
    // The URL is compared as text, the form token identifiers are built from, so two spellings of
    // one host count as different names.
    return one.serviceAPIURL.toString() == other.serviceAPIURL.toString() &&
           KDEqualStrings(one.accountName, other.accountName) && KDEqualStrings(one.username, other.username);
}

// A service an account brought along, taken before the save clears its state.
VLUpdateChangeset serviceChangeset(const VLService& service)
{
    VLUpdateChangeset changeset;
    // A new record is listed as inserted only, even if its fields were set since. An untouched
    // service gives an empty changeset.
    if (service.isInserted())
        changeset.addInsertedObject(service);
    else if (service.hasChanges())
        changeset.addUpdatedObject(service);
    return changeset;
}

// Whoever matches remotes to services (the shared host matcher) learns of a service the account
// created or changed.
void postServicesDidUpdate(const VLUpdateChangeset& changeset)
{
    VLServiceNotificationManager::sharedManager().postServicesDidUpdateNotificationWithChangeset(changeset);
}

// A custom server has no API that would prove the account later: the sheet that handed in its
// credentials proved them against the server (a restored backup holds what such a sheet proved).
void markCustomAccountValid(VLServiceAccount& account)
{
    const auto service = account.service();
    if (service && service->type() == VLServiceType::Custom && !account.isValid())
        account.setValid(true);
}

} // namespace

VLServiceAccountManager::VLServiceAccountManager(std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
{
    VL_PARAMETER_ASSERT(m_context, "managedObjectContext");
}

bool VLServiceAccountManager::save(ErrorPtr* error) const
{
    // A failed save must not leave its changes in the context, where the next save would try to
    // write them again. The rollback drops everything pending there, not just the changes of the
    // present call.
    if (m_context->save(error))
        return true;
    m_context->rollback();
    return false;
}

std::shared_ptr<VLService>
VLServiceAccountManager::serviceForCredentials(const VLServiceAccountCredentials& credentials,
                                               ErrorPtr* error) const
{
    // A public service is found by its type alone, so the URL plays no part. A private one is
    // identified by type and URL, which is why an empty URL is refused only after this.
    if (VLService::isPublicServiceType(credentials.serviceType))
        return VLService::fetchOrCreatePublicServiceWithType(credentials.serviceType, *m_context, error);
    if (credentials.serviceType == VLServiceType::None || credentials.serviceAPIURL.isEmpty()) {
        setError(error, VLAppErrors::appValidationErrorWithMessage(
                            QStringLiteral("The account names no service or no server URL.")));
        return nullptr;
    }
    return VLService::fetchOrCreatePrivateServiceWithType(credentials.serviceType, credentials.serviceAPIURL,
                                                          *m_context, error);
}

std::function<bool(ErrorPtr*)>
VLServiceAccountManager::secretsFiling(const VLServiceAccount& account,
                                       const VLServiceAccountCredentials& given,
                                       const std::optional<FiledSecret>& previous)
{
    // Nothing to write and nothing to move: callers still get a filing and follow the same path,
    // but it succeeds without touching the keychain.
    if (!carriesSecrets(given) && !previous)
        return [](ErrorPtr*) { return true; };
    // Under the names the saved record gives (its service's API URL in stored form), which every
    // later reader builds; the entered spelling of the URL may differ.
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(account);
    credentials.password = given.password;
    credentials.accessToken = given.accessToken;
    credentials.refreshToken = given.refreshToken;
    // The manager is built here, while the service record can be read, and captured by value with
    // the credentials, so the queue needs no record. The lambda is mutable because it may fill in
    // secrets found under the old names.
    return [manager = VLServiceAccountCredentialsManager(*account.service()), credentials,
            previous](ErrorPtr* error) mutable {
        // Reached only with `previous` set, since the case of neither secrets nor old names was
        // answered above. The dereferences below rely on that.
        if (!carriesSecrets(credentials)) {
            // A secret of another method would be filed as what it is not: that one is typed.
            if (previous->second.authenticationMethod != credentials.authenticationMethod)
                return true;
            // Renamed without the secret typed again: the keychain's copy moves, never leaving it.
            auto filed = previous->second;
            ErrorPtr readError;
            previous->first->readSecretsIntoServiceAccountCredentials(filed, &readError);
            if (!carriesSecrets(filed)) {
                const bool isMissing = readError &&
                                       readError->domain() == QLatin1String(KDKeychainErrorDomain) &&
                                       readError->code() == int(KDKeychainErrorCode::ItemNotFound);
                setError(error, readError);
                return !readError || isMissing;
            }
            credentials.password = filed.password;
            credentials.accessToken = filed.accessToken;
            credentials.refreshToken = filed.refreshToken;
        }
        // Take a rename from jane to jane.d on a service whose token user is oauth2, with the
        // token used for HTTP. This call files the token for jane.d, the removal then takes jane's
        // items together with the oauth2 helper entry both share, and the second store puts that
        // entry back.
        if (!manager.storeServiceAccountCredentials(credentials, error))
            return false;
        if (!previous)
            return true;
        // Only once the new names hold them: until then the old ones hold the only copy. Left
        // there, they would outlive the account, whose removal looks under its new names. Names
        // both share (git's helper entry of a token user, of a host kept) go with the old ones,
        // so the new secrets are filed again.
        removeFiledSecrets(*previous->first, previous->second);
        return manager.storeServiceAccountCredentials(credentials, error);
    };
}

std::shared_ptr<VLServiceAccount> VLServiceAccountManager::createServiceAccountFromServiceAccountCredentials(
    const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    // Both names go into keychain item names, so they are checked before a record is changed or a
    // filing queued.
    if (!VLServiceAccountCredentialsStore::validateName(credentials.username, error) ||
        !VLServiceAccountCredentialsStore::validateName(credentials.accountName, error))
        return nullptr;
    // An account entered a second time updates the existing record instead of adding another.
    if (const auto existing = existingServiceAccount(credentials))
        return updateServiceAccount(existing, credentials, error) ? existing : nullptr;
    const auto creation = plannedCreation(credentials, error);
    if (!creation)
        return nullptr;
    return finishCreation(*creation, credentials, fileSecretsAndWait(creation->filing), error);
}

void VLServiceAccountManager::createServiceAccountFromServiceAccountCredentials(
    const VLServiceAccountCredentials& credentials, AccountCompletionHandler completionHandler) const
{
    // Failures found before the filing call the handler at once, within this call; after a filing
    // it is called later from the main queue. Callers must cope with both.
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    if (!VLServiceAccountCredentialsStore::validateName(credentials.username, &error) ||
        !VLServiceAccountCredentialsStore::validateName(credentials.accountName, &error)) {
        completionHandler(nullptr, error);
        return;
    }
    if (const auto existing = existingServiceAccount(credentials)) {
        updateServiceAccount(existing, credentials,
                             [existing, completionHandler](const ErrorPtr& updateError) {
                                 completionHandler(updateError ? nullptr : existing, updateError);
                             });
        return;
    }
    const auto creation = plannedCreation(credentials, &error);
    if (!creation) {
        completionHandler(nullptr, error);
        return;
    }
    // Everything is captured by value, since the caller's manager and credentials may be gone by
    // the time the keyring answers. The copied manager shares the context and keeps it alive.
    fileSecrets(creation->filing, [manager = *this, creation = *creation, credentials,
                                   completionHandler](const ErrorPtr& filingError) {
        ErrorPtr creationError;
        const auto created = manager.finishCreation(creation, credentials, filingError, &creationError);
        completionHandler(created, creationError);
    });
}

std::shared_ptr<VLServiceAccount>
VLServiceAccountManager::existingServiceAccount(const VLServiceAccountCredentials& credentials) const
{
    if (credentials.serviceAPIURL.isEmpty())
        return nullptr;
    return VLServiceAccount::fetchServiceAccountWithAccountName(
        credentials.accountName, credentials.username, credentials.serviceType, credentials.serviceAPIURL,
        *m_context, nullptr);
}

// Leaves the new or changed records unsaved in the context, so the caller must save or roll back.
// On failure it has rolled back itself, and a service inserted on the way does not linger.
std::shared_ptr<VLServiceAccount>
VLServiceAccountManager::makeServiceAccount(const VLServiceAccountCredentials& credentials,
                                            ErrorPtr* error) const
{
    const auto service = serviceForCredentials(credentials, error);
    if (!service) {
        m_context->rollback();
        return nullptr;
    }
    if (service->isPrivateServiceType())
        service->setApiVersion(credentials.serviceAPIVersion);
    // Checked before the account is built, so an invalid service is reported with its own reason
    // and dropped again.
    if (!service->validateForSave(error)) {
        m_context->rollback();
        return nullptr;
    }
    auto account = VLServiceAccount::userServiceAccountWithService(service, credentials.username);
    account->setAccountName(credentials.accountName);
    account->setAuthenticationMethod(credentials.authenticationMethod);
    account->setUsesAccessTokenForHTTPRemoteURLs(credentials.usesAccessTokenForHTTPRemoteURLs);
    account->setTrustsServer(credentials.trustsServer);
    account->setServerTrustExceptionCookie(credentials.serverTrustExceptionCookie);
    account->setPrivateSSHKeyFileURL(credentials.privateSSHKeyFileURL);
    markCustomAccountValid(*account);
    const auto protocols = service->supportedCloneProtocols();
    account->setDefaultCloneProtocol(protocols.isEmpty() ? VLServiceCloneProtocol::None : protocols.first());
    return account;
}

// Builds the account only to learn the names its secrets get, then discards it. The filing and
// names returned are copies that do not depend on the discarded records.
std::optional<VLServiceAccountManager::PendingSecrets>
VLServiceAccountManager::plannedCreation(const VLServiceAccountCredentials& credentials,
                                         ErrorPtr* error) const
{
    const auto account = makeServiceAccount(credentials, error);
    if (!account)
        return std::nullopt;
    // Both members must be built before the rollback, while account and service still hold the new
    // values. The names carry no secrets; they are kept so that a later failure can remove what
    // was filed.
    PendingSecrets creation{
        secretsFiling(*account, credentials),
        {std::make_shared<VLServiceAccountCredentialsManager>(*account->service()),
         VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account)}};
    // Saved only once its secrets are filed: a reload meanwhile (the window becoming main while
    // the keyring asks for its password) would read an account without them.
    m_context->rollback();
    return creation;
}

// Runs after the filing and builds the records a second time, since plannedCreation rolled its own
// back. The keyring may have taken minutes in between, so the search for an existing account is
// repeated rather than relying on the first answer.
std::shared_ptr<VLServiceAccount>
VLServiceAccountManager::finishCreation(const PendingSecrets& creation,
                                        const VLServiceAccountCredentials& credentials,
                                        const ErrorPtr& filingError, ErrorPtr* error) const
{
    // Without its secret the account could only fail to authenticate: it is not added.
    if (filingError) {
        setError(error, filingError);
        return nullptr;
    }
    // Added meanwhile by another sheet: the secrets just filed went under its names.
    if (const auto existing = existingServiceAccount(credentials)) {
        // The secrets are already in place, so just the records are updated; going through
        // updateServiceAccount would file them a second time.
        PendingUpdate update;
        if (!updateRecords(existing, credentials, &update, error))
            return nullptr;
        announceUpdate(update);
        return existing;
    }
    const auto account = makeServiceAccount(credentials, error);
    // Without an account there is no service to ask, hence the empty changeset; the test below
    // then ends the method before a save is tried.
    const VLUpdateChangeset services = account ? serviceChangeset(*account->service()) : VLUpdateChangeset();
    if (!account || !save(error)) {
        // No account names them any more.
        removeSecrets({creation.names}, {});
        return nullptr;
    }
    postServicesDidUpdate(services);
    VLUpdateChangeset changeset;
    changeset.addInsertedObject(*account);
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
    return account;
}

bool VLServiceAccountManager::updateServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                                                   const VLServiceAccountCredentials& credentials,
                                                   ErrorPtr* error) const
{
    const auto secrets = plannedUpdate(account, credentials, error);
    if (!secrets)
        return false;
    const ErrorPtr outcome =
        finishUpdate(account, credentials, *secrets, fileSecretsAndWait(secrets->filing));
    setError(error, outcome);
    return !outcome;
}

// Follows the blocking variant step by step, with finishUpdate run on the main queue. A failed
// plan calls the handler immediately, while a filing calls it later.
void VLServiceAccountManager::updateServiceAccount(
    const std::shared_ptr<VLServiceAccount>& account, const VLServiceAccountCredentials& credentials,
    std::function<void(const ErrorPtr& error)> completionHandler) const
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    const auto secrets = plannedUpdate(account, credentials, &error);
    if (!secrets) {
        completionHandler(error);
        return;
    }
    // The shared pointer keeps the account object alive during the filing, but not its record:
    // finishUpdate checks whether that was deleted meanwhile.
    fileSecrets(secrets->filing, [manager = *this, account, credentials, secrets = *secrets,
                                  completionHandler](const ErrorPtr& filingError) {
        completionHandler(manager.finishUpdate(account, credentials, secrets, filingError));
    });
}

std::optional<VLServiceAccountManager::PendingSecrets>
VLServiceAccountManager::plannedUpdate(const std::shared_ptr<VLServiceAccount>& account,
                                       const VLServiceAccountCredentials& credentials, ErrorPtr* error) const
{
    // The changes made here are a rehearsal. The changeset collected is thrown away; the old names
    // in `previousSecrets` are what the filing needs from it.
    PendingUpdate update;
    if (!applyRecords(account, credentials, &update, error))
        return std::nullopt;
    // The filing takes the new names from the account and the old ones from `update`, so it has to
    // be made between applying and rolling back. After the rollback the record would give the old
    // names for both.
    PendingSecrets secrets{
        secretsFiling(*account, credentials, update.previousSecrets),
        {std::make_shared<VLServiceAccountCredentialsManager>(*account->service()),
         VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account)}};
    // Saved only once the secrets are filed, as a new account is: a reload meanwhile read the new
    // names, which held nothing yet, and a keychain that refused the secrets left the account
    // under names that never got them.
    m_context->rollback();
    return secrets;
}

ErrorPtr VLServiceAccountManager::finishUpdate(const std::shared_ptr<VLServiceAccount>& account,
                                               const VLServiceAccountCredentials& credentials,
                                               const PendingSecrets& secrets,
                                               const ErrorPtr& filingError) const
{
    if (filingError)
        return filingError;
    // Removed meanwhile: no account names the secrets just filed.
    if (account->isDeleted() || !m_context->existingObjectWithID(account->objectID(), nullptr)) {
        removeSecrets({secrets.names}, {});
        // Counts as success: the account to be changed is gone, so there is nothing left to
        // update.
        return nullptr;
    }
    PendingUpdate update;
    ErrorPtr error;
    // Applied anew to the record as it stands now. The previous secrets collected this time go
    // unused, since the filing has already dealt with them.
    if (!updateRecords(account, credentials, &update, &error))
        return error;
    announceUpdate(update);
    return nullptr;
}

// Applies, saves and announces the service, but leaves the account's own announcement to the
// caller, through `update`. The service's changeset is taken between applying and saving, while
// its pending state can still be read.
bool VLServiceAccountManager::updateRecords(const std::shared_ptr<VLServiceAccount>& account,
                                            const VLServiceAccountCredentials& credentials,
                                            PendingUpdate* update, ErrorPtr* error) const
{
    if (!applyRecords(account, credentials, update, error))
        return false;
    const VLUpdateChangeset services = serviceChangeset(*account->service());
    if (!save(error))
        return false;
    postServicesDidUpdate(services);
    return true;
}

// Writes the credentials into the record without saving. `update` comes back with the account's
// changeset and, when the names change, the old ones. A false result has already rolled the
// context back.
bool VLServiceAccountManager::applyRecords(const std::shared_ptr<VLServiceAccount>& account,
                                           const VLServiceAccountCredentials& credentials,
                                           PendingUpdate* update, ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    auto service = account->service();
    // Taken before any setter runs, because the old names can be read only while the record still
    // holds them. An account without a service or a method has no names to remember.
    if (service && account->isConfigured())
        update->previousSecrets.emplace(
            std::make_shared<VLServiceAccountCredentialsManager>(*service),
            VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account));
    // The present service is kept when the URL text is the same. A different or empty URL, or an
    // account without a service, leads to a lookup that may create one.
    if (!service || credentials.serviceAPIURL.isEmpty() ||
        service->apiURL().toString() != credentials.serviceAPIURL.toString()) {
        service = serviceForCredentials(credentials, error);
        if (!service) {
            m_context->rollback();
            return false;
        }
        account->setService(service);
    }
    if (service->apiVersion() != credentials.serviceAPIVersion)
        service->setApiVersion(credentials.serviceAPIVersion);
    if (!KDEqualStrings(account->accountName(), credentials.accountName))
        account->setAccountName(credentials.accountName);
    if (!KDEqualStrings(account->username(), credentials.username))
        account->setUsername(credentials.username);
    if (account->serverTrustExceptionCookie() != credentials.serverTrustExceptionCookie)
        account->setServerTrustExceptionCookie(credentials.serverTrustExceptionCookie);
    account->setUsesAccessTokenForHTTPRemoteURLs(credentials.usesAccessTokenForHTTPRemoteURLs);
    account->setTrustsServer(credentials.trustsServer);
    account->setAuthenticationMethod(credentials.authenticationMethod);
    if (account->privateSSHKeyFileURL() != credentials.privateSSHKeyFileURL)
        account->setPrivateSSHKeyFileURL(credentials.privateSSHKeyFileURL);
    markCustomAccountValid(*account);
    if (account->hasChanges())
        update->changeset.addUpdatedObject(*account);
    // With unchanged names a new secret overwrites the old item, so there is nothing to move.
    // Switching just the trust flag clears this; changing the user from jane to jane.d keeps it,
    // and the filing then moves the secrets.
    if (update->previousSecrets &&
        hasSameSecretNames(
            update->previousSecrets->second,
            VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account)))
        update->previousSecrets.reset();
    return true;
}

void VLServiceAccountManager::announceUpdate(const PendingUpdate& update)
{
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        update.changeset);
}

bool VLServiceAccountManager::markServiceAccountsForDeletion(
    const QList<std::shared_ptr<VLServiceAccount>>& accounts, ErrorPtr* error) const
{
    VLUpdateChangeset changeset;
    // Only a flag is set, so records and secrets stay until the marked accounts are deleted. One
    // save covers the whole list: if it fails, the rollback takes the flag off all of them again.
    for (const auto& account : accounts) {
        account->setMarkedForDeletion(true);
        changeset.addUpdatedObject(*account);
    }
    if (!save(error))
        return false;
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
    return true;
}

bool VLServiceAccountManager::deleteServiceAccounts(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                                                    ErrorPtr* error) const
{
    // Null means the records could not be deleted. Otherwise this waits for the keychain work, yet
    // returns true whatever comes of it, because the records are already gone.
    const KDOperationPtr removal = deleteRecordsThenSecrets(accounts, {}, error);
    if (!removal)
        return false;
    removal->waitUntilFinished();
    return true;
}

void VLServiceAccountManager::deleteServiceAccounts(
    const QList<std::shared_ptr<VLServiceAccount>>& accounts,
    std::function<void(const ErrorPtr& error)> completionHandler) const
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    // On success the main queue runs the handler once the secrets have been dealt with. On failure
    // nothing was queued, so it is called here directly.
    if (!deleteRecordsThenSecrets(
            accounts, [completionHandler] { completionHandler(nullptr); }, &error))
        completionHandler(error);
}

KDOperationPtr
VLServiceAccountManager::deleteRecordsThenSecrets(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                                                  std::function<void()> then, ErrorPtr* error) const
{
    // What the secrets are filed under, taken while the records still exist.
    FiledSecrets secrets;
    VLUpdateChangeset changeset;
    for (const auto& account : accounts) {
        if (const auto service = account->service(); service && account->isConfigured())
            secrets.append(
                {std::make_shared<VLServiceAccountCredentialsManager>(*service),
                 VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account)});
        changeset.addDeletedObject(*account);
    }
    // Worked out before the deletion as well, since it follows each removed account to its
    // service.
    const FiledSecrets kept = secretsSharingHelperNames(accounts);
    for (const auto& account : accounts)
        m_context->deleteObject(account);
    // A failed save brings the records back and returns before a secret is touched, so no account
    // loses what it needs to sign in.
    if (!save(error))
        return nullptr;
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
    // The records are gone whatever the keychain answers.
    return removeSecrets(secrets, kept, std::move(then));
}

// Finds accounts that stay but lose a helper entry. Say alice and bob use one service whose token
// user is oauth2: removing alice deletes the oauth2 entry of its hosts, which bob relies on as
// well. Bob is therefore returned here, and removeSecrets files his secrets again.
FiledSecrets
VLServiceAccountManager::secretsSharingHelperNames(const QList<std::shared_ptr<VLServiceAccount>>& removed)
{
    FiledSecrets kept;
    for (const auto& account : removed) {
        const auto service = account->service();
        if (!service || !account->isConfigured())
            continue;
        for (const auto& other : service->allConfiguredServiceUserAccountsSortedByUsername()) {
            // Accounts that are being removed or are marked for deletion are left out, since
            // filing their secrets again would undo the removal.
            const bool isKept = !other->isMarkedForDeletion() && !removed.contains(other) &&
                                std::none_of(kept.cbegin(), kept.cend(), [&](const auto& filed) {
                                    return filed.second.username == other->username();
                                });
            if (isKept && other->defaultHTTPUsername() == account->defaultHTTPUsername())
                kept.append(
                    {std::make_shared<VLServiceAccountCredentialsManager>(*service),
                     VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*other)});
        }
    }
    return kept;
}

bool VLServiceAccountManager::deleteServiceAccountsMarkedForDeletion(ErrorPtr* error) const
{
    const auto marked = VLServiceAccount::fetchAllServiceAccountsMarkedForDeletion(*m_context, error);
    if (!marked)
        return false;
    // An empty list succeeds without a save or a notification, unlike the failed fetch above,
    // which gives no list at all.
    return marked->isEmpty() || deleteServiceAccounts(*marked, error);
}

// Expects the caller to have set the new value already. If the save fails, the rollback takes that
// value back too, and no notification goes out.
bool VLServiceAccountManager::saveUpdatedAccount(const VLServiceAccount& account, ErrorPtr* error) const
{
    VLUpdateChangeset changeset;
    changeset.addUpdatedObject(account);
    if (!save(error))
        return false;
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
    return true;
}

bool VLServiceAccountManager::setDefaultCloneProtocol(VLServiceCloneProtocol protocol,
                                                      const std::shared_ptr<VLServiceAccount>& account,
                                                      ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    account->setDefaultCloneProtocol(protocol);
    return saveUpdatedAccount(*account, error);
}

bool VLServiceAccountManager::setPrivateSSHKey(const QUrl& keyFileURL,
                                               const std::shared_ptr<VLServiceAccount>& account,
                                               ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    // Only the file's URL is recorded; neither the key nor its passphrase is touched here.
    account->setPrivateSSHKeyFileURL(keyFileURL);
    return saveUpdatedAccount(*account, error);
}

bool VLServiceAccountManager::createBackupAtFileURL(const QUrl& fileURL, int format, ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(fileURL.isLocalFile(), "fileURL");
    const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*m_context, error);
    if (!accounts)
        return false;
    QList<VLServiceAccountCredentials> credentials;
    // These credentials come from the records, which hold no passwords or tokens, so no secret
    // reaches the serialiser.
    for (const auto& account : *accounts)
        credentials.append(
            VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account));
    const auto data =
        VLServiceAccountsSerialization::dataWithServiceAccountCredentials(credentials, format, error);
    if (!data)
        return false;
    const QString path = fileURL.toLocalFile();
    // QSaveFile writes to a temporary file and replaces the target at commit, so an error on the
    // way leaves an earlier backup whole. A short write counts as an error too, and the commit is
    // then not reached.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.commit()) {
        setError(error, fileError(path, file.errorString()));
        return false;
    }
    return true;
}

// False means the file as a whole could not be used. Once it has been read the answer is true even
// if every account was skipped, so callers must look at `result` to learn how many came back.
bool VLServiceAccountManager::restoreBackupFromFileAtURL(const QUrl& fileURL,
                                                         VLServiceAccountsRestoreResult* result,
                                                         ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(fileURL.isLocalFile(), "fileURL");
    const QString path = fileURL.toLocalFile();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, fileError(path, file.errorString()));
        return false;
    }
    // Checked before reading, so an oversized file is not loaded into memory just to be turned
    // down.
    if (file.size() > MaximumBackupSize) {
        setError(error, fileError(path, QStringLiteral("The file is too large to be an accounts backup.")));
        return false;
    }
    int unreadable = 0;
    ErrorPtr readError;
    const auto accounts = VLServiceAccountsSerialization::serviceAccountCredentialsWithData(
        file.readAll(), 0, &readError, &unreadable);
    if (!accounts) {
        setError(error,
                 readError
                     ? readError
                     : fileError(path, QStringLiteral("The file holds no accounts in a known format.")));
        return false;
    }
    VLServiceAccountsRestoreResult restored;
    // Unreadable records have no name to list, so a single entry gives their number: 3 of them add
    // "3 unreadable records".
    if (unreadable > 0)
        restored.skipped.append(unreadable == 1 ? QStringLiteral("1 unreadable record")
                                                : QStringLiteral("%1 unreadable records").arg(unreadable));
    // Each account stands alone: one that fails is listed by name, without its reason, and the
    // next is still tried. One that exists already is updated and counts as restored. This uses
    // the blocking variant, so it may wait for the credentials queue at each account.
    for (const VLServiceAccountCredentials& credentials : *accounts) {
        if (createServiceAccountFromServiceAccountCredentials(credentials, nullptr))
            ++restored.restoredCount;
        else
            restored.skipped.append(nameOf(credentials));
    }
    if (result)
        *result = restored;
    return true;
}
