/*
 * Creates a repository on an account's hosting service and records it in the local store.
 * createRepository picks the subclass for the service's API, queues it and reports the outcome on
 * the main queue. On the queue, execute() copies the account's fields, lets the subclass send its
 * request and wait, then stores the repository the subclass left through
 * setCreatedServiceRepository. The results pass between these steps and the completion under one
 * mutex.
 */
#include "VLServiceCreateRepositoryOperation.h"

#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceCreateAzureDevOpsRepositoryOperation.h"
#include "VLServiceCreateBeanstalkRepositoryOperation.h"
#include "VLServiceCreateBitbucketRepositoryOperation.h"
#include "VLServiceCreateGitHubRepositoryOperation.h"
#include "VLServiceCreateGitLabRepositoryOperation.h"
#include "VLServiceCreateStashRepositoryOperation.h"
#include "VLServiceErrors.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"
#include "VLServiceRepositoryUpdater.h"

#include <QCoreApplication>

namespace {

// Looks a text up under one fixed context, which the Azure DevOps operation uses for its own
// message too.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLServiceCreateRepositoryOperation", text);
}

} // namespace

// Chooses the subclass by the API family of the account's service; an account without a service
// counts as type None. The result is null when no API can create the repository, so callers must
// test it. The operation gets the account's object ID rather than the object, and reads the
// account again in its own context.
std::shared_ptr<VLServiceCreateRepositoryOperation>
VLServiceCreateRepositoryOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccount& account,
    const VLServiceRepositoryCreationInfo& creationInfo)
{
    const auto service = account.service();
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceCreateGitHubRepositoryOperation>(context, account.objectID(),
                                                                          creationInfo);
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceCreateGitLabRepositoryOperation>(context, account.objectID(),
                                                                          creationInfo);
    case VLServiceAPIFamily::Bitbucket:
        return std::make_shared<VLServiceCreateBitbucketRepositoryOperation>(context, account.objectID(),
                                                                             creationInfo);
    case VLServiceAPIFamily::Stash:
        return std::make_shared<VLServiceCreateStashRepositoryOperation>(context, account.objectID(),
                                                                         creationInfo);
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceCreateAzureDevOpsRepositoryOperation>(context, account.objectID(),
                                                                               creationInfo);
    case VLServiceAPIFamily::Beanstalk:
        return std::make_shared<VLServiceCreateBeanstalkRepositoryOperation>(context, account.objectID(),
                                                                             creationInfo);
    case VLServiceAPIFamily::Custom:
    case VLServiceAPIFamily::None:
        break;
    }
    // A custom server has no API to create with.
    return nullptr;
}

// The handler is called on the main queue, with the repository's ID on success and otherwise with
// no ID and an error.
void VLServiceCreateRepositoryOperation::createRepository(const VLServiceRepositoryCreationInfo& creationInfo,
                                                          const VLServiceAccount& account,
                                                          CompletionHandler completionHandler)
{
    const auto operation = operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account, creationInfo);
    // No operation means that the service has no creation API, and the error is built here without
    // queueing anything. The reason differs for a custom server, where a service name would tell
    // the user little.
    if (!operation) {
        const auto service = account.service();
        const VLServiceType type = service ? service->type() : VLServiceType::None;
        const QString reason = type == VLServiceType::Custom
                                   ? tr("Repositories cannot be created on a custom Git server.")
                                   : tr("Repositories cannot be created on %1 accounts yet.")
                                         .arg(VLService::serviceTypeNameForServiceType(type));
        const ErrorPtr error = VLServiceErrors::serviceErrorWithCode(
            VLServiceErrorCode::VLServiceActionValidationError,
            {{ErrorDescriptionKey, tr("Can't create Repository with name “%1”").arg(creationInfo.name)},
             {ErrorFailureReasonKey, reason}});
        // Goes through the main queue even though the failure is known at once, so the handler is
        // reached the same way as after a queued operation.
        MainQueue::async([completionHandler, error] { completionHandler(std::nullopt, error); });
        return;
    }
    // A weak pointer keeps the completion from holding its own operation alive. Should the
    // operation be gone by then, no ID is read, no notification is posted, and the handler gets
    // the fallback error.
    const std::weak_ptr<VLServiceCreateRepositoryOperation> weakOperation = operation;
    const ObjectID accountID = account.objectID();
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, accountID, completionHandler](const ErrorPtr& error) {
            const auto ended = weakOperation.lock();
            const auto repositoryID = ended && !error ? ended->createdServiceRepositoryID() : std::nullopt;
            // Posted after a failure as well; the changeset is then empty, because it is set only
            // once the repository has been saved.
            if (ended)
                VLServiceNotificationManager::sharedManager()
                    .postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(accountID,
                                                                                      ended->changeset());
            MainQueue::async([completionHandler, repositoryID, error] {
                // An operation that stored nothing without an error was stopped before its request.
                const ErrorPtr failure =
                    error || repositoryID
                        ? error
                        : VLServiceErrors::serviceErrorWithCode(
                              VLServiceErrorCode::VLServiceActionValidationError,
                              {{ErrorFailureReasonKey, tr("The account cannot create repositories now.")}});
                completionHandler(repositoryID, failure);
            });
        });
}

VLServiceCreateRepositoryOperation::VLServiceCreateRepositoryOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    VLServiceRepositoryCreationInfo creationInfo)
    : VLServiceAccountOperation(std::move(context), serviceAccountID)
    , m_creationInfo(std::move(creationInfo))
{
}

QString VLServiceCreateRepositoryOperation::title() const
{
    return tr("Create Repository");
}

// Entries of the creation info replace base entries that have the same key.
QVariantMap VLServiceCreateRepositoryOperation::parameters() const
{
    QVariantMap values = VLServiceAccountOperation::parameters();
    values.insert(m_creationInfo.dictionaryRepresentation());
    return values;
}

// Has no value until storeCreatedRepository has saved, so a failed or stopped operation yields
// none. The lock covers the copy, since the completion may read from another thread than the one
// that stored it.
std::optional<ObjectID> VLServiceCreateRepositoryOperation::createdServiceRepositoryID() const
{
    std::lock_guard lock(m_resultMutex);
    return m_createdRepositoryID;
}

std::optional<VLUpdateChangeset> VLServiceCreateRepositoryOperation::changeset() const
{
    std::lock_guard lock(m_resultMutex);
    return m_changeset;
}

// Called by the subclasses' response handlers before they mark the operation loaded. It only keeps
// the adapter; execute() does the storing afterwards.
void VLServiceCreateRepositoryOperation::setCreatedServiceRepository(
    std::shared_ptr<const VLServiceRepositoryAdapter> repository)
{
    std::lock_guard lock(m_resultMutex);
    m_createdRepository = std::move(repository);
}

// Rewrites the description and the failure reason for the user, while the domain, the code and the
// other entries stay as they were, so callers can still test the error by its code. The error must
// not be null.
ErrorPtr VLServiceCreateRepositoryOperation::creationErrorWithServiceError(const ErrorPtr& serviceError) const
{
    QVariantMap userInfo = serviceError->userInfo();
    // The service may have created it: "can't create" would send the user to make it twice.
    if (VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceUnansweredWriteError)) {
        userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                        tr("The Repository “%1” may have been created").arg(m_creationInfo.name));
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                        tr("The request reached the service, but its answer was lost or could not be "
                           "read. The repositories of account “%1” are being loaded again: check them "
                           "before you try again.")
                            .arg(m_accountUsername));
        return Error::make(serviceError->domain(), serviceError->code(), userInfo);
    }
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                    tr("Can't create Repository with name “%1”").arg(m_creationInfo.name));
    QString reason = serviceError->localizedFailureReason();
    // A refused name reads as the service words it.
    const QString serviceMessage = VLServiceErrors::serviceMessageOfServiceError(serviceError);
    // The order decides which reason wins. A validation error carrying “name taken” shows that
    // text; without a service message its own reason stays, and only an empty reason gets the text
    // about rights. A resource that was not found always gets the account text, even if the error
    // brought a reason.
    if ((VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceActionValidationError) ||
         VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceGenericAPIError)) &&
        !serviceMessage.isEmpty())
        reason = serviceMessage;
    else if (VLServiceErrors::isServiceError(serviceError,
                                             VLServiceErrorCode::VLServiceResourceNotFoundError))
        reason = tr("Account “%1” couldn't be found. It may have been deleted or your account does not have "
                    "sufficient rights to create repositories for this account.")
                     .arg(m_accountUsername);
    else if (reason.isEmpty())
        reason =
            tr("The repository couldn't be created. Please verify that your account has sufficient rights "
               "to create repositories for account “%1”.")
                .arg(m_accountUsername);
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    return Error::make(serviceError->domain(), serviceError->code(), userInfo);
}

// Copies what the request needs out of the account inside the context's own block, so the
// subclasses can use the plain fields later without touching the managed object. Returns false,
// with the fields unchanged, when the account is missing, not initialized or not valid.
bool VLServiceCreateRepositoryOperation::loadServiceAccount()
{
    bool usable = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account || !account->isInitialized() || !account->isValid())
            return;
        m_isOrganizationAccount = account->isOrganizationAccountType();
        m_accountUsername = account->username();
        m_accountIdentifier = account->accountID();
        m_accountSlug = account->slug();
        usable = true;
    });
    return usable;
}

// Runs the steps in a fixed order: account, request, error check, storing. Each step that fails
// ends the operation, so nothing is stored unless the service answered with a repository.
void VLServiceCreateRepositoryOperation::execute()
{
    // An account gone or refused meanwhile creates nothing; the caller hears that nothing came.
    if (!loadServiceAccount())
        return;
    performFetchRequest();
    // Checked before the created repository, as a failed request leaves none, and a silent return
    // below would lose the reason.
    if (const ErrorPtr error = responseError()) {
        // A token refused since the account was added reads as that, not as a password.
        finishWithError(creationErrorWithServiceError(VLServiceErrors::authenticationErrorNamingSecret(
            error, serviceAccountCredentials().authenticationMethod)));
        return;
    }
    std::shared_ptr<const VLServiceRepositoryAdapter> created;
    {
        // Takes a copy of the pointer and releases the mutex at the end of the block.
        // storeCreatedRepository locks the same mutex, so holding it across that call would make
        // the thread wait for itself.
        std::lock_guard lock(m_resultMutex);
        created = m_createdRepository;
    }
    // A response that brought neither error nor repository also ends here, without an error of its
    // own; createRepository's completion then supplies one.
    if (isCancelled() || !created)
        return;
    ErrorPtr error;
    if (!storeCreatedRepository(*created, &error)) {
        // The repository exists on the service: the user must know, or a second try fails oddly.
        QVariantMap userInfo;
        userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                        tr("Repository “%1” was created but could not be recorded").arg(m_creationInfo.name));
        userInfo.insert(
            QString::fromLatin1(ErrorFailureReasonKey),
            tr("The repository exists on the service; reload the account's repositories to see it."));
        // Keeps the store's own error as the cause, since the description and the reason above
        // speak only of the outcome.
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(error));
        finishWithError(
            VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceGenericAPIError, userInfo));
        return;
    }
    appendProgressOutput(tr("Successfully created service repository"));
}

// Inserts or updates the local record of the created repository, links it to its account and
// saves, all within the context's block. True is returned only after the save; the ID and the
// changeset are published at the same point.
bool VLServiceCreateRepositoryOperation::storeCreatedRepository(const VLServiceRepositoryAdapter& created,
                                                                ErrorPtr* error)
{
    bool stored = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), error));
        if (!account)
            return;
        // The account may already have a record of that name, for example from an earlier load.
        // Creating “app” then updates that record and reports it as updated, instead of adding a
        // second “app”. The fetch error is dropped, so a failed fetch is handled like no match.
        auto repository = VLServiceRepository::fetchServiceRepositoryForOwner(
            account, created.serviceRepositoryName(), nullptr);
        const bool inserted = !repository;
        if (inserted) {
            repository =
                VLServiceRepository::serviceRepositoryWithName(created.serviceRepositoryName(), account);
            // Set only on a new record; a record found by name goes straight to the updater.
            repository->setRepositoryID(created.serviceRepositoryID());
        }
        VLServiceRepositoryUpdater::updateServiceRepository(*repository, created);
        account->addRepository(repository);
        // An account that belongs to a user account also makes the repository reachable from that
        // parent.
        if (const auto parent = account->parentUserAccount())
            parent->addAccessibleRepository(repository);
        VLUpdateChangeset changeset;
        if (inserted)
            changeset.addInsertedObject(*repository);
        else
            changeset.addUpdatedObject(*repository);
        // Saving is skipped when nothing changed, which still counts as stored. After a failed
        // save the rollback drops the pending record and links, so a later save in this context
        // does not write them.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            return;
        }
        // Reached only after the save, so a reader never gets the ID of a record that was rolled
        // back. The ID and the changeset are set under one lock.
        std::lock_guard lock(m_resultMutex);
        m_createdRepositoryID = repository->objectID();
        m_changeset = changeset;
        stored = true;
    });
    return stored;
}
