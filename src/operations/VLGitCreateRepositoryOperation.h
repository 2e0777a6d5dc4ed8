#pragma once

#include "VLGitOperation.h"
#include "VLUpdateChangeset.h"

#include <QUrl>
#include <optional>

// Initialises a new Git repository in a folder and makes its record; a folder that holds one
// already is refused.
class VLGitCreateRepositoryOperation : public VLGitOperation {
public:
    VLGitCreateRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext, QUrl fileURL);
    static std::shared_ptr<VLGitCreateRepositoryOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const QUrl& fileURL);

    const QUrl& fileURL() const { return m_fileURL; }
    // Null, and no changeset(), when the operation failed.
    const ObjectID& createdRepositoryID() const { return m_createdRepositoryID; }

protected:
    void execute() override;

private:
    ErrorPtr createRepositoryError() const;

    const QUrl m_fileURL;
    ObjectID m_createdRepositoryID;
};
