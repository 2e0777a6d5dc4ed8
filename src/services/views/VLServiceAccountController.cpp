/*
 * Carries out account commands by putting up a sheet, running an action and following up with
 * reloads. Sheets go through showDialogue, which keeps the current one in
 * m_dialogueWindowController; actions go through perform, which hands them to the action manager.
 * Creating and updating lead from the sheet's credentials to an action, then to forced reloads;
 * removing ends with its action. Callbacks that may arrive late hold a weak reference to
 * m_lifetime beside the raw this, and do nothing once it has expired. The clone protocol and the
 * SSH key path are stored directly through VLServiceAccountManager, without an action.
 */
#include "VLServiceAccountController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLActionManager.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceCreateAccountAction.h"
#include "VLServiceErrors.h"
#include "VLServicePrivateSSHKeyController.h"
#include "VLServiceReloadAccountAction.h"
#include "VLServiceReloadOrganizationsAction.h"
#include "VLServiceRemoveAccountsAction.h"
#include "VLServiceUpdateAccountAction.h"
#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesAccountView.h"
#include "VLServicesCustomAccountViewController.h"
#include "VLServicesPrivateSSHKeyPasswordViewController.h"
#include "VLServicesRemoveAccountsViewController.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace {

bool isWebURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

VLServiceAccountController::VLServiceAccountController(VLActionManager* actionManager)
    : m_actionManager(actionManager ? actionManager : &VLActionManager::sharedManager())
{
}

// Defined here because the header only forward-declares VLServicePrivateSSHKeyController, which
// the unique_ptr must see whole to delete. m_lifetime is declared last and so destroyed first,
// which makes pending callbacks see it expired before the other members go.
VLServiceAccountController::~VLServiceAccountController() = default;

// The completions passed in capture this, and the check on the weak reference here is what keeps
// them from running on a destroyed controller. The action itself is not stopped; only its outcome
// is dropped. A null completion is allowed.
void VLServiceAccountController::perform(const std::shared_ptr<VLAction>& action,
                                         std::function<void(const ErrorPtr&)> completion)
{
    VL_ASSERT_MAIN_THREAD();
    m_actionManager->performAction(action, [lifetime = std::weak_ptr<int>(m_lifetime),
                                            completion = std::move(completion)](const ErrorPtr& error) {
        if (!lifetime.expired() && completion)
            completion(error);
    });
}

// A null error means success and shows nothing, so callers can pass a result on without testing
// it. m_window is a QPointer and turns null when the window is destroyed; the error then goes to
// the log.
void VLServiceAccountController::presentError(const ErrorPtr& error) const
{
    if (!error)
        return;
    if (m_window)
        VLErrorController::sharedController().presentError(error, m_window);
    else
        VLLog::write(VLLog::Category::Default, error->debugDescription());
}

// Keeps the domain, the code and the failure reason of the error but replaces its description, so
// that the alert speaks of the backup and not of a failed account change.
void VLServiceAccountController::presentBackupError(const ErrorPtr& error) const
{
    if (!error)
        return;
    // The account change stands; only its copy in the backup is missing.
    presentError(
        Error::make(error->domain(), error->code(),
                    {{QString::fromLatin1(ErrorDescriptionKey),
                      QCoreApplication::translate("VLServiceAccountController",
                                                  "The service accounts backup could not be written")},
                     {QString::fromLatin1(ErrorFailureReasonKey), error->localizedFailureReason()}}));
}

void VLServiceAccountController::showDialogue(std::shared_ptr<VLDialogueWindowController> dialogue,
                                              std::function<void(int)> completion)
{
    // Kept before the sheet begins, so dialogueWindowController() already answers with it. Showing
    // another sheet replaces this pointer, but the callback below holds its own reference to the
    // earlier dialogue.
    m_dialogueWindowController = dialogue;
    dialogue->beginSheetModalForWindow(
        m_window, [this, lifetime = std::weak_ptr<int>(m_lifetime), dialogue, completion](int response) {
            if (lifetime.expired())
                return;
            // Dropped after the sheet's own completion has returned.
            MainQueue::async([this, lifetime, dialogue] {
                // The comparison matters when a new sheet was put up before this block runs: the
                // member then belongs to that sheet, and resetting it would drop the wrong one.
                if (!lifetime.expired() && m_dialogueWindowController == dialogue)
                    m_dialogueWindowController.reset();
            });
            completion(response);
        });
}

bool VLServiceAccountController::canAddServiceAccount(VLServiceType type) const
{
    return type != VLServiceType::None;
}

// The account must have a service and be of the user account type; a null account yields a null
// service and so false.
bool VLServiceAccountController::canEditServiceAccount(const std::shared_ptr<VLServiceAccount>& account) const
{
    const auto service = account ? account->service() : nullptr;
    return service && account->isUserAccountType() && canAddServiceAccount(service->type());
}

template <class Sheet>
void VLServiceAccountController::showAccountSheet(
    std::unique_ptr<Sheet> sheet, std::function<void(const VLServiceAccountCredentials&)> submitted)
{
    // Taken before the move, after which sheet is empty. The callback reads the credentials
    // through this pointer, while the dialogue that took over the view controller is still held by
    // showDialogue.
    Sheet* shown = sheet.get();
    showDialogue(VLDialogueWindowController::dialogueWithViewController(std::move(sheet)),
                 [shown, submitted = std::move(submitted)](int response) {
                     if (response == VLDialogueWindowController::Submitted && shown->serviceAccountCredentials())
                         submitted(*shown->serviceAccountCredentials());
                 });
}

void VLServiceAccountController::addServiceAccount(VLServiceType type)
{
    if (type == VLServiceType::Custom) {
        addCustomServiceAccount();
        return;
    }
    // A type for which no dialogue is returned opens nothing.
    if (auto sheet = VLServicesAccountDialogueViewController::dialogueForServiceType(type))
        showAccountSheet(std::move(sheet), [this](const VLServiceAccountCredentials& credentials) {
            createServiceAccountWithServiceAccountCredentials(credentials);
        });
}

void VLServiceAccountController::editServiceAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    if (!account || account->isMarkedForDeletion() || !canEditServiceAccount(account))
        return;
    // Holds the account by shared pointer, so the object outlives the time the sheet stays open.
    const auto update = [this, account](const VLServiceAccountCredentials& credentials) {
        updateServiceAccount(account, credentials);
    };
    if (account->service()->type() == VLServiceType::Custom)
        showAccountSheet(std::make_unique<VLServicesCustomAccountViewController>(account), update);
    else if (auto sheet = VLServicesAccountDialogueViewController::dialogueForServiceType(
                 account->service()->type(), account))
        showAccountSheet(std::move(sheet), update);
}

void VLServiceAccountController::addCustomServiceAccount(const QString& remoteURLString)
{
    auto viewController = std::make_unique<VLServicesCustomAccountViewController>();
    // Without an address the view controller keeps the one it starts with.
    if (!remoteURLString.isEmpty())
        viewController->setRemoteURLString(remoteURLString);
    showAccountSheet(std::move(viewController), [this](const VLServiceAccountCredentials& credentials) {
        createServiceAccountWithServiceAccountCredentials(credentials);
    });
}

void VLServiceAccountController::createServiceAccountWithServiceAccountCredentials(
    const VLServiceAccountCredentials& credentials)
{
    // The completion captures the action too, because the new account and any backup error are
    // read from it after it has finished.
    auto action = std::make_shared<VLServiceCreateAccountAction>(credentials);
    perform(action, [this, action](const ErrorPtr& error) {
        if (error) {
            presentError(error);
            return;
        }
        presentBackupError(action->backupError());
        if (const auto& account = action->serviceAccount()) {
            // Inserted before the reload starts, since the reload's completion looks for the uuid
            // to decide whether the organisations come next.
            m_accountsAwaitingOrganizations.insert(account->uuid());
            reloadServiceAccount(account, true);
        }
    });
}

void VLServiceAccountController::updateServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                                                      const VLServiceAccountCredentials& credentials)
{
    // Tested again although editServiceAccount did so, because the account can be marked for
    // deletion while the sheet is open.
    if (!account || account->isMarkedForDeletion())
        return;
    auto action = std::make_shared<VLServiceUpdateAccountAction>(account, credentials);
    perform(action, [this, action](const ErrorPtr& error) {
        if (error) {
            presentError(error);
            return;
        }
        presentBackupError(action->backupError());
        // Both reloads are started here without one waiting for the other, unlike after creation,
        // where the organisations wait for the first reload that succeeds. Both are forced because
        // the credentials may have changed.
        reloadServiceAccount(action->serviceAccount(), true);
        reloadServiceAccountOrganizations(action->serviceAccount(), true);
    });
}

void VLServiceAccountController::removeServiceAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    if (account)
        removeServiceAccounts({account});
}

void VLServiceAccountController::removeServiceAccounts(
    const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    if (accounts.isEmpty())
        return;
    // The sheet lists the same accounts that the callback captures by value, so a selection
    // changed meanwhile does not alter what is removed.
    auto viewController = std::make_unique<VLServicesRemoveAccountsViewController>();
    viewController->setServiceAccounts(accounts);
    showDialogue(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)),
                 [this, accounts](int response) {
                     if (response == VLDialogueWindowController::Submitted)
                         performRemoveServiceAccountsAction(accounts);
                 });
}

// Starts the removal without asking; removeServiceAccounts is the path that confirms first.
void VLServiceAccountController::performRemoveServiceAccountsAction(
    const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    auto action = std::make_shared<VLServiceRemoveAccountsAction>(accounts);
    perform(action, [this, action](const ErrorPtr& error) {
        if (error)
            presentError(error);
        else
            presentBackupError(action->backupError());
    });
}

void VLServiceAccountController::reloadServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                                                      bool forceUpdate)
{
    reloadServiceAccount(account, forceUpdate, false);
}

// Errs towards removed: without a main context, or when the lookup finds nothing or fails, the
// answer is true and the caller stays silent. The lookup error is dropped for that reason.
bool VLServiceAccountController::isRemoved(const VLServiceAccount& account)
{
    if (account.isMarkedForDeletion())
        return true;
    const auto context = ManagedObjectContext::mainContext();
    ErrorPtr ignored;
    return !context || !context->existingObjectWithID(account.objectID(), &ignored);
}

void VLServiceAccountController::refreshServiceAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    reloadServiceAccount(account, true, true);
}

// Both public ways to reload end here: reloadServiceAccount passes false for showsFailure and
// refreshServiceAccount passes true. That flag affects only the alert; what follows for the
// organisations is the same for both.
void VLServiceAccountController::reloadServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                                                      bool forceUpdate, bool showsFailure)
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    if (!account || account->isMarkedForDeletion())
        return;
    auto action = std::make_shared<VLServiceReloadAccountAction>(account);
    action->setForcesUpdate(forceUpdate);
    perform(action, [this, account, showsFailure](const ErrorPtr& error) {
        // A refused token or an unreachable host marks the account, which its rows show; any
        // other failure (a server failing inside) would leave no trace. An account removed
        // meanwhile is gone as the user asked: its refresh has nothing left to tell.
        if (showsFailure && error && !isRemoved(*account) &&
            !VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceAuthenticationError) &&
            !VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceURLConnectionError))
            presentError(error);
        // The order of the two tests matters. On an error the uuid is not removed, so if the first
        // reload after creation fails and the second succeeds, the second fetches the
        // organisations. A third finds no uuid and stops here.
        if (error || !m_accountsAwaitingOrganizations.remove(account->uuid()))
            return;
        reloadServiceAccountOrganizations(account, true);
    });
}

void VLServiceAccountController::reloadServiceAccountOrganizations(
    const std::shared_ptr<VLServiceAccount>& account, bool forceUpdate)
{
    if (!account || account->isMarkedForDeletion() || !account->isUserAccountType())
        return;
    auto action = std::make_shared<VLServiceReloadOrganizationsAction>(account);
    action->setForcesUpdate(forceUpdate);
    // No completion is given, so a failure here is not presented by this controller.
    perform(action, nullptr);
}

void VLServiceAccountController::reloadAllServiceAccounts(bool forceUpdate)
{
    const auto context = ManagedObjectContext::mainContext();
    if (!context)
        return;
    // A null error argument is passed and a fetch without a result reloads nothing. Each account
    // gets its own action, so one that fails does not keep the loop from starting the others.
    if (const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*context, nullptr))
        for (const auto& account : *accounts)
            reloadServiceAccount(account, forceUpdate);
}

void VLServiceAccountController::reloadAllServiceAccountOrganizations(bool forceUpdate)
{
    const auto context = ManagedObjectContext::mainContext();
    if (!context)
        return;
    if (const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*context, nullptr))
        for (const auto& account : *accounts)
            reloadServiceAccountOrganizations(account, forceUpdate);
}

void VLServiceAccountController::setDefaultCloneProtocol(VLServiceCloneProtocol protocol,
                                                         const std::shared_ptr<VLServiceAccount>& account)
{
    if (!account || account->isMarkedForDeletion())
        return;
    // Runs at once, without the action manager, in the context the account itself belongs to.
    ErrorPtr error;
    if (!VLServiceAccountManager(account->managedObjectContext())
             .setDefaultCloneProtocol(protocol, account, &error))
        presentError(error);
}

void VLServiceAccountController::openServiceAccountInBrowser(const std::shared_ptr<VLServiceAccount>& account)
{
    VL_PARAMETER_ASSERT(account, "serviceAccount");
    if (!account || account->isMarkedForDeletion())
        return;
    // The service's address is used when the account's is empty or not a web address. The result
    // is tested once more before opening, because the service's may fail as well, and then nothing
    // opens.
    QUrl url = account->webURL();
    if (!isWebURL(url))
        if (const auto service = account->service())
            url = service->webURL();
    // Any other scheme could start a program of the system's choosing.
    if (isWebURL(url))
        QDesktopServices::openUrl(url);
}

// Created on first use and kept for later calls, so loading with and without a passphrase goes
// through the same object.
VLServicePrivateSSHKeyController& VLServiceAccountController::privateSSHKeyController()
{
    if (!m_privateSSHKeyController)
        m_privateSSHKeyController = std::make_unique<VLServicePrivateSSHKeyController>();
    return *m_privateSSHKeyController;
}

void VLServiceAccountController::setPrivateSSHKey(const std::shared_ptr<VLServiceAccount>& account,
                                                  const QString& keyPath)
{
    if (!account || account->isMarkedForDeletion())
        return;
    ErrorPtr error;
    const QUrl url = keyPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(keyPath);
    // Storing must succeed before loading, since loadPrivateSSHKey takes no path and reads it back
    // from the account. After a failure it would load whatever key the account had before.
    if (!VLServiceAccountManager(account->managedObjectContext()).setPrivateSSHKey(url, account, &error)) {
        presentError(error);
        return;
    }
    if (!keyPath.isEmpty())
        loadPrivateSSHKey(account);
}

void VLServiceAccountController::loadPrivateSSHKey(const std::shared_ptr<VLServiceAccount>& account,
                                                   std::function<void(const ErrorPtr&)> completion)
{
    // A null account gives an empty path, and the next test then returns before it reaches the
    // account pointer. These early returns do not call the completion.
    const QString keyPath = account ? account->privateSSHKeyFileURL().toLocalFile() : QString();
    if (keyPath.isEmpty() || account->isMarkedForDeletion())
        return;
    privateSSHKeyController().loadPrivateKey(
        keyPath, [this, lifetime = std::weak_ptr<int>(m_lifetime), keyPath,
                  completion](const VLServicePrivateSSHKeyController::LoadResult& result) {
            if (lifetime.expired())
                return;
            // Only a passphrase problem asks; no agent, or no key, is an error.
            if (result.needsPassphrase) {
                // The completion is handed on instead of called, as the outcome is not known until
                // a passphrase has been tried.
                askForPassphrase(keyPath, QString(), completion);
                return;
            }
            // Success takes this way too: presentError ignores the null error, and the completion
            // receives it as the sign that the key was loaded.
            presentError(result.error);
            if (completion)
                completion(result.error);
        });
}

// Asks, tries the passphrase and calls itself again while it is refused. The first sheet has an
// empty refusal; after one wrong entry a second sheet shows the message, and a correct entry there
// reaches the completion once. Cancelling ends the loop without calling it.
void VLServiceAccountController::askForPassphrase(const QString& keyPath, const QString& refusal,
                                                  std::function<void(const ErrorPtr&)> completion)
{
    auto viewController = std::make_unique<VLServicesPrivateSSHKeyPasswordViewController>();
    viewController->setPrivateKeyPath(keyPath);
    viewController->setErrorMessage(refusal);
    auto* dialogue = viewController.get();
    showDialogue(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)),
                 [this, dialogue, keyPath, completion](int response) {
                     if (response != VLDialogueWindowController::Submitted)
                         return;
                     // The passphrase is read from the view controller while this callback runs,
                     // as the dialogue may be dropped soon after; the inner callback therefore
                     // captures the path and not the dialogue.
                     privateSSHKeyController().loadPrivateKeyWithPassphrase(
                         keyPath, dialogue->password(),
                         [this, lifetime = std::weak_ptr<int>(m_lifetime), keyPath,
                          completion](const VLServicePrivateSSHKeyController::LoadResult& result) {
                             if (lifetime.expired())
                                 return;
                             if (result.needsPassphrase) {
                                 askForPassphrase(
                                     keyPath,
                                     QCoreApplication::translate("VLServiceAccountController",
                                                                 "The passphrase was not accepted."),
                                     completion);
                                 return;
                             }
                             presentError(result.error);
                             if (completion)
                                 completion(result.error);
                         });
                 });
}
