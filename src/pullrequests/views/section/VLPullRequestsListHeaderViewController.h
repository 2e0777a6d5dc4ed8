#pragma once

#include "VLBaseRepositoryViewController.h"
#include "VLServicesObserving.h"

#include <memory>

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;
class VLGitRemote;
class VLPullRequestsListHeaderViewControllerDelegate;
class VLRemoteSelectorViewController;
class VLServicesObserver;

// The head of the pull-request list: the chosen remote on a selector whose menu lists the
// repository's remotes by relevance, the create button (only for a remote whose pull requests can
// be made) and an indicator while the remote's pull requests are being fetched. It chooses the most
// relevant remote by itself while none is chosen, and keeps a choice until the user picks another
// or no remote is left; the choice lives as long as the header.
class VLPullRequestsListHeaderViewController : public VLBaseRepositoryViewController, public VLServicesObserving {
    Q_OBJECT
public:
    explicit VLPullRequestsListHeaderViewController(QObject* parent = nullptr);
    ~VLPullRequestsListHeaderViewController() override;

    void setDelegate(VLPullRequestsListHeaderViewControllerDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<VLGitRemote>& remote() const { return m_remote; }
    bool isRemoteSelectorEnabled() const { return m_remoteSelectorEnabled; }
    bool isCreatePullRequestButtonEnabled() const { return m_createPullRequestButtonEnabled; }
    bool isLoadingPullRequests() const { return m_loadingPullRequests; }

    QToolButton* remoteSelectorButton() const { return m_remoteSelectorButton; }
    QPushButton* createPullRequestButton() const { return m_createPullRequestButton; }
    QProgressBar* progressIndicator() const { return m_progressIndicator; }
    // The remote menu as it is about to show: one checkable item per remote, the chosen one on.
    QMenu* remoteMenu();

    // The remote selector (remotes linked to a service repository, picked by typing part of the
    // name) below the button; the menu of every remote while none is linked.
    void showRemoteSelector();
    VLRemoteSelectorViewController* remoteSelector() const { return m_remoteSelector; }
    // The coordinator's create dialogue for the chosen remote's service repository.
    void createServicePullRequest();
    // As choosing the remote's item in the menu.
    void selectRemote(const std::shared_ptr<VLGitRemote>& remote);

    void repositoryDidUpdateRemotes(const Notification& notification) override;
    void repositoryDidUpdateRemotesServiceRepository(const Notification& notification) override;
    void serviceAccountsDidUpdate(const Notification& notification) override;
    void serviceActivitiesDidUpdate(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void repositoryDidChange() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void rebuildRemoteMenu();
    bool computeLoadingPullRequests() const;

    VLPullRequestsListHeaderViewControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<VLGitRemote> m_remote;
    bool m_remoteSelectorEnabled = false;
    bool m_createPullRequestButtonEnabled = false;
    bool m_loadingPullRequests = false;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;

    QToolButton* m_remoteSelectorButton = nullptr;
    QLabel* m_remoteImageView = nullptr;
    QPushButton* m_createPullRequestButton = nullptr;
    QProgressBar* m_progressIndicator = nullptr;
    QMenu* m_remoteMenu = nullptr;
    VLRemoteSelectorViewController* m_remoteSelector = nullptr;
};
