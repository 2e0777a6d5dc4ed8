#pragma once

#include "VLGitOperation.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <optional>

// Deletes repository records by ID; records that are gone already are passed over.
class VLGitRemoveRepositoriesOperation : public VLGitOperation {
public:
    VLGitRemoveRepositoriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     QList<ObjectID> repositoryIDs);
    static std::shared_ptr<VLGitRemoveRepositoriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const QList<ObjectID>& repositoryIDs);

    const QList<ObjectID>& repositoryIDs() const { return m_repositoryIDs; }
    // Every given ID as deleted, found or not; absent when the operation failed.
    const std::optional<VLUpdateChangeset>& changeset() const { return m_changeset; }

protected:
    void execute() override;

private:
    const QList<ObjectID> m_repositoryIDs;
    std::optional<VLUpdateChangeset> m_changeset;
};
