/*
 * Ties a controller to one non-null repository and creates that repository's observer on first
 * request, with the controller as its delegate.
 */
#include "VLRepositoryBaseViewController.h"

#include "Assert.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryObserver.h"

// The observing handle has an empty deleter: it lets the observer hold this controller as a
// shared_ptr without ever deleting it.
VLRepositoryBaseViewController::VLRepositoryBaseViewController(std::shared_ptr<VLGitRepository> repository,
                                                               QObject* parent)
    : VLViewController(parent)
    , m_repository(std::move(repository))
    , m_repositoryObservingHandle(static_cast<VLGitRepositoryObserving*>(this),
                                  [](VLGitRepositoryObserving*) {})
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

VLRepositoryBaseViewController::~VLRepositoryBaseViewController()
{
    // Tests the member directly, since repositoryObserver() would create an observer just to stop
    // it.
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
}

VLGitRepositoryObserver& VLRepositoryBaseViewController::repositoryObserver()
{
    if (!m_repositoryObserver)
        m_repositoryObserver =
            VLGitRepositoryObserver::observerWithRepository(m_repository, m_repositoryObservingHandle);
    return *m_repositoryObserver;
}
