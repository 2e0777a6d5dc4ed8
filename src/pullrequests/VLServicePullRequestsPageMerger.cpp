#include "VLServicePullRequestsPageMerger.h"

#include "ManagedObjectContext.h"
#include "OtherContextSaveWatch.h"
#include "VLCoreDataInitializer.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

struct VLServicePullRequestsPageMerger::Merge {
    std::shared_ptr<ManagedObjectContext> context;
    std::optional<VLServicePullRequestsUpdater> updater;
    ErrorPtr readError;
    // Whether another context made or removed records the merge may have matched or made itself.
    std::optional<OtherContextSaveWatch> otherSaves;
    // The records the context lets go of once saved: they go with the merger, on a worker after the
    // run, rather than inside the save (a thousand pull requests' branches).
    QList<std::shared_ptr<ManagedObject>> released;
};

namespace {

std::shared_ptr<ManagedObjectContext>
makeMergeContext(const std::shared_ptr<ManagedObjectContext>& background)
{
    return VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("UpdatePullRequests"));
}

// The records a list sync finds by identifier, ID or name, and makes when it finds none.
bool insertsOrDeletesListRecords(const ContextDidSaveInfo& info)
{
    static const QStringList entities{VLServicePullRequest::entityName(),
                                      VLServicePullRequestBranch::entityName(),
                                      VLServiceAccount::entityName(), VLServiceRepository::entityName()};
    const auto listed = [&](const QList<ObjectID>& ids) {
        return std::any_of(ids.cbegin(), ids.cend(),
                           [&](const ObjectID& id) { return entities.contains(id.entityName()); });
    };
    return listed(info.inserted) || listed(info.deleted);
}

std::shared_ptr<VLServiceRepository> serviceRepository(ManagedObjectContext& context, const ObjectID& id,
                                                       ErrorPtr* error)
{
    return std::dynamic_pointer_cast<VLServiceRepository>(context.existingObjectWithID(id, error));
}

// Runs on the context's queue, once the updater saw the whole list.
std::optional<VLUpdateChangeset> saveChanges(ManagedObjectContext& context,
                                             const VLServicePullRequestsUpdater& updater, ErrorPtr* error)
{
    // An unchanged list writes nothing.
    if (context.hasChanges() && !context.save(error)) {
        context.rollback();
        return std::nullopt;
    }
    return updater.changeset();
}

} // namespace

VLServicePullRequestsPageMerger::VLServicePullRequestsPageMerger(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const ObjectID& serviceRepositoryID)
    : m_managedObjectContext(std::move(managedObjectContext))
    , m_serviceRepositoryID(serviceRepositoryID)
    , m_merge(std::make_shared<Merge>())
{
    m_merge->context = makeMergeContext(m_managedObjectContext);
    // Watched before the first read, so that no save after it goes unseen.
    m_merge->otherSaves.emplace(m_merge->context.get(), insertsOrDeletesListRecords);
    m_merge->context->perform([merge = m_merge, id = m_serviceRepositoryID] {
        ErrorPtr error;
        const auto repository = serviceRepository(*merge->context, id, &error);
        if (repository) {
            merge->updater.emplace(repository);
            if (merge->updater->begin(&error))
                return;
            merge->updater.reset();
        }
        merge->readError = error;
    });
}

VLServicePullRequestsPageMerger::~VLServicePullRequestsPageMerger() = default;

void VLServicePullRequestsPageMerger::mergePage(const Adapters& page)
{
    m_merge->context->perform([merge = m_merge, page] {
        if (merge->updater && !merge->otherSaves->hasSeenSave())
            merge->updater->mergeFetchedPullRequests(page);
    });
}

std::optional<VLUpdateChangeset> VLServicePullRequestsPageMerger::save(const Adapters& list, ErrorPtr* error)
{
    std::optional<VLUpdateChangeset> changes;
    // The sync's own context is held from the check to the save: its writers save within their
    // block, so none has unsaved records then, and none saves in between.
    m_managedObjectContext->performAndWait([&] {
        const std::shared_ptr<Merge> merge = m_merge;
        bool mergeAgain = false;
        merge->context->performAndWait([&] {
            mergeAgain = merge->otherSaves->hasSeenSave();
            if (mergeAgain)
                return;
            if (!merge->updater) {
                if (error)
                    *error = merge->readError;
                return;
            }
            merge->updater->finish();
            merge->released = merge->context->changedObjects();
            changes = saveChanges(*merge->context, *merge->updater, error);
        });
        if (!mergeAgain)
            return;
        // A fresh context: the dropped one's relationship caches know nothing of the other save.
        const auto context = makeMergeContext(m_managedObjectContext);
        context->performAndWait([&] {
            const auto repository = serviceRepository(*context, m_serviceRepositoryID, error);
            if (!repository)
                return;
            VLServicePullRequestsUpdater updater(repository, list);
            if (updater.update(error))
                changes = saveChanges(*context, updater, error);
        });
    });
    return changes;
}
