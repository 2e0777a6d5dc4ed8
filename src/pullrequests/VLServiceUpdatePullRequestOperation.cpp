/*
 * Fetches one pull request and copies the answer over its stored record. The factory picks the
 * subclass, operationWillExecute() has it copy the values its requests need, and
 * performFetchRequest() sends them. The subclass deposits what it receives through the addFetched
 * methods and reports each answer to didReceiveResponse(). The store step then takes the deposited
 * adapters and applies them in one block on the context. One mutex guards the adapters and the
 * changeset.
 */
#include "VLServiceUpdatePullRequestOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceErrors.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServicePullRequestLookup.h"
#include "VLServicePullRequestUpdater.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"
#include "VLServiceUpdateAzureDevOpsPullRequestOperation.h"
#include "VLServiceUpdateBitbucketPullRequestOperation.h"
#include "VLServiceUpdateGitHubPullRequestOperation.h"
#include "VLServiceUpdateGitLabPullRequestOperation.h"
#include "VLServiceUpdateStashPullRequestOperation.h"

#include <QCoreApplication>

// The repository's service decides here, not the pull request's author. An API family without a
// case gives null, which callers have to expect.
std::shared_ptr<VLServiceUpdatePullRequestOperation>
VLServiceUpdatePullRequestOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceRepository& serviceRepository,
    const VLServiceAccount& account, const VLServicePullRequest& servicePullRequest)
{
    VL_PARAMETER_ASSERT(context, "managedObjectContext");
    const auto service = serviceRepository.service();
    // The operation keeps IDs and looks the objects up again in its context, once to validate and
    // once to store.
    const ObjectID accountID = account.objectID();
    const ObjectID repositoryID = serviceRepository.objectID();
    const ObjectID pullRequestID = servicePullRequest.objectID();
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceUpdateGitHubPullRequestOperation>(context, accountID, repositoryID,
                                                                           pullRequestID);
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceUpdateGitLabPullRequestOperation>(context, accountID, repositoryID,
                                                                           pullRequestID);
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceUpdateAzureDevOpsPullRequestOperation>(context, accountID,
                                                                                repositoryID, pullRequestID);
    case VLServiceAPIFamily::Bitbucket:
        return std::make_shared<VLServiceUpdateBitbucketPullRequestOperation>(context, accountID, repositoryID,
                                                                              pullRequestID);
    case VLServiceAPIFamily::Stash:
        return std::make_shared<VLServiceUpdateStashPullRequestOperation>(context, accountID, repositoryID,
                                                                          pullRequestID);
    default:
        return nullptr;
    }
}

VLServiceUpdatePullRequestOperation::VLServiceUpdatePullRequestOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID)
    : VLServiceRepositoryOperation(std::move(context), serviceAccountID, serviceRepositoryID)
    , m_servicePullRequestID(servicePullRequestID)
{
    // Both the validation and the store step find the pull request by this ID, so a null one is
    // refused at once.
    VL_PARAMETER_ASSERT(!servicePullRequestID.isNull(), "servicePullRequest");
}

QString VLServiceUpdatePullRequestOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdatePullRequestOperation", "Update Pull Request");
}

// None until a store step succeeded; present but empty when the updater found nothing to change.
std::optional<VLUpdateChangeset> VLServiceUpdatePullRequestOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

// Has to be called before the fetch counts as loaded, because the store step fails without a pull
// request. A second call replaces the first.
void VLServiceUpdatePullRequestOperation::addFetchedPullRequest(
    std::shared_ptr<const VLServicePullRequestAdapter> pullRequest)
{
    std::lock_guard lock(m_mutex);
    m_fetchedPullRequest = std::move(pullRequest);
}

// Optional, like the base branch's repository: if none is added, the updater is given null for it.
void VLServiceUpdatePullRequestOperation::addFetchedHeadBranchRepository(
    std::shared_ptr<const VLServiceRepositoryAdapter> repository)
{
    std::lock_guard lock(m_mutex);
    m_fetchedHeadBranchRepository = std::move(repository);
}

void VLServiceUpdatePullRequestOperation::addFetchedBaseBranchRepository(
    std::shared_ptr<const VLServiceRepositoryAdapter> repository)
{
    std::lock_guard lock(m_mutex);
    m_fetchedBaseBranchRepository = std::move(repository);
}

// Finds the account, the repository and the pull request again by ID and lets the subclass copy
// from them within the context's block. False when something is missing or the account is
// unusable; the reason is not kept.
bool VLServiceUpdatePullRequestOperation::validateUpdatePullRequest()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account || !account->isInitialized() || !account->isValid())
            return;
        const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
            context.existingObjectWithID(serviceRepositoryID(), nullptr));
        const auto pullRequest =
            VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, nullptr);
        const auto owner = repository ? repository->account() : nullptr;
        // readValues() comes last because it takes references. An owner implies a repository, so
        // the pointers it needs are set by then; a pull request already marked as deleted is not
        // asked for.
        valid = owner && pullRequest && !pullRequest->isDeleted() &&
                readValues(*repository, *owner, *pullRequest);
    });
    return valid;
}

void VLServiceUpdatePullRequestOperation::operationWillExecute()
{
    VLServiceRepositoryOperation::operationWillExecute();
    // Validated only when there are credentials. A failure finishes the operation here without
    // setting an error.
    if (hasServiceAccountCredentials() && !validateUpdatePullRequest())
        finish();
}

// Tells the subclass whether to go on with its answer. One that needs three requests passes false,
// false and true for isLast, so the third answer marks the fetch as loaded. An error in the second
// does so at once and returns false, and the third request is then not to be sent.
bool VLServiceUpdatePullRequestOperation::didReceiveResponse(const ErrorPtr& error, int statusCode,
                                                             bool isLast)
{
    if (error || isCancelled()) {
        // Set before the fetch is marked as loaded, so that whoever waits for that finds the error
        // in place. On a plain cancellation the error is null.
        setResponseError(error);
        setLoaded();
        return false;
    }
    appendAnswerProgress(statusCode);
    // Until the last answer the fetch stays open, so after true the subclass has to send its next
    // request.
    if (isLast)
        setLoaded();
    return true;
}

void VLServiceUpdatePullRequestOperation::execute()
{
    // The summary is left out unless both the fetch and the store step succeeded.
    if (!fetchAndStore([this] { performFetchRequest(); },
                       [this](ErrorPtr* error) { return updateWithFetchedInformation(error); }))
        return;
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

bool VLServiceUpdatePullRequestOperation::updateWithFetchedInformation(ErrorPtr* error)
{
    std::shared_ptr<const VLServicePullRequestAdapter> fetched;
    std::shared_ptr<const VLServiceRepositoryAdapter> head;
    std::shared_ptr<const VLServiceRepositoryAdapter> base;
    {
        // Copying the shared pointers keeps the adapters alive for the whole store step. The lock
        // must end here, since the block below takes the same non-recursive mutex to publish the
        // changeset.
        std::lock_guard lock(m_mutex);
        fetched = m_fetchedPullRequest;
        head = m_fetchedHeadBranchRepository;
        base = m_fetchedBaseBranchRepository;
    }
    // Copying nothing would empty the title and the description.
    if (!fetched) {
        // The error pointer is optional; the result is false either way.
        if (error)
            *error = VLServiceErrors::serviceErrorWithCode(
                VLServiceErrorCode::VLServiceInvalidResponseError,
                {{QString::fromLatin1(ErrorFailureReasonKey),
                  QCoreApplication::translate("VLServiceUpdatePullRequestOperation",
                                              "The service's answer held no pull request.")}});
        return false;
    }
    bool succeeded = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
            context.existingObjectWithID(serviceRepositoryID(), error));
        // Tried only when the repository was found, so that a second lookup cannot replace the
        // error of the first.
        const auto pullRequest =
            repository
                ? VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, error)
                : nullptr;
        const auto service = repository ? repository->service() : nullptr;
        if (!pullRequest || !service) {
            succeeded = false;
            return;
        }
        // Built for the repository's service, which is why a repository without one was turned
        // away above.
        VLServicePullRequestLookup lookup(service);
        VLServicePullRequestUpdater updater(*pullRequest, *fetched, lookup);
        // This setting and the two repositories have to be in place before update() runs. The
        // updater gets bare pointers, which stay valid because head and base outlive it.
        updater.setUpdatesPropertiesIncludedInIndividualFetch(true);
        updater.setFetchedHeadBranchRepository(head.get());
        updater.setFetchedBaseBranchRepository(base.get());
        updater.update();
        // Asks the updater about the pull request, while the save below asks the context, which
        // may hold changes to other objects too.
        VLUpdateChangeset changeset;
        if (updater.hasChanges())
            changeset.addUpdatedObject(*pullRequest);
        // A failed save is rolled back so that the half-finished update does not stay in the
        // context for a later save to write.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            succeeded = false;
            return;
        }
        // Reached only when nothing failed, so the changeset does not tell of values that were
        // rolled back.
        std::lock_guard lock(m_mutex);
        m_changeset = changeset;
    });
    return succeeded;
}
