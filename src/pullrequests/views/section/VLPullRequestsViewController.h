#pragma once

#include "VLNavigableViewController.h"
#include "VLPullRequestsDetailViewControllerDelegate.h"
#include "VLPullRequestsListViewControllerDelegate.h"
#include "VLServicesObserving.h"

#include <memory>

class QSplitter;
class QStackedWidget;
class VLEmptyViewController;
class VLPullRequestActionSenderValidator;
class VLRepositoryPullRequestsTouchBarController;
class VLPullRequestsDetailViewController;
class VLPullRequestsListViewController;
class VLServicePullRequest;
class VLServicesObserver;

inline constexpr char VLPullRequestsNavigationIdentifier[] = "mainView.Repository.PullRequests";

// The Pull Requests section of a repository window: the list of the chosen remote's open pull
// requests on the left, the selected one (or "No pull request selected") on the right. It carries
// the list's remote and selection to the detail side and forwards the section's commands. The
// divider starts at 320 points and is kept where the user leaves it.
class VLPullRequestsViewController : public VLNavigableViewController,
                                     public VLServicesObserving,
                                     public VLPullRequestsListViewControllerDelegate,
                                     public VLPullRequestsDetailViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int InitialDividerPosition = 320;

    explicit VLPullRequestsViewController(QObject* parent = nullptr);
    ~VLPullRequestsViewController() override;

    VLPullRequestsListViewController& listViewController();
    VLPullRequestsDetailViewController& detailViewController();
    VLEmptyViewController& emptyViewController();
    QSplitter* splitView() const { return m_splitView; }
    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    const std::shared_ptr<VLGitRemote>& selectedRemote() const { return m_selectedRemote; }
    // The controller whose view fills the detail side now.
    KDViewController* currentContentViewController() const { return m_currentContentViewController; }

    void pullRequestsListViewControllerDidSelectItem(VLPullRequestsListViewController& list,
                                                     const std::shared_ptr<VLPullRequestsPullRequestItem>& item) override;
    void pullRequestsListViewControllerDidSelectRemote(VLPullRequestsListViewController& list,
                                                       const std::shared_ptr<VLGitRemote>& remote) override;
    // The detail showing the pull request has checked whether it merges; another is offered, and
    // the service says why it cannot merge.
    bool
    pullRequestsListViewControllerCanMerge(VLPullRequestsListViewController& list,
                                           const std::shared_ptr<VLServicePullRequest>& pullRequest) override;
    void pullRequestsDetailViewControllerDidChangeSection(VLPullRequestsDetailViewController& detail) override;

    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void serviceAccountsDidUpdate(const Notification& notification) override;

    // The section's commands are enabled by its pull-request sender validator, which knows the
    // chosen remote and the selected pull request.
    bool validateUserInterfaceItem(QAction* item) override;
    VLPullRequestActionSenderValidator* senderValidator();
    // The tab switch, Create Pull Request and the remote selector; the tab follows the detail side.
    VLTouchBarController* contentTouchBarController() override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void registerCommands();
    void showContentViewController(KDViewController& controller);
    void updateDetailSide();
    void updateTouchBar();

    std::unique_ptr<VLPullRequestsListViewController> m_listViewController;
    std::unique_ptr<VLPullRequestsDetailViewController> m_detailViewController;
    std::unique_ptr<VLEmptyViewController> m_emptyViewController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::shared_ptr<VLGitRemote> m_selectedRemote;
    std::unique_ptr<VLPullRequestActionSenderValidator> m_senderValidator;
    std::unique_ptr<VLRepositoryPullRequestsTouchBarController> m_touchBarController;
    KDViewController* m_currentContentViewController = nullptr;

    QSplitter* m_splitView = nullptr;
    QStackedWidget* m_detailView = nullptr;
};
