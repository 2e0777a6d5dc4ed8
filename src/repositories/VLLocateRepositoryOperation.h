#pragma once

#include "VLBookmarkOperation.h"

#include <QUrl>

// Points a repository bookmark's record at the folder its repository was moved to; the bookmark
// keeps its name, group and place. A folder that is no repository of its own, or one another
// bookmark lists, is refused and nothing changes.
class VLLocateRepositoryOperation : public VLBookmarkOperation {
public:
    VLLocateRepositoryOperation(std::shared_ptr<ManagedObjectContext> context, ObjectID bookmarkID,
                                QUrl folderURL);

protected:
    void executeBookmarkOperation() override;

private:
    ObjectID m_bookmarkID;
    QUrl m_folderURL;
};
