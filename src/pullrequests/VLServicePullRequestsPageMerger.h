#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLServicePullRequestsUpdater.h"
#include "VLUpdateChangeset.h"

#include <memory>
#include <optional>

class ManagedObjectContext;

// Brings a repository's pull-request list into the store page by page while the next page is
// still being asked for: each page is merged on the queue of a context of the sync's own, in the
// order the pages came, and that context is saved once, when the list is whole. A fetch that
// fails or is cancelled leaves nothing behind, as the context is dropped unsaved. Should another
// context insert or delete pull requests, their branches, accounts or repositories meanwhile,
// what was merged is dropped and the whole list merged again over a fresh read, so that nothing
// is made twice.
class VLServicePullRequestsPageMerger {
public:
    using Adapters = VLServicePullRequestsUpdater::Adapters;

    // The context the sync runs in: its queue is held while the list is saved, so that none of its
    // own writers comes between the last check and the save.
    VLServicePullRequestsPageMerger(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const ObjectID& serviceRepositoryID);
    ~VLServicePullRequestsPageMerger();

    // Any thread; returns at once. Pages in the service's order.
    void mergePage(const Adapters& page);
    // Waits for the merges of every page, then saves; the changes made, or none with the error
    // of the read or the save (the store is then as it was). The list is all the pages merged.
    std::optional<VLUpdateChangeset> save(const Adapters& list, ErrorPtr* error);

private:
    struct Merge;
    std::shared_ptr<ManagedObjectContext> m_managedObjectContext;
    ObjectID m_serviceRepositoryID;
    std::shared_ptr<Merge> m_merge;
};
