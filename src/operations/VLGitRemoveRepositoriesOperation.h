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
    // changeset(): every given ID as deleted, found or not.

protected:
    void execute() override;

private:
    const QList<ObjectID> m_repositoryIDs;
};
