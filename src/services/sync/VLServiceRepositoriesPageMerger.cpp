#include "VLServiceRepositoriesPageMerger.h"

#include "ManagedObjectContext.h"
#include "OtherContextSaveWatch.h"
#include "VLCoreDataInitializer.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

#include <algorithm>
#include <mutex>

struct VLServiceRepositoriesPageMerger::Merge {
    std::shared_ptr<ManagedObjectContext> context;
    std::optional<VLServiceRepositoriesUpdater> updater;
    // Whether another context saved records the merge reads, matches or makes.
    std::optional<OtherContextSaveWatch> otherSaves;
    // The repositories other contexts made meanwhile, heard on whichever thread saved them.
    struct MadeElsewhere {
        std::mutex mutex;
        QSet<ObjectID> repositories;
    };
    std::shared_ptr<MadeElsewhere> madeElsewhere = std::make_shared<MadeElsewhere>();
    ObserverToken madeElsewhereObserver;
};

namespace {

// Owners, their organisations and their repositories: everything the merge finds records among.
bool writesMergedRecords(const ContextDidSaveInfo& info)
{
    const auto merged = [](const QList<ObjectID>& ids) {
        return std::any_of(ids.cbegin(), ids.cend(), [](const ObjectID& id) {
            const QString& entity = id.entityName();
            return entity == VLServiceRepository::entityName() || entity == VLServiceAccount::entityName();
        });
    };
    return merged(info.inserted) || merged(info.updated) || merged(info.deleted);
}

} // namespace

VLServiceRepositoriesPageMerger::VLServiceRepositoriesPageMerger(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const ObjectID& serviceAccountID)
    : m_managedObjectContext(std::move(managedObjectContext))
    , m_merge(std::make_shared<Merge>())
{
    m_merge->context = VLCoreDataInitializer::makeCommandContext(m_managedObjectContext,
                                                                 QStringLiteral("UpdateRepositories"));
    // Watched before the first read, so that no save after it goes unseen.
    m_merge->otherSaves.emplace(m_merge->context.get(), writesMergedRecords);
    m_merge->madeElsewhereObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [made = m_merge->madeElsewhere, own = m_merge->context.get()](const Notification& notification) {
            if (notification.sender == own)
                return;
            const auto info = notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                                  .value<ContextDidSaveInfo>();
            std::lock_guard lock(made->mutex);
            for (const ObjectID& id : info.inserted)
                if (id.entityName() == VLServiceRepository::entityName())
                    made->repositories.insert(id);
        });
    // The stored list is read while the first page is still being asked for.
    m_merge->context->perform([merge = m_merge, serviceAccountID] {
        auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            merge->context->existingObjectWithID(serviceAccountID, nullptr));
        // An account that has gone merges nothing, as in the operation's own context.
        if (!account || account->isMarkedForDeletion())
            return;
        merge->updater.emplace(std::move(account), nullptr, PreparedRepositories());
        merge->updater->begin();
    });
}

VLServiceRepositoriesPageMerger::~VLServiceRepositoriesPageMerger() = default;

void VLServiceRepositoriesPageMerger::mergePage(const PreparedRepositories& page)
{
    m_merge->context->perform([merge = m_merge, page] {
        if (merge->updater && !merge->otherSaves->hasSeenSave())
            merge->updater->mergeFetchedRepositories(page);
    });
}

VLServiceRepositoriesPageMerger::Outcome VLServiceRepositoriesPageMerger::save(ErrorPtr* error)
{
    Outcome outcome = Outcome::Saved;
    const std::shared_ptr<Merge> merge = m_merge;
    // The operation's context is held from the check to the save: its writers save within their
    // block, so none has unsaved records then, and none saves in between.
    m_managedObjectContext->performAndWait([&] {
        ManagedObjectContext& context = *merge->context;
        context.performAndWait([&] {
            if (merge->otherSaves->hasSeenSave()) {
                outcome = Outcome::Overtaken;
                return;
            }
            if (!merge->updater)
                return;
            merge->updater->finish();
            // An unchanged list writes nothing.
            if (context.hasChanges() && !context.save(error)) {
                context.rollback();
                outcome = Outcome::Failed;
                return;
            }
            m_changeset = merge->updater->changeset();
        });
    });
    return outcome;
}

QSet<ObjectID> VLServiceRepositoriesPageMerger::repositoriesMadeElsewhere() const
{
    std::lock_guard lock(m_merge->madeElsewhere->mutex);
    return m_merge->madeElsewhere->repositories;
}
