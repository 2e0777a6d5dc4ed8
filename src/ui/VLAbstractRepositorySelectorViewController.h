#pragma once

#include "VLAbstractSelectorViewController.h"
#include "VLGitRepositoryObserving.h"

#include <memory>

class VLGitRepository;
class VLGitRepositoryObserver;

// A selector of one repository's items. The view state holds the repository's uuid under
// "repository"; a repository deleted from its context is dropped before each update. While the
// view is shown, the repository's notifications reach the subclass's observing methods.
class VLAbstractRepositorySelectorViewController : public VLAbstractSelectorViewController,
                                                   public VLGitRepositoryObserving {
    Q_OBJECT
public:
    explicit VLAbstractRepositorySelectorViewController(QObject* parent = nullptr);
    ~VLAbstractRepositorySelectorViewController() override;

    std::shared_ptr<VLGitRepository> repository() const { return m_repository; }
    void setRepository(std::shared_ptr<VLGitRepository> repository);
    // Null while the view is not shown or there is no repository.
    VLGitRepositoryObserver* repositoryObserver() const { return m_repositoryObserver.get(); }

protected:
    void prepareForUpdate() override;
    void updateViewState() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void updateRepositoryObserver();

    std::shared_ptr<VLGitRepository> m_repository;
    // Does not own the controller; it only lets the observer hold it weakly.
    std::shared_ptr<VLGitRepositoryObserving> m_observingSelf;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
};
