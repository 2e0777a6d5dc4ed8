#pragma once

#include "VLBookmarkAction.h"

#include <QUrl>

// Points a bookmark whose repository was moved at the folder the user chose for it.
class VLLocateRepositoryAction : public VLBookmarkAction {
public:
    VLLocateRepositoryAction(std::shared_ptr<VLBookmark> bookmark, QUrl folderURL,
                             std::shared_ptr<ManagedObjectContext> context = nullptr);
    // Puts the record back at the folders it named before.
    VLLocateRepositoryAction(std::shared_ptr<VLBookmark> bookmark, QUrl workingTreeDirectoryURL,
                             QUrl gitDirectoryURL);
    ~VLLocateRepositoryAction() override;

protected:
    void main() override;

private:
    std::shared_ptr<VLBookmark> m_bookmark;
    QUrl m_folderURL;
    QUrl m_workingTreeDirectoryURL;
    QUrl m_gitDirectoryURL;
};
