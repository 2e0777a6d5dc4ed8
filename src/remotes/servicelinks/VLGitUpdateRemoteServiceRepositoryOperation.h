#pragma once

#include "ObjectID.h"
#include "VLGitRepositoryOperation.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <mutex>
#include <optional>

// Links remotes of a repository to the service repositories they point at, in one save; a remote
// already linked to its repository is left as it is. The changeset names the remotes relinked.
class VLGitUpdateRemoteServiceRepositoryOperation : public VLGitRepositoryOperation {
public:
    struct Link {
        ObjectID remoteID;
        ObjectID serviceRepositoryID;
    };

    VLGitUpdateRemoteServiceRepositoryOperation(std::shared_ptr<ManagedObjectContext> context,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                QList<Link> links);

    // Once the operation ended without an error.
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void execute() override;

private:
    const QList<Link> m_links;
    mutable std::mutex m_mutex;
    std::optional<VLUpdateChangeset> m_changeset;
};
