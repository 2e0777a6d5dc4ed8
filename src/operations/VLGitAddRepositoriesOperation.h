#pragma once

#include "VLGitOperation.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <QUrl>
#include <optional>

// Finds or creates the records of repository folders. Folders that hold no Git repository are
// passed over without an error.
class VLGitAddRepositoriesOperation : public VLGitOperation {
public:
    VLGitAddRepositoriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                  QList<QUrl> repositoryURLs);
    static std::shared_ptr<VLGitAddRepositoriesOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const QList<QUrl>& repositoryURLs);

    const QList<QUrl>& repositoryURLs() const { return m_repositoryURLs; }

    // Read once the operation has finished: the records of all given folders, found or created,
    // each once; and the records made now.
    const QList<ObjectID>& repositoryIDs() const { return m_repositoryIDs; }
    const QList<ObjectID>& createdRepositoryIDs() const { return m_createdRepositoryIDs; }
    // Absent when the operation failed.

protected:
    void execute() override;

private:
    const QList<QUrl> m_repositoryURLs;
    QList<ObjectID> m_repositoryIDs;
    QList<ObjectID> m_createdRepositoryIDs;
};
