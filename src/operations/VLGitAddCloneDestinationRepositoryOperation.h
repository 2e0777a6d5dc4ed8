#pragma once

#include "VLGitOperation.h"

#include <QUrl>

// Finds or creates the record of a folder that a clone is about to fill: unlike adding a folder,
// the folder need not hold a repository yet (nor exist), so that the clone shows in the list at once.
class VLGitAddCloneDestinationRepositoryOperation : public VLGitOperation {
public:
    VLGitAddCloneDestinationRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                QUrl destinationURL);

    // Read once the operation has finished.
    const ObjectID& repositoryID() const { return m_repositoryID; }
    bool didCreateRepository() const { return m_didCreate; }

protected:
    void execute() override;

private:
    const QUrl m_destinationURL;
    ObjectID m_repositoryID;
    bool m_didCreate = false;
};
