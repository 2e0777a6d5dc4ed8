#pragma once

#include "VLUpdateChangeset.h"

#include <QList>
#include <memory>

class VLServicePullRequestAdapter;
class VLServiceRepository;

// Makes a service repository's pull-request records match the complete list the service gave:
// new ones are created, known ones updated, the rest deleted. Never saves. A pull request whose
// only change is its load stamp is not listed as updated.
class VLServicePullRequestsUpdater {
public:
    using Adapters = QList<std::shared_ptr<const VLServicePullRequestAdapter>>;

    VLServicePullRequestsUpdater(std::shared_ptr<VLServiceRepository> serviceRepository,
                                 Adapters fetchedServicePullRequests);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    std::shared_ptr<VLServiceRepository> m_serviceRepository;
    Adapters m_fetchedServicePullRequests;
    VLUpdateChangeset m_changeset;
};
