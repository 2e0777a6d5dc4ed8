#pragma once

#include "VLGitRepositoryObserving.h"
#include "VLViewController.h"

#include <memory>

class VLGitRepository;
class VLGitRepositoryObserver;

// Base of view controllers that belong to one repository record of the main context for their
// whole life; the repository observer (made on first use, this controller its delegate) is started
// and stopped by subclasses.
class VLRepositoryBaseViewController : public VLViewController, public VLGitRepositoryObserving {
    Q_OBJECT
public:
    explicit VLRepositoryBaseViewController(std::shared_ptr<VLGitRepository> repository,
                                            QObject* parent = nullptr);
    ~VLRepositoryBaseViewController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    VLGitRepositoryObserver& repositoryObserver();

private:
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitRepositoryObserving> m_repositoryObservingHandle;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
};
