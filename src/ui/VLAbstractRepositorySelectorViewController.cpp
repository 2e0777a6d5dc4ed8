/*
 * Ties one repository to the selector's update and appearance cycle. setRepository, viewDidAppear
 * and viewWillDisappear all steer the same observer, which needs both a repository and a shown
 * view. A repository that has died is let go through setRepository, so its observer goes with it
 * and the view state then holds an empty value instead of a uuid.
 */
#include "VLAbstractRepositorySelectorViewController.h"

#include "VLGitRepository.h"
#include "VLGitRepositoryObserver.h"

VLAbstractRepositorySelectorViewController::VLAbstractRepositorySelectorViewController(QObject* parent)
    : VLAbstractSelectorViewController(parent)
    , m_observingSelf(this, [](VLGitRepositoryObserving*) {})
{
}

// Members go in reverse order of declaration, so the observer is gone before m_observingSelf and
// the repository it was made with.
VLAbstractRepositorySelectorViewController::~VLAbstractRepositorySelectorViewController() = default;

void VLAbstractRepositorySelectorViewController::setRepository(std::shared_ptr<VLGitRepository> repository)
{
    m_repository = std::move(repository);
    updateRepositoryObserver();
    setNeedsUpdate(true);
}

void VLAbstractRepositorySelectorViewController::prepareForUpdate()
{
    VLAbstractSelectorViewController::prepareForUpdate();
    if (m_repository && (m_repository->isDeleted() || !m_repository->managedObjectContext()))
        setRepository(nullptr);
}

void VLAbstractRepositorySelectorViewController::updateViewState()
{
    VLAbstractSelectorViewController::updateViewState();
    viewState().setObject(VLViewStateRepositoryKey,
                          m_repository ? QVariant(m_repository->uuid()) : QVariant());
}

void VLAbstractRepositorySelectorViewController::viewDidAppear()
{
    VLAbstractSelectorViewController::viewDidAppear();
    // A repository set before the view appeared got no observer in setRepository, so it gets one
    // here.
    updateRepositoryObserver();
}

void VLAbstractRepositorySelectorViewController::viewWillDisappear()
{
    m_repositoryObserver.reset();
    VLAbstractSelectorViewController::viewWillDisappear();
}

void VLAbstractRepositorySelectorViewController::updateRepositoryObserver()
{
    // An observer without a repository would hear every repository, so there is none then.
    m_repositoryObserver.reset();
    if (!m_repository || !isViewAppeared())
        return;
    m_repositoryObserver = VLGitRepositoryObserver::observerWithRepository(m_repository, m_observingSelf);
    m_repositoryObserver->startObserving();
}
