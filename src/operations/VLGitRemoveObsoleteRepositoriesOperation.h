#pragma once

#include "VLGitOperation.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <optional>

// Deletes every record that stands for nothing the user keeps: one without a folder, and one that
// is neither in the repositories manager nor a submodule's and is ignored or no repository any more.
class VLGitRemoveObsoleteRepositoriesOperation : public VLGitOperation {
public:
    explicit VLGitRemoveObsoleteRepositoriesOperation(
        std::shared_ptr<ManagedObjectContext> managedObjectContext);

    // In fetch order.
    const QList<ObjectID>& deletedRepositoryIDs() const { return m_deletedRepositoryIDs; }

protected:
    void execute() override;

private:
    QList<ObjectID> m_deletedRepositoryIDs;
};
