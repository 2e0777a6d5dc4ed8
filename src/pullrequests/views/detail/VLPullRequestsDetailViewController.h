#pragma once

#include "VLBaseRepositoryViewController.h"
#include "VLPullRequestStatusControllerDelegate.h"
#include "VLRepositoryUICommandObserving.h"
#include "VLServicesObserving.h"

#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class VLActionBarView;
class VLPullRequestsChangesetViewController;
class VLPullRequestsCommitsViewController;
class VLPullRequestsConversationViewController;
class VLPullRequestsDetailViewControllerDelegate;
class VLPullRequestStatusController;
class VLPullRequestsValidationErrorViewController;
class VLRepositoryUICommandObserver;
class VLRepositoryHeaderView;
class VLServicePullRequest;
class VLServicesObserver;
class VLWarningView;

// The right side of the Pull Requests section: one pull request under its title, in tabs
// (Conversation first), with a warning bar over the conversation. It keeps the shown pull request
// fresh: 0.5 s after it is shown, every 300 s while it is on screen and after each remote
// operation it is loaded again from the service, then its comments; at most one such reload runs
// at a time and at most one more waits, however many are asked for meanwhile.
class VLPullRequestsDetailViewController : public VLBaseRepositoryViewController,
                                           public VLServicesObserving,
                                           public VLRepositoryUICommandObserving,
                                           public VLPullRequestStatusControllerDelegate {
    Q_OBJECT
public:
    enum ContentViewType { Conversation = 0, Commits = 1, Changeset = 2 };

    static constexpr int DelayedReloadInterval = 500;
    static constexpr int PeriodicReloadInterval = 300 * 1000;

    explicit VLPullRequestsDetailViewController(QObject* parent = nullptr);
    ~VLPullRequestsDetailViewController() override;

    void setDelegate(VLPullRequestsDetailViewControllerDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<VLServicePullRequest>& pullRequest() const { return m_pullRequest; }
    void setPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }
    int selectedContentViewType() const { return m_selectedContentViewType; }
    // "Pull Request #12", or "Pull Request" without a number.
    QString pullRequestNumber() const;

    // Tests shorten the delayed and the periodic reload.
    void setReloadIntervals(int delayedMilliseconds, int periodicMilliseconds);

    VLPullRequestsConversationViewController& conversationViewController();
    VLPullRequestsCommitsViewController& commitsViewController();
    VLPullRequestsChangesetViewController& changesetViewController();
    // Instead of the Commits and Changeset tabs while the pull request's data is missing here.
    VLPullRequestsValidationErrorViewController& validationErrorViewController();
    VLRepositoryHeaderView* headerView() const { return m_headerView; }
    // The header's, with Diff Tool; shown over the Changeset tab only.
    VLActionBarView* headerActionBarView() const { return m_headerActionBarView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QTabBar* contentViewSwitch() const { return m_contentViewSwitch; }
    VLWarningView* warningView() const { return m_warningView; }
    // Under the conversation: Add Comment…, Merge…, Close… and Check Out….
    VLActionBarView* actionBarView() const { return m_actionBarView; }
    // Merge needs a status git could check without conflict.
    bool isPullRequestMergeable() const { return m_pullRequestMergeable; }
    // A local branch of the head that is not checked out, or a remote branch of it to track.
    bool canCheckOutPullRequestBranch() const;

    // Select the tab as the switch would, without telling the delegate.
    void showConversationView();
    void showCommitsView();
    void showChangesetView();
    // The whole pull request (base...head) in the diff tool; a beep while its commits are missing.
    void openDiffTool();
    void repositoryUICommandInvokeDiffTool(const Notification& notification) override;
    void reloadPullRequest();
    void viewPullRequestInBrowser();
    // Asks where to save the shown pull request's diagnose report (JSON).
    void createDiagnoseReport();
    // Loads the shown pull request and its comments from the service, or queues one more load
    // while one runs.
    void performUpdatePullRequest();
    bool isUpdatingPullRequest() const { return m_isUpdatingPullRequest; }
    // A fork's missing head fetched into its fork ref, once per shown pull request by itself.
    void fetchForkData();
    bool isFetchingForkData() const { return m_fetchingForkData; }
    bool didTryAutoFetchForkData() const { return m_didTryAutoFetchForkData; }

    // The local status of the shown pull request; made on first use while a repository is set.
    VLPullRequestStatusController* pullRequestStatusController();
    void pullRequestStatusControllerDidUpdateState(VLPullRequestStatusController& controller) override;

    void servicePullRequestsDidUpdate(const Notification& notification) override;
    void serviceAccountsDidUpdate(const Notification& notification) override;
    void repositoryDidFinishRemoteOperation(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void repositoryDidChange() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void showContentView(ContentViewType type);
    QString pullRequestIdentifier() const;
    void performDelayedPullRequestUpdate();
    void pullRequestUpdateDidFinish();
    void contentViewSelectionDidChange(int index);
    void updateContentView();
    void updateWarningView();
    void updateActionBar();
    void showWarning(const QString& message, const QString& actionTitle = QString(), std::function<void()> action = {});
    void fetchRemotes();
    void pushHeadBranch();
    // Merges the base's remote branch into the checked-out head branch.
    void resolveMergeConflict();
    QString statusIdentifier() const;
    void autoFetchForkData();
    VLRepositoryUICommandObserver* repositoryUICommandObserver();

    VLPullRequestsDetailViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    std::unique_ptr<VLPullRequestsConversationViewController> m_conversationViewController;
    std::unique_ptr<VLPullRequestsCommitsViewController> m_commitsViewController;
    std::unique_ptr<VLPullRequestsChangesetViewController> m_changesetViewController;
    std::unique_ptr<VLPullRequestsValidationErrorViewController> m_validationErrorViewController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    // The window's Diff Tool command, heard while the view is shown; made for each repository.
    std::unique_ptr<VLRepositoryUICommandObserver> m_repositoryUICommandObserver;
    std::unique_ptr<VLPullRequestStatusController> m_pullRequestStatusController;
    int m_selectedContentViewType = Conversation;
    QString m_currentPullRequestIdentifier;
    bool m_isUpdatingPullRequest = false;
    bool m_fetchingForkData = false;
    bool m_didTryAutoFetchForkData = false;
    bool m_needsPullRequestUpdate = false;
    bool m_pullRequestMergeable = false;
    int m_delayedReloadInterval = DelayedReloadInterval;
    int m_periodicReloadInterval = PeriodicReloadInterval;

    VLRepositoryHeaderView* m_headerView = nullptr;
    VLActionBarView* m_headerActionBarView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QTabBar* m_contentViewSwitch = nullptr;
    VLWarningView* m_warningView = nullptr;
    QStackedWidget* m_contentView = nullptr;
    VLActionBarView* m_actionBarView = nullptr;
    QPushButton* m_browserButton = nullptr;
    QTimer* m_pullRequestUpdateTimer = nullptr;
    QTimer* m_pullRequestUpdateDelayTimer = nullptr;
};
