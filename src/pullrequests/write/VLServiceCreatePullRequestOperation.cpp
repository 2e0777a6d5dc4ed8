/*
 * Creates a pull request on a service and records it locally under the repository it targets. The
 * creation info drives the whole path: it is sent to the writer, reported in parameters and
 * writeInfo, and used in applyResult to find the target repository. That repository can differ
 * from the command's own, as when a fork proposes changes to its parent. applyResult then finds or
 * creates the record, lets the updater fill it from the answer, and reports the change.
 */
#include "VLServiceCreatePullRequestOperation.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceErrors.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServicePullRequestLookup.h"
#include "VLServicePullRequestUpdater.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>

namespace {

// Repository IDs repeat across services: only the command's service is searched.
std::shared_ptr<VLServiceRepository> targetRepository(const VLService& service, const QString& repositoryID)
{
    // Without this test an empty ID would match a repository whose own ID is empty, and the pull
    // request would be filed under it.
    if (repositoryID.isEmpty())
        return nullptr;
    // The first match in account order wins. Deleted repositories are passed over, so a deleted
    // record does not hide a live one with the same ID under a later account.
    for (const auto& account : service.allAccounts())
        for (const auto& repository : account->allRepositories())
            if (repository->repositoryID() == repositoryID && !repository->isDeleted())
                return repository;
    return nullptr;
}

} // namespace

std::shared_ptr<VLServiceCreatePullRequestOperation>
VLServiceCreatePullRequestOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceRepository& serviceRepository,
    const VLServiceAccount& account, const VLServicePullRequestCreationInfo& creationInfo)
{
    const auto service = serviceRepository.service();
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::CreatePullRequest))
        return nullptr;
    return std::make_shared<VLServiceCreatePullRequestOperation>(context, account.objectID(),
                                                                 serviceRepository.objectID(), creationInfo);
}

VLServiceCreatePullRequestOperation::VLServiceCreatePullRequestOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, VLServicePullRequestCreationInfo creationInfo)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::CreatePullRequest,
                                         serviceAccountID, serviceRepositoryID)
    , m_creationInfo(std::move(creationInfo))
{
}

QVariantMap VLServiceCreatePullRequestOperation::parameters() const
{
    QVariantMap parameters = VLServicePullRequestWriteOperation::parameters();
    // Inserting a map replaces the values of keys already present, so where the base parameters
    // and the creation info share a key, the creation info wins.
    parameters.insert(m_creationInfo.dictionaryRepresentation());
    return parameters;
}

// Names the target repository, not the one the command was started from: for a pull request from
// fork/app to team/app, the owner is team.
VLServicePullRequestWriteInfo VLServiceCreatePullRequestOperation::writeInfo() const
{
    VLServicePullRequestWriteInfo info;
    info.verb = VLServicePullRequestWriteVerb::CreatePullRequest;
    info.serviceRepositoryOwner = m_creationInfo.targetUserName;
    info.serviceRepositoryName = m_creationInfo.targetRepositoryName;
    info.servicePullRequestCreationInfo = m_creationInfo;
    return info;
}

std::shared_ptr<HostingAPIRequest>
VLServiceCreatePullRequestOperation::startWriteRequest(const VLServicePullRequestWriter& writer,
                                                       const VLServicePullRequestWriteTarget&,
                                                       VLServicePullRequestWriter::Completion completion)
{
    // The target is left unused because no pull request exists yet to address; the constructor
    // likewise passes no pull request ID to the base class.
    return writer.createPullRequest(m_creationInfo, std::move(completion));
}

bool VLServiceCreatePullRequestOperation::applyResult(const VLServicePullRequestWriteResult& result,
                                                      const Records& records, VLUpdateChangeset& changeset,
                                                      ErrorPtr* error)
{
    const auto& fetched = result.pullRequest;
    const auto author = fetched ? fetched->servicePullRequestUser() : nullptr;
    // Checked before the store is touched, because a new record needs both an author and a
    // creation date. The author is read only if there is an answer, so a null answer takes this
    // same path.
    if (!fetched || !author || !fetched->servicePullRequestCreatedAt().isValid()) {
        if (error)
            *error = VLServiceErrors::serviceErrorWithCode(
                VLServiceErrorCode::VLServiceInvalidResponseError,
                {{QString::fromLatin1(ErrorFailureReasonKey),
                  QCoreApplication::translate("VLServiceCreatePullRequestOperation",
                                              "The service's answer held no pull request with an author.")}});
        return false;
    }
    const auto repository = targetRepository(*records.service, m_creationInfo.targetRepositoryID);
    // Not stored here: the list of the command's repository is loaded again and brings it.
    if (!repository) {
        // The pull request does exist on the service by now, so a target unknown to the store
        // counts as success with a reload, not as a failed command.
        setNeedsReload();
        return true;
    }
    // One lookup serves both the author here and the updater below.
    VLServicePullRequestLookup lookup(records.service);
    // Searching by identifier first keeps the record unique if a reload has already stored this
    // pull request; the author's account is fetched or created only when a record has to be made.
    auto pullRequest = repository->pullRequestForIdentifier(fetched->servicePullRequestIdentifier());
    if (!pullRequest) {
        const auto user = lookup.fetchOrCreateServiceAccount(*author);
        if (!user)
            return false;
        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            fetched->servicePullRequestIdentifier(), user, fetched->servicePullRequestNumber(),
            fetched->servicePullRequestCreatedAt(), repository, *managedObjectContext());
    }
    // Runs for new and existing records alike: the creation above sets only the identifier,
    // author, number, date and repository, and the rest comes from here. The insertion test comes
    // first so that a new record is reported as inserted even though the updater changed it too.
    // An existing record that already matched the answer is not reported.
    VLServicePullRequestUpdater updater(*pullRequest, *fetched, lookup);
    updater.update();
    if (pullRequest->isInserted())
        changeset.addInsertedObject(*pullRequest);
    else if (updater.hasChanges())
        changeset.addUpdatedObject(*pullRequest);
    return true;
}
