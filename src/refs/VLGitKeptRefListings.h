#pragma once

#include "NotificationCenter.h"
#include "ObjectID.h"

#include <QHash>
#include <memory>
#include <mutex>

class VLGitKeptRefListing;
class VLGitRepository;

// The kept listings of the branch and tag reloads, one of each per repository by its uuid, for
// as long as the application runs. They hold no record, so the short-lived managers of every
// caller share them. Every save of the store that writes branch, remote or remote-branch records
// (tag records) drops the kept branch (tag) listings, except the reloads' own saves, which write
// only what their listing says; a deleted repository record, or a record of another store under
// the same uuid, lets its listings go.
class VLGitKeptRefListings {
public:
    static VLGitKeptRefListings& sharedListings();

    std::shared_ptr<VLGitKeptRefListing> branchListingForRepository(const VLGitRepository& repository);
    std::shared_ptr<VLGitKeptRefListing> tagListingForRepository(const VLGitRepository& repository);

    // While one lives, the saves on its thread are a ref reload's own.
    class ReloadSaveScope {
    public:
        ReloadSaveScope();
        ~ReloadSaveScope();
        ReloadSaveScope(const ReloadSaveScope&) = delete;
        ReloadSaveScope& operator=(const ReloadSaveScope&) = delete;

    private:
        const bool m_wasReloadSave;
    };

private:
    VLGitKeptRefListings();
    struct Listings {
        ObjectID repositoryID;
        std::shared_ptr<VLGitKeptRefListing> branches;
        std::shared_ptr<VLGitKeptRefListing> tags;
    };
    Listings& listingsForRepository(const VLGitRepository& repository);
    void contextDidSave(const Notification& notification);

    std::mutex m_mutex;
    QHash<QString, Listings> m_listingsByUUID;
    ObserverToken m_didSaveObserver;
};
