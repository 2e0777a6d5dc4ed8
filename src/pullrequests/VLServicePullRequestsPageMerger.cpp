#include "VLServicePullRequestsPageMerger.h"

#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "PersistentStoreCoordinator.h"
#include "StoreRow.h"
#include "VLCoreDataInitializer.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <mutex>

namespace {

// What other contexts saved since the list was asked for, heard on whichever thread saved.
struct OtherSaves {
    std::mutex mutex;
    // Records the merge may have matched or made itself were made or removed, or a pull
    // request was written: what was merged may be stale.
    bool seen = false;
    // The pull requests written (made or changed) and removed there: the store's word on them
    // is newer than the list's.
    QSet<ObjectID> writtenPullRequests;
    QSet<ObjectID> removedPullRequests;
};

} // namespace

struct VLServicePullRequestsPageMerger::Merge {
    std::shared_ptr<ManagedObjectContext> context;
    std::optional<VLServicePullRequestsUpdater> updater;
    ErrorPtr readError;
    // The stored pull requests' identifiers, read before the list is asked for: a pull request
    // removed after that (merged or closed here) is known by them, whenever the first read ran.
    QHash<ObjectID, QString> storedIdentifiers;
    std::shared_ptr<OtherSaves> otherSaves = std::make_shared<OtherSaves>();
    ObserverToken otherSavesObserver;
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

// The records a list sync finds by identifier, ID or name, and makes when it finds none, made or
// removed; or a pull request written, such as one merged, closed or edited while the list loaded.
void noteOtherSave(OtherSaves& saves, const ContextDidSaveInfo& info)
{
    static const QStringList entities{VLServicePullRequest::entityName(),
                                      VLServicePullRequestBranch::entityName(),
                                      VLServiceAccount::entityName(), VLServiceRepository::entityName()};
    const QString pullRequest = VLServicePullRequest::entityName();
    const auto listed = [&](const QList<ObjectID>& ids) {
        return std::any_of(ids.cbegin(), ids.cend(),
                           [&](const ObjectID& id) { return entities.contains(id.entityName()); });
    };
    const auto collect = [&](const QList<ObjectID>& ids, QSet<ObjectID>& into) {
        for (const ObjectID& id : ids)
            if (id.entityName() == pullRequest)
                into.insert(id);
    };
    std::lock_guard lock(saves.mutex);
    const qsizetype written = saves.writtenPullRequests.size();
    collect(info.inserted, saves.writtenPullRequests);
    collect(info.updated, saves.writtenPullRequests);
    collect(info.deleted, saves.removedPullRequests);
    if (listed(info.inserted) || listed(info.deleted) || saves.writtenPullRequests.size() != written)
        saves.seen = true;
}

bool hasSeenOtherSave(OtherSaves& saves)
{
    std::lock_guard lock(saves.mutex);
    return saves.seen;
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
    m_merge->otherSavesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [saves = m_merge->otherSaves, own = m_merge->context.get()](const Notification& notification) {
            if (notification.sender != own)
                noteOtherSave(*saves, notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                                          .value<ContextDidSaveInfo>());
        });
    // Only the identifiers, straight from the store and before the first request goes out: the
    // first read runs while that request is under way and, on a busy machine, after a removal
    // made while the list loaded, which it would then not know by its identifier, and the list
    // would make the merged pull request again as open.
    const auto identifiers = m_managedObjectContext->persistentStoreCoordinator()->fetchMemberValues(
        m_serviceRepositoryID, QStringLiteral("pullRequests"), {QStringLiteral("identifier")}, nullptr);
    if (identifiers)
        for (const StoreValues& row : *identifiers)
            m_merge->storedIdentifiers.insert(row.id, row.values.value(0).toString());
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
        if (merge->updater && !hasSeenOtherSave(*merge->otherSaves))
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
            mergeAgain = hasSeenOtherSave(*merge->otherSaves);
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
        QSet<ObjectID> written;
        QSet<QString> removed;
        {
            std::lock_guard lock(merge->otherSaves->mutex);
            written = merge->otherSaves->writtenPullRequests;
            for (const ObjectID& id : std::as_const(merge->otherSaves->removedPullRequests))
                if (const auto found = merge->storedIdentifiers.constFind(id);
                    found != merge->storedIdentifiers.cend())
                    removed.insert(*found);
        }
        // A fresh context: the dropped one's relationship caches know nothing of the other save.
        const auto context = makeMergeContext(m_managedObjectContext);
        context->performAndWait([&] {
            const auto repository = serviceRepository(*context, m_serviceRepositoryID, error);
            if (!repository)
                return;
            VLServicePullRequestsUpdater updater(repository, list);
            updater.keepAsStored(std::move(written), std::move(removed));
            if (updater.update(error))
                changes = saveChanges(*context, updater, error);
        });
    });
    return changes;
}
