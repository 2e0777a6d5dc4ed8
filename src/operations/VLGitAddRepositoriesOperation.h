#pragma once

#include "VLGitOperation.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <QUrl>
#include <optional>

class ZODivRepository;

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
    // One entry per given folder, in their order: its repository's record, or a null ID for a
    // folder in no repository. Empty when the operation failed.
    const QList<ObjectID>& repositoryIDsOfURLs() const { return m_repositoryIDsOfURLs; }
    // Beside it, for each folder in no repository the Git layer's error that says why (null for the
    // others, and for a folder git took whose working tree cannot be found).
    const QList<ErrorPtr>& lookupErrorsOfURLs() const { return m_lookupErrorsOfURLs; }

protected:
    void execute() override;

private:
    // Handles of the folders at the indexes, each resolved by git.
    QList<ZODivRepository> openedRepositories(const QList<qsizetype>& urlIndexes) const;

    const QList<QUrl> m_repositoryURLs;
    QList<ObjectID> m_repositoryIDs;
    QList<ObjectID> m_createdRepositoryIDs;
    QList<ObjectID> m_repositoryIDsOfURLs;
    QList<ErrorPtr> m_lookupErrorsOfURLs;
};
