#pragma once

#include "KDObserver.h"
#include "ObjectID.h"

#include <memory>

class VLGitRepository;
class VLRepositoryUICommandObserving;

// Hands one repository's UI commands to its delegate between startObserving and stopObserving. The
// delegate's owner outlives the observer or clears the delegate first.
class VLRepositoryUICommandObserver : public KDObserver {
public:
    VLRepositoryUICommandObserver(std::shared_ptr<VLGitRepository> repository,
                                  VLRepositoryUICommandObserving* delegate);
    ~VLRepositoryUICommandObserver() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setDelegate(VLRepositoryUICommandObserving* delegate) { m_delegate = delegate; }

protected:
    void registerObservers() override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    VLRepositoryUICommandObserving* m_delegate;
    ObjectID m_repositoryID;
};
