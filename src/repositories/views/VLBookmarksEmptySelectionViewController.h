#pragma once

#include "VLEmptyViewController.h"

#include <memory>

class VLBookmark;
class VLBookmarksController;
class VLBookmarksDropZoneView;

// The repositories manager's pane while nothing or one group is selected: a drop zone around the
// invitation to add repositories with its buttons Add, Create and Clone. Dropped folders become
// bookmarks at the top of the group; a dropped remote opens the clone dialogue filled in (the
// window's "cloneRepositoryAtURL:", whose sender's data is the URL). Main thread only.
class VLBookmarksEmptySelectionViewController : public VLEmptyViewController {
    Q_OBJECT
public:
    explicit VLBookmarksEmptySelectionViewController(VLBookmarksController& bookmarkController,
                                                     QObject* parent = nullptr);
    ~VLBookmarksEmptySelectionViewController() override;

    // The group that receives added folders; null: the top level.
    const std::shared_ptr<VLBookmark>& parentBookmark() const { return m_parentBookmark; }
    void setParentBookmark(std::shared_ptr<VLBookmark> bookmark) { m_parentBookmark = std::move(bookmark); }
    VLBookmarksDropZoneView* dropZoneView() const { return m_dropZoneView; }

    void dropZoneViewDidReceiveFileURLs(const QList<QUrl>& fileURLs);
    void dropZoneViewDidReceiveRemoteURLString(const QString& remoteURLString);

protected:
    QWidget* loadView() override;

private:
    VLBookmarksController& m_bookmarkController;
    std::shared_ptr<VLBookmark> m_parentBookmark;
    VLBookmarksDropZoneView* m_dropZoneView = nullptr;
};
