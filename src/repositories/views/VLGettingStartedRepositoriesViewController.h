#pragma once

#include "VLGettingStartedDetailController.h"

#include <memory>

class QLabel;
class VLBookmarksController;
class VLSearchLocalHardDriveViewController;

// The "Add Repositories" page: the repositories found on disk; Next bookmarks the ticked ones.
class VLGettingStartedRepositoriesViewController : public VLGettingStartedDetailController {
    Q_OBJECT
public:
    explicit VLGettingStartedRepositoriesViewController(QObject* parent = nullptr);
    ~VLGettingStartedRepositoriesViewController() override;

    VLSearchLocalHardDriveViewController& searchLocalHardDriveViewController() const { return *m_list; }
    QLabel* messageLabel() const { return m_messageLabel; }
    void didTriggeredNext() override;

protected:
    QWidget* loadContentView() override;
    void viewDidAppear() override;

private:
    // The text speaks of the repositories found, or says that none were.
    void updateMessageLabel();

    std::unique_ptr<VLSearchLocalHardDriveViewController> m_list;
    QLabel* m_messageLabel = nullptr;
    std::unique_ptr<VLBookmarksController> m_bookmarksController;
};
