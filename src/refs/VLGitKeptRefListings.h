#pragma once

#include "NotificationCenter.h"
#include "ObjectID.h"

#include <QHash>
#include <memory>
#include <mutex>

class VLGitKeptRefListing;
class VLGitRepository;

// The kept listings of the branch, tag and remote reloads, one of each per repository by its uuid,
// for as long as the application runs. They hold no record, so the short-lived managers of every
// caller share them. Every save of the store that writes branch, remote or remote-branch records
// (tag records; remote, remote-branch, refspec or connection-options records) drops the kept
// branch (tag; remote) listings, except the reloads' own saves, which write only what their listing
// says: the remote reload's save still drops the branch listings, whose trackings name the remote
// branches it wrote. A deleted repository record, or a record of another store under the same
// uuid, lets its listings go.
class VLGitKeptRefListings {
public:
    static VLGitKeptRefListings& sharedListings();

    std::shared_ptr<VLGitKeptRefListing> branchListingForRepository(const VLGitRepository& repository);
    std::shared_ptr<VLGitKeptRefListing> tagListingForRepository(const VLGitRepository& repository);
    std::shared_ptr<VLGitKeptRefListing> remoteListingForRepository(const VLGitRepository& repository);

    // Whose own saves a scope's are.
    enum class ReloadSave { None, Refs, Remotes };
    // While one lives, the saves on its thread are a ref (or the remote) reload's own.
    class ReloadSaveScope {
    public:
        explicit ReloadSaveScope(ReloadSave kind = ReloadSave::Refs);
        ~ReloadSaveScope();
        ReloadSaveScope(const ReloadSaveScope&) = delete;
        ReloadSaveScope& operator=(const ReloadSaveScope&) = delete;

    private:
        const ReloadSave m_wasReloadSave;
    };

private:
    VLGitKeptRefListings();
    struct Listings {
        ObjectID repositoryID;
        std::shared_ptr<VLGitKeptRefListing> branches;
        std::shared_ptr<VLGitKeptRefListing> tags;
        std::shared_ptr<VLGitKeptRefListing> remotes;
    };
    Listings& listingsForRepository(const VLGitRepository& repository);
    void contextDidSave(const Notification& notification);

    std::mutex m_mutex;
    QHash<QString, Listings> m_listingsByUUID;
    ObserverToken m_didSaveObserver;
};
