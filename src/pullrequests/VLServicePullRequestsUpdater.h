#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLServicePullRequestLookup.h"
#include "VLUpdateChangeset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>
#include <optional>

class VLServicePullRequest;
class VLServicePullRequestAdapter;
class VLServiceRepository;

// Makes a service repository's pull-request records match the complete list the service gave:
// new ones are created, known ones updated, the rest deleted. Never saves. A pull request whose
// only change is its load stamp is not listed as updated. The records it read stay loaded while
// it lives, so that the save after it reads none of them again. The list may come whole (update)
// or page by page in the service's order (begin, one merge a page, finish).
class VLServicePullRequestsUpdater {
public:
    using Adapters = QList<std::shared_ptr<const VLServicePullRequestAdapter>>;

    VLServicePullRequestsUpdater(std::shared_ptr<VLServiceRepository> serviceRepository,
                                 Adapters fetchedServicePullRequests = {});

    // The whole list given at construction. False when the stored pull requests could not be
    // read: nothing is changed then.
    bool update(ErrorPtr* error);
    // Reads the stored pull requests; false, changing nothing, when they could not be read.
    bool begin(ErrorPtr* error);
    // The next page of the list; after a successful begin only.
    void mergeFetchedPullRequests(const Adapters& page);
    // Deletes what no page named.
    void finish();
    // Before begin: pull requests another context made, changed or (by identifier) removed since
    // the list was asked for. The store's word on them is newer than the list's, so they stay as
    // stored: a merged one is not made again as open, a new one not deleted, an edit not undone.
    void keepAsStored(QSet<ObjectID> records, QSet<QString> removedIdentifiers);
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    std::shared_ptr<VLServiceRepository> m_serviceRepository;
    Adapters m_fetchedServicePullRequests;
    std::optional<VLServicePullRequestLookup> m_lookup;
    QList<std::shared_ptr<VLServicePullRequest>> m_storedPullRequests;
    // The stored ones no page named yet, and the ones a page named, by identifier.
    QHash<QString, std::shared_ptr<VLServicePullRequest>> m_obsolete;
    QHash<QString, std::shared_ptr<VLServicePullRequest>> m_seen;
    QSet<ObjectID> m_keptRecords;
    QSet<QString> m_keptIdentifiers;
    VLUpdateChangeset m_changeset;
};
