#pragma once

#include "VLGitOperation.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <optional>

// Checks again whether the folders of records are Git repositories and stores the answer in their
// valid flag.
class VLGitValidateRepositoriesOperation : public VLGitOperation {
public:
    VLGitValidateRepositoriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       QList<ObjectID> repositoryIDs);
    static std::shared_ptr<VLGitValidateRepositoriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const QList<ObjectID>& repositoryIDs);

    const QList<ObjectID>& repositoryIDs() const { return m_repositoryIDs; }
    // The records whose flag changed, in the given order.
    const QList<ObjectID>& updatedRepositoryIDs() const { return m_updatedRepositoryIDs; }

protected:
    void execute() override;

private:
    const QList<ObjectID> m_repositoryIDs;
    QList<ObjectID> m_updatedRepositoryIDs;
};
