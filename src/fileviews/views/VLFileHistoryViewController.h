#pragma once

#include "VLNavigableViewController.h"
#include "VLSearchControllerDelegate.h"

#include <memory>

class QSplitter;
class QStackedWidget;
class VLEmptyViewController;
class VLFileHistoryDetailViewController;
class VLFileHistorySearchScopeConfiguration;
class VLFileHistoryTimelineViewController;
class VLRepositoryFileHistoryTouchBarController;
class VLSearchController;

inline constexpr char VLFileHistoryNavigationIdentifier[] = "mainView.Repository.FileHistory";

// A file's history: the commits that changed it on the left, what the selected one did to it (or
// the file as it left it) on the right. The window's search field narrows the list while it shows.
class VLFileHistoryViewController : public VLNavigableViewController, private VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLFileHistoryViewController(QObject* parent = nullptr);
    ~VLFileHistoryViewController() override;
    // Makes windows show this view for their file-history command.
    static void registerContentViewControllerFactory();

    VLFileHistoryTimelineViewController& timelineViewController();
    VLFileHistoryDetailViewController& detailViewController();
    // Stands where the detail is while no commit is selected (a file with no commits yet).
    VLEmptyViewController& emptyViewController();
    QSplitter* splitView() const { return m_splitView; }
    QString windowSubtitle() const override;
    VLRepositoryFileHistoryTouchBarController& touchBarController();
    VLTouchBarController* contentTouchBarController() override;
    // The bar's and the keyboard's commands act on the selected commit.
    bool validateUserInterfaceItem(QAction* item) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateTags(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;

private:
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    void timelineSelectionDidChange();
    void showDetailOfSelection();

    std::unique_ptr<VLFileHistoryTimelineViewController> m_timelineViewController;
    std::unique_ptr<VLFileHistoryDetailViewController> m_detailViewController;
    std::unique_ptr<VLEmptyViewController> m_emptyViewController;
    std::unique_ptr<VLRepositoryFileHistoryTouchBarController> m_touchBarController;
    std::shared_ptr<VLFileHistorySearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    // The file the search was typed for: it does not hold for another.
    QString m_searchedFilePath;
    QSplitter* m_splitView = nullptr;
    QStackedWidget* m_detailView = nullptr;
};
