#pragma once

#include "VLGitRepositoryObserving.h"
#include "VLRepositoryUICommandObserving.h"
#include "VLViewController.h"

#include <memory>

class VLGitRepository;
class VLGitRepositoryObserver;
class VLRepositoryUICommandObserver;

// Base of the views bound to one repository: the view state gains "repository" (its UUID), and the
// repository and UI-command observers follow it and the view's appearance, delivering to this
// controller only while its view is shown; what the repository observer heard meanwhile comes
// once the view shows again. A destroyed record is let go before the state is written.
class VLAbstractRepositoryViewController : public VLViewController,
                                           public VLGitRepositoryObserving,
                                           public VLRepositoryUICommandObserving {
    Q_OBJECT
public:
    explicit VLAbstractRepositoryViewController(QObject* parent = nullptr);
    ~VLAbstractRepositoryViewController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    VLGitRepositoryObserver* repositoryObserver() const { return m_repositoryObserver.get(); }
    VLRepositoryUICommandObserver* repositoryUICommandObserver() const
    {
        return m_repositoryUICommandObserver.get();
    }

protected:
    void viewDidAppear() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool needsUpdateRepositoryObserver();
    void updateRepositoryObserver();
    void updateRepositoryUICommandObserver();
    // Hands the repository observer's held notifications to this controller, once shown.
    void deliverHeldRepositoryNotifications();

private:
    std::shared_ptr<VLGitRepository> m_repository;
    // Hands the observers a weak reference to this controller; never deletes it.
    std::shared_ptr<VLGitRepositoryObserving> m_repositoryObservingHandle;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
    std::unique_ptr<VLRepositoryUICommandObserver> m_repositoryUICommandObserver;
};
