#pragma once

#include "VLGettingStartedDetailController.h"

#include <memory>

class VLBookmarksController;
class VLSearchLocalHardDriveViewController;

// The "Add Repositories" page: the repositories found on disk; Next bookmarks the ticked ones.
class VLGettingStartedRepositoriesViewController : public VLGettingStartedDetailController {
    Q_OBJECT
public:
    explicit VLGettingStartedRepositoriesViewController(QObject* parent = nullptr);
    ~VLGettingStartedRepositoriesViewController() override;

    VLSearchLocalHardDriveViewController& searchLocalHardDriveViewController() const { return *m_list; }
    void didTriggeredNext() override;

protected:
    QWidget* loadContentView() override;
    void viewDidAppear() override;

private:
    std::unique_ptr<VLSearchLocalHardDriveViewController> m_list;
    std::unique_ptr<VLBookmarksController> m_bookmarksController;
};
