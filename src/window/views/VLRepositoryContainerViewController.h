#pragma once

#include "NotificationCenter.h"
#include "VLRepositoryBaseViewController.h"

class VLInvalidRepositoryViewController;
class VLRepositoryViewController;

// What a repository container shows, with the given numbers.
enum class VLRepositoryContainerState : qint64 { Valid = 1, Invalid = 2, Cloning = 3 };

// Shows one repository in a main window: its repository view, the clone's progress while it is
// being cloned, or the invalid-repository page while its folder is not a usable repository,
// switching by itself on the repository's and the clones' notifications.
// Each content is made once and kept with its state.
class VLRepositoryContainerViewController : public VLRepositoryBaseViewController {
    Q_OBJECT
public:
    explicit VLRepositoryContainerViewController(std::shared_ptr<VLGitRepository> repository,
                                                 QObject* parent = nullptr);
    ~VLRepositoryContainerViewController() override;

    // Made on first use, whatever the state.
    VLRepositoryViewController& repositoryViewController();
    VLInvalidRepositoryViewController* invalidRepositoryViewController() const
    {
        return m_invalidRepositoryViewController.get();
    }
    VLRepositoryContainerState repositoryState() const;
    // Stops everything the container runs in the background; it is about to go.
    void stopObserving();

    void repositoryDidUpdate(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void showContentOfState();
    void displayContentView(QWidget* contentView);

    std::unique_ptr<VLRepositoryViewController> m_repositoryViewController;
    std::unique_ptr<VLInvalidRepositoryViewController> m_invalidRepositoryViewController;
    std::unique_ptr<VLViewController> m_cloneProgressViewController;
    ObserverToken m_cloneActivitiesObserver;
};
