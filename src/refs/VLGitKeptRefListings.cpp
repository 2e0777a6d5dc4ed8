/*
 * Holds the branch, tag and remote listings of each repository and drops them when a save writes
 * records they describe. The getters create a repository's three listings on first use and give
 * out shared pointers. contextDidSave() sorts the saved object IDs by entity name and then drops
 * the affected kinds. A reload wraps its own save in a ReloadSaveScope, whose thread-local mark
 * tells the handler what to spare. m_mutex guards the table, while each listing has its own lock.
 */
#include "VLGitKeptRefListings.h"

#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitKeptRefListing.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"

#include <QList>

namespace {

// Per thread, so that one thread's reload does not hide a save made meanwhile on another.
thread_local VLGitKeptRefListings::ReloadSave t_reloadSave = VLGitKeptRefListings::ReloadSave::None;

} // namespace

VLGitKeptRefListings& VLGitKeptRefListings::sharedListings()
{
    // Made on first use, which also registers the observer: no listing can be kept before saves
    // are watched.
    static VLGitKeptRefListings listings;
    return listings;
}

VLGitKeptRefListings::VLGitKeptRefListings()
    : m_didSaveObserver(NotificationCenter::defaultCenter().addObserver(
          QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
          [this](const Notification& notification) { contextDidSave(notification); }))
{
}

// Call with m_mutex held. The reference points into the hash and may not outlive the lock, so the
// getters copy a pointer out of it.
VLGitKeptRefListings::Listings& VLGitKeptRefListings::listingsForRepository(const VLGitRepository& repository)
{
    Listings& listings = m_listingsByUUID[repository.uuid()];
    // A record of another store (one made anew after a reset) starts from nothing kept.
    if (!listings.branches || listings.repositoryID != repository.objectID()) {
        listings.repositoryID = repository.objectID();
        // New objects instead of a drop: a reload still holding the old listing then keeps into
        // that one, which nobody is given any more.
        listings.branches = std::make_shared<VLGitKeptRefListing>();
        listings.tags = std::make_shared<VLGitKeptRefListing>();
        listings.remotes = std::make_shared<VLGitKeptRefListing>();
    }
    return listings;
}

std::shared_ptr<VLGitKeptRefListing>
VLGitKeptRefListings::branchListingForRepository(const VLGitRepository& repository)
{
    std::lock_guard lock(m_mutex);
    return listingsForRepository(repository).branches;
}

std::shared_ptr<VLGitKeptRefListing>
VLGitKeptRefListings::tagListingForRepository(const VLGitRepository& repository)
{
    std::lock_guard lock(m_mutex);
    return listingsForRepository(repository).tags;
}

std::shared_ptr<VLGitKeptRefListing>
VLGitKeptRefListings::remoteListingForRepository(const VLGitRepository& repository)
{
    std::lock_guard lock(m_mutex);
    return listingsForRepository(repository).remotes;
}

void VLGitKeptRefListings::contextDidSave(const Notification& notification)
{
    // The mark is that of the thread running this handler, so it works only when the notification
    // is delivered on the saving thread, within the save.
    if (t_reloadSave == ReloadSave::Refs)
        return;
    const auto info =
        notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
    // Remotes and remote branches stand in both lists, so outside a reload a change to either
    // drops the branch and the remote listings.
    static const QString branchEntities[] = {VLGitBranch::entityName(), VLGitRemoteBranch::entityName(),
                                             VLGitRemote::entityName()};
    static const QString tagEntity = VLGitTag::entityName();
    static const QString remoteEntities[] = {VLGitRemote::entityName(), VLGitRemoteBranch::entityName(),
                                             VLGitRefSpec::entityName(),
                                             VLGitRemoteConnectionOptions::entityName()};
    static const QString repositoryEntity = VLGitRepository::entityName();
    bool dropsBranches = false;
    bool dropsTags = false;
    bool dropsRemotes = false;
    QList<ObjectID> deletedRepositoryIDs;
    for (const QList<ObjectID>* ids : {&info.inserted, &info.updated, &info.deleted}) {
        for (const ObjectID& id : *ids) {
            const QString& entity = id.entityName();
            // Tested apart from the chain below, as one ID can drop two kinds. In the remote
            // reload's own save a remote branch leaves the remote listings alone but still drops
            // the branch listings.
            if (t_reloadSave != ReloadSave::Remotes &&
                std::find(std::begin(remoteEntities), std::end(remoteEntities), entity) !=
                    std::end(remoteEntities))
                dropsRemotes = true;
            if (entity == tagEntity)
                dropsTags = true;
            else if (std::find(std::begin(branchEntities), std::end(branchEntities), entity) !=
                     std::end(branchEntities))
                dropsBranches = true;
            else if (ids == &info.deleted && entity == repositoryEntity)
                deletedRepositoryIDs.append(id);
        }
    }
    // A save that touches none of these records ends here without taking the lock.
    if (!dropsBranches && !dropsTags && !dropsRemotes && deletedRepositoryIDs.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    for (auto it = m_listingsByUUID.begin(); it != m_listingsByUUID.end();) {
        // A reload still running holds its listing: dropped, it keeps nothing of the removed record.
        const bool isRemoved = deletedRepositoryIDs.contains(it->repositoryID);
        // Only the entity name was looked at, so the drop reaches this kind of listing in every
        // repository.
        if (dropsBranches || isRemoved)
            it->branches->drop();
        if (dropsTags || isRemoved)
            it->tags->drop();
        if (dropsRemotes || isRemoved)
            it->remotes->drop();
        // erase() already returns the next entry; advancing after it as well would skip one.
        it = isRemoved ? m_listingsByUUID.erase(it) : std::next(it);
    }
}

VLGitKeptRefListings::ReloadSaveScope::ReloadSaveScope(ReloadSave kind)
    : m_wasReloadSave(std::exchange(t_reloadSave, kind))
{
}

VLGitKeptRefListings::ReloadSaveScope::~ReloadSaveScope()
{
    // Has to run on the thread that opened the scope, as the mark belongs to that thread.
    t_reloadSave = m_wasReloadSave;
}
