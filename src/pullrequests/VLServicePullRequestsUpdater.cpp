#include "VLServicePullRequestsUpdater.h"

#include "Assert.h"
#include "FetchRequest.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServicePullRequestUpdater.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

VLServicePullRequestsUpdater::VLServicePullRequestsUpdater(
    std::shared_ptr<VLServiceRepository> serviceRepository, Adapters fetchedServicePullRequests)
    : m_serviceRepository(std::move(serviceRepository))
    , m_fetchedServicePullRequests(std::move(fetchedServicePullRequests))
{
    VL_PARAMETER_ASSERT(m_serviceRepository, "serviceRepository");
}

bool VLServicePullRequestsUpdater::update(ErrorPtr* error)
{
    if (!begin(error))
        return false;
    mergeFetchedPullRequests(m_fetchedServicePullRequests);
    finish();
    return true;
}

bool VLServicePullRequestsUpdater::begin(ErrorPtr* error)
{
    const auto service = m_serviceRepository->service();
    if (!service)
        return true;
    m_lookup.emplace(service);
    ManagedObjectContext& context = *m_serviceRepository->managedObjectContext();
    // The stored pull requests with their branches and assignees in one read each, rather than
    // one read per record as each is compared.
    FetchRequest stored(VLServicePullRequest::entityName(),
                        Predicate::relatedTo(QStringLiteral("repository"), m_serviceRepository->objectID()));
    stored.relationshipKeyPathsForPrefetching = {QStringLiteral("branch"), QStringLiteral("baseBranch"),
                                                 QStringLiteral("assignees")};
    const auto records = context.execute(stored, error);
    if (!records) {
        m_lookup.reset();
        return false;
    }
    for (const auto& record : *records)
        m_storedPullRequests.append(std::static_pointer_cast<VLServicePullRequest>(record));
    for (const auto& pullRequest : std::as_const(m_storedPullRequests)) {
        if (m_keptRecords.contains(pullRequest->objectID()))
            m_keptIdentifiers.insert(pullRequest->identifier());
        else
            m_obsolete.insert(pullRequest->identifier(), pullRequest);
    }
    return true;
}

void VLServicePullRequestsUpdater::keepAsStored(QSet<ObjectID> records, QSet<QString> removedIdentifiers)
{
    m_keptRecords = std::move(records);
    m_keptIdentifiers = std::move(removedIdentifiers);
}

void VLServicePullRequestsUpdater::mergeFetchedPullRequests(const Adapters& page)
{
    // A repository without service has nothing to match against.
    if (!m_lookup)
        return;
    VLServicePullRequestLookup& lookup = *m_lookup;
    ManagedObjectContext& context = *m_serviceRepository->managedObjectContext();
    for (const auto& fetched : page) {
        const QString identifier = fetched->servicePullRequestIdentifier();
        if (m_keptIdentifiers.contains(identifier))
            continue;
        std::shared_ptr<VLServicePullRequest> record = m_seen.value(identifier);
        if (!record)
            record = m_obsolete.take(identifier);
        // An item without author or creation date is not taken: a stored record stays as it is.
        const auto author = fetched->servicePullRequestUser();
        if (!author || !fetched->servicePullRequestCreatedAt().isValid())
            continue;
        if (!record) {
            const auto user = lookup.fetchOrCreateServiceAccount(*author);
            if (!user)
                continue;
            record = VLServicePullRequest::servicePullRequestWithIdentifier(
                identifier, user, fetched->servicePullRequestNumber(), fetched->servicePullRequestCreatedAt(),
                m_serviceRepository, context);
        }
        m_seen.insert(identifier, record);
        VLServicePullRequestUpdater updater(*record, *fetched, lookup);
        updater.update();
        // A pull request from no fork has both branches in the listed repository, which a GitLab
        // list leaves unsaid until the merge request is fetched alone: it can be edited from its row
        // before it was ever shown.
        if (!fetched->isServiceForkedRepository())
            for (const auto& branch : {record->branch(), record->baseBranch()})
                if (branch && !branch->repository())
                    branch->setRepository(m_serviceRepository);
        if (record->isInserted())
            m_changeset.addInsertedObject(*record);
        else if (updater.hasChanges())
            m_changeset.addUpdatedObject(*record);
    }
}

void VLServicePullRequestsUpdater::finish()
{
    if (!m_lookup)
        return;
    ManagedObjectContext& context = *m_serviceRepository->managedObjectContext();
    for (const auto& pullRequest : std::as_const(m_obsolete)) {
        m_changeset.addDeletedObject(*pullRequest);
        context.deleteObject(pullRequest);
    }
    m_obsolete.clear();
}
