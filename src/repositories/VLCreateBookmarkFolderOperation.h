#pragma once

#include "VLBookmarkOperation.h"

#include <optional>

// Makes a folder in a parent (the root when none is given); an index past the end appends.
class VLCreateBookmarkFolderOperation : public VLBookmarkOperation {
public:
    VLCreateBookmarkFolderOperation(QString title, std::optional<ObjectID> parentBookmarkID,
                                    qsizetype childIndex, std::shared_ptr<ManagedObjectContext> context);

    // Valid once finished without error.
    const ObjectID& createdBookmarkID() const { return m_createdBookmarkID; }

protected:
    void executeBookmarkOperation() override;

private:
    QString m_bookmarkTitle;
    std::optional<ObjectID> m_parentBookmarkID;
    qsizetype m_childIndex = 0;
    ObjectID m_createdBookmarkID;
};
