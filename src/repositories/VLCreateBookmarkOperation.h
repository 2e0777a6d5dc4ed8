#pragma once

#include "VLBookmarkOperation.h"

#include <optional>

// Bookmarks a repository at the top of a parent (the root when none is given); a repository that
// has a bookmark keeps it, and that one is the result.
class VLCreateBookmarkOperation : public VLBookmarkOperation {
public:
    // An empty title names the bookmark after the repository.
    VLCreateBookmarkOperation(ObjectID repositoryID, QString title, std::optional<ObjectID> parentBookmarkID,
                              std::shared_ptr<ManagedObjectContext> context);

    // Valid once finished without error.
    const ObjectID& createdBookmarkID() const { return m_createdBookmarkID; }

protected:
    void executeBookmarkOperation() override;

private:
    ObjectID m_repositoryID;
    QString m_bookmarkTitle;
    std::optional<ObjectID> m_parentBookmarkID;
    ObjectID m_createdBookmarkID;
};
