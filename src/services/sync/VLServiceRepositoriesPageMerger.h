#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLServiceRepositoriesUpdater.h"
#include "VLUpdateChangeset.h"

#include <QSet>
#include <memory>
#include <optional>

class ManagedObjectContext;

// Brings an account's own repository list into the store page by page while its later pages are
// still being asked for: each page is merged, in the list's order, on the queue of a context of
// the merger's own, and that context is saved once, when the list is whole. A fetch that fails or
// is cancelled leaves nothing behind, as the context is dropped unsaved. Should another context
// write accounts or repositories meanwhile, what was merged is dropped: the caller merges the
// whole list again over a fresh read, so that nothing is made twice or from stale records.
class VLServiceRepositoriesPageMerger {
public:
    using PreparedRepositories = VLServiceRepositoriesUpdater::PreparedRepositories;
    enum class Outcome { Saved, Failed, Overtaken };

    // The context the operation merges in: its queue is held from the last check to the save, so
    // that none of its own writers saves in between.
    VLServiceRepositoriesPageMerger(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const ObjectID& serviceAccountID);
    ~VLServiceRepositoriesPageMerger();

    // Any thread; returns at once. Pages in the list's order.
    void mergePage(const PreparedRepositories& page);
    // Waits for the merges of every page, then saves them unless another context wrote accounts or
    // repositories since the merge began (Overtaken: nothing was saved). A failed save leaves the
    // store as it was.
    Outcome save(ErrorPtr* error);
    // The repositories other contexts made since the merge began, on any thread.
    QSet<ObjectID> repositoriesMadeElsewhere() const;
    // What the saved merge changed; none before it, or when the account had gone.
    const std::optional<VLUpdateChangeset>& changeset() const { return m_changeset; }

private:
    struct Merge;
    std::shared_ptr<ManagedObjectContext> m_managedObjectContext;
    std::shared_ptr<Merge> m_merge;
    std::optional<VLUpdateChangeset> m_changeset;
};
