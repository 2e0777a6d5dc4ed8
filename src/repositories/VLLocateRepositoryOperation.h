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
    // Puts the record back at the folders it named before, there or not (the undo of a locate):
    // refused only once another bookmark lists them.
    VLLocateRepositoryOperation(std::shared_ptr<ManagedObjectContext> context, ObjectID bookmarkID,
                                QUrl workingTreeDirectoryURL, QUrl gitDirectoryURL);

protected:
    void executeBookmarkOperation() override;

private:
    ObjectID m_bookmarkID;
    QUrl m_folderURL;
    QUrl m_workingTreeDirectoryURL;
    QUrl m_gitDirectoryURL;
};
