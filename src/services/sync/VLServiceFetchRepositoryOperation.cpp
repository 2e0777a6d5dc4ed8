/*
 * Fetches one repository from the account's service and merges it into the local store. execute
 * checks the account, lets performFetchRequest send the request and wait, and then saves what the
 * callbacks left behind. Those results, the repository and any groups, are shared between the
 * callbacks and execute under m_mutex. A subclass replaces performFetchRequest and reports through
 * setFetchedRepository and addFetchedGroup; checking, storing and error handling stay here.
 */
#include "VLServiceFetchRepositoryOperation.h"

#include "ManagedObjectContext.h"
#include "VLAzureDevOpsAPIRepositoryAdapter.h"
#include "VLBitbucketAPIRepositoryAdapter.h"
#include "VLGitHubAPIRepositoryAdapter.h"
#include "VLService.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceFetchGitLabProjectOperation.h"
#include "VLServiceOrganizationAdapter.h"
#include "VLServiceOrganizationsUpdater.h"
#include "VLServiceRepositoriesUpdater.h"
#include "VLServiceRepository.h"
#include "VLStashAPIRepositoryAdapter.h"

#include <QCoreApplication>

namespace {

// Gives every adapter class the same function signature, so that didReceiveResponse can take the
// conversion as a plain function pointer.
template <class Adapter, class Result>
std::shared_ptr<const VLServiceRepositoryAdapter> adapted(const Result& result)
{
    return std::make_shared<Adapter>(result);
}

} // namespace

// The common end of all four callbacks, which supply just their error mapper and adapter. A null
// response stores neither an error nor a repository, and execute then ends quietly.
template <class Result>
void VLServiceFetchRepositoryOperation::didReceiveResponse(
    const HostingAPIResponse<Result>* response, const VLServiceAPIErrorMapper& mapper,
    std::shared_ptr<const VLServiceRepositoryAdapter> (*adapt)(const Result&))
{
    if (response && response->hasError()) {
        setResponseError(mapper.mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setFetchedRepository(adapt(response->result));
    }
    // Follows the stores above, because execute looks at their results once the wait is over.
    setLoaded();
}

std::shared_ptr<VLServiceFetchRepositoryOperation>
VLServiceFetchRepositoryOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccount& account,
    const VLServiceRepositoryFetchInfo& fetchInfo)
{
    const auto service = account.service();
    // An account without a service is looked up as type None. GitLab gets its own class because
    // its groups take further requests.
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
    case VLServiceAPIFamily::Bitbucket:
    case VLServiceAPIFamily::Stash:
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceFetchRepositoryOperation>(context, account.objectID(), fetchInfo);
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceFetchGitLabProjectOperation>(context, account.objectID(), fetchInfo);
    default:
        // Callers have to expect null for a family that has no repository fetch here.
        return nullptr;
    }
}

VLServiceFetchRepositoryOperation::VLServiceFetchRepositoryOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    VLServiceRepositoryFetchInfo fetchInfo)
    : VLServiceAccountOperation(std::move(context), serviceAccountID)
    , m_fetchInfo(std::move(fetchInfo))
{
}

QString VLServiceFetchRepositoryOperation::title() const
{
    return QCoreApplication::translate("VLServiceFetchRepositoryOperation", "Fetch Service Repository");
}

ObjectID VLServiceFetchRepositoryOperation::serviceRepositoryID() const
{
    // Locked because the id is written while the operation runs and may be read from another
    // thread. It keeps its initial value until a repository has been stored.
    std::lock_guard lock(m_mutex);
    return m_serviceRepositoryID;
}

void VLServiceFetchRepositoryOperation::setFetchedRepository(
    std::shared_ptr<const VLServiceRepositoryAdapter> repository)
{
    std::lock_guard lock(m_mutex);
    // The first repository wins; a later call does not replace it.
    if (!m_fetchedRepository)
        m_fetchedRepository = std::move(repository);
}

void VLServiceFetchRepositoryOperation::addFetchedGroup(
    std::shared_ptr<const VLServiceOrganizationAdapter> group)
{
    std::lock_guard lock(m_mutex);
    // Order matters: createOrUpdateServiceRepository expects each group before its parent and
    // reverses the list.
    m_fetchedGroups.append(std::move(group));
}

// Looks the account up inside the context, where a deleted record comes back as null and counts as
// not valid.
bool VLServiceFetchRepositoryOperation::validateFetchRepository() const
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        valid = account && account->isInitialized() && account->isValid();
    });
    return valid;
}

void VLServiceFetchRepositoryOperation::execute()
{
    // An account that fails the check ends the operation without a request and without an error.
    if (!validateFetchRepository())
        return;
    performFetchRequest();
    // Errors are looked at before the repository, so a repository fetched ahead of a failed
    // follow-up request is not stored.
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    {
        // The inner scope releases the lock before createOrUpdateServiceRepository takes the same
        // mutex.
        std::lock_guard lock(m_mutex);
        if (isCancelled() || !m_fetchedRepository)
            return;
    }
    ErrorPtr error;
    if (!createOrUpdateServiceRepository(&error)) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(
        QCoreApplication::translate("VLServiceFetchRepositoryOperation", "Updated service repository"));
}

void VLServiceFetchRepositoryOperation::performFetchRequest()
{
    const VLServiceAccountCredentials& credentials = serviceAccountCredentials();
    const QString& name = m_fetchInfo.repositoryName;
    const QString& owner = m_fetchInfo.repositoryUsername;
    switch (apiFamily(credentials.serviceType)) {
    case VLServiceAPIFamily::GitHub: {
        const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(credentials);
        startRequest([&] {
            return client.fetchRepository(
                name, owner, weakCompletion(&VLServiceFetchRepositoryOperation::didReceiveGitHubRepository));
        });
        break;
    }
    case VLServiceAPIFamily::Bitbucket: {
        const BitbucketAPIClient client = VLServiceAPIClientFactory::bitbucketAPIClient(credentials);
        startRequest([&] {
            return client.fetchRepository(
                name, owner,
                weakCompletion(&VLServiceFetchRepositoryOperation::didReceiveBitbucketRepository));
        });
        break;
    }
    case VLServiceAPIFamily::Stash: {
        const StashAPIClient client = VLServiceAPIClientFactory::stashAPIClient(credentials);
        // Made outside the lambda because either of the two requests may take it: the project one
        // for an organisation's repository, the user one otherwise.
        const auto completion = weakCompletion(&VLServiceFetchRepositoryOperation::didReceiveStashRepository);
        startRequest([&] {
            return m_fetchInfo.organizationRepository
                       ? client.fetchRepositoryForProject(name, owner, completion)
                       : client.fetchRepositoryForUser(name, owner, completion);
        });
        break;
    }
    case VLServiceAPIFamily::AzureDevOps: {
        const AzureDevOpsAPIClient client = VLServiceAPIClientFactory::azureDevOpsAPIClient(credentials);
        startRequest([&] {
            return client.fetchRepository(
                name, owner,
                weakCompletion(&VLServiceFetchRepositoryOperation::didReceiveAzureDevOpsRepository));
        });
        break;
    }
    default:
        // Returns without waiting, since no request was started that could end the wait. execute
        // then finds no repository and stops without an error.
        return;
    }
    waitUntilLoaded();
}

void VLServiceFetchRepositoryOperation::didReceiveGitHubRepository(
    const HostingAPIResponse<GitHubAPIRepository>* response)
{
    // Each of these callbacks fixes the response type for its client and pairs the mapper and
    // adapter of the same service.
    didReceiveResponse(response, VLServiceAPIErrorMapper::gitHubAPIErrorMapper(),
                       adapted<VLGitHubAPIRepositoryAdapter, GitHubAPIRepository>);
}

void VLServiceFetchRepositoryOperation::didReceiveBitbucketRepository(
    const HostingAPIResponse<BitbucketAPIRepository>* response)
{
    didReceiveResponse(response, VLServiceAPIErrorMapper::bitbucketAPIErrorMapper(),
                       adapted<VLBitbucketAPIRepositoryAdapter, BitbucketAPIRepository>);
}

void VLServiceFetchRepositoryOperation::didReceiveStashRepository(
    const HostingAPIResponse<StashAPIRepository>* response)
{
    didReceiveResponse(response, VLServiceAPIErrorMapper::stashAPIErrorMapper(),
                       adapted<VLStashAPIRepositoryAdapter, StashAPIRepository>);
}

void VLServiceFetchRepositoryOperation::didReceiveAzureDevOpsRepository(
    const HostingAPIResponse<AzureDevOpsAPIRepository>* response)
{
    didReceiveResponse(response, VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper(),
                       adapted<VLAzureDevOpsAPIRepositoryAdapter, AzureDevOpsAPIRepository>);
}

// Merges and saves in one visit to the context, so that groups and repository are stored together
// or not at all. Returns false when the account is gone or the save fails.
bool VLServiceFetchRepositoryOperation::createOrUpdateServiceRepository(ErrorPtr* error)
{
    std::shared_ptr<const VLServiceRepositoryAdapter> fetched;
    QList<std::shared_ptr<const VLServiceOrganizationAdapter>> groups;
    {
        // Copied out so that the mutex is not held during the merge and the save.
        std::lock_guard lock(m_mutex);
        fetched = m_fetchedRepository;
        groups = m_fetchedGroups;
    }
    bool stored = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        // Read again, as the account may have been deleted while the request was running.
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), error));
        if (!account) {
            stored = false;
            return;
        }
        // The chain first, parents before children, so that the repository finds its group; no
        // group the user belongs to is removed for not being in it.
        if (!groups.isEmpty()) {
            // Groups are merged under the user: an account that has a parent user account, such as
            // a group, hands over to that one.
            const auto user = account->parentUserAccount() ? account->parentUserAccount() : account;
            // Groups were added from the inside out, so 7 followed by its parent 3 is passed on as
            // 3, 7.
            VLServiceOrganizationsUpdater(user, {groups.rbegin(), groups.rend()}).update(false);
        }
        VLServiceRepositoriesUpdater updater(account, nullptr, {fetched});
        updater.update(false);
        // Null when the updater merged nothing; the id then stays unset although the method
        // returns true.
        const auto repository = updater.mergedRepositories().value(0);
        // Saves just when the merge changed something, so an unchanged repository costs no write.
        // A failed save is rolled back, which drops the merged groups as well.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            stored = false;
            return;
        }
        // Reached after the save has succeeded or was not needed, so the published id never
        // belongs to a rolled-back record.
        if (repository) {
            std::lock_guard lock(m_mutex);
            m_serviceRepositoryID = repository->objectID();
        }
    });
    return stored;
}
