#include "VLBaseRepositoryViewController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryObserver.h"

#include <QPointer>

VLBaseRepositoryViewController::VLBaseRepositoryViewController(QObject* parent)
    : VLViewController(parent)
    , m_repositoryObservingHandle(static_cast<VLGitRepositoryObserving*>(this), [](VLGitRepositoryObserving*) {})
{
}

VLBaseRepositoryViewController::~VLBaseRepositoryViewController()
{
    if (m_repositoryObserver) {
        m_repositoryObserver->setDelegate({});
        m_repositoryObserver->stopObserving();
    }
}

void VLBaseRepositoryViewController::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    m_repository = repository;
    configureRepositoryObserver();
    repositoryDidChange();
}

void VLBaseRepositoryViewController::configureRepositoryObserver()
{
    const bool wasObserving = !m_repositoryObserver || m_repositoryObserver->isObserving();
    const bool wasHolding = m_repositoryObserver && m_repositoryObserver->isHoldingNotifications();
    if (m_repositoryObserver) {
        m_repositoryObserver->setDelegate({});
        m_repositoryObserver->stopObserving();
    }
    if (!m_repository)
        return;
    m_repositoryObserver = VLGitRepositoryObserver::observerWithRepository(m_repository, m_repositoryObservingHandle);
    if (wasObserving && isViewAppeared())
        m_repositoryObserver->startObserving();
    else if (wasHolding)
        m_repositoryObserver->holdNotifications();
}

void VLBaseRepositoryViewController::update()
{
    VL_ASSERT_MAIN_THREAD();
    if (!isViewLoaded())
        return;
    if (viewState().isLocked()) {
        // Asked from inside the components' update (a delegate told, a notification posted): the
        // cycle running has read its values already, so one more follows it.
        if (m_willUpdateNextRunLoop)
            return;
        m_willUpdateNextRunLoop = true;
        MainQueue::async([self = QPointer<VLBaseRepositoryViewController>(this)] {
            if (self)
                self->update();
        });
        return;
    }
    m_willUpdateNextRunLoop = false;
    VLViewController::update();
}

void VLBaseRepositoryViewController::prepareForUpdate()
{
    VLViewController::prepareForUpdate();
    // The running cycle sees the repository gone; repositoryDidChange would only ask for it again.
    if (m_repository && (m_repository->isDeleted() || !m_repository->managedObjectContext())) {
        m_repository.reset();
        configureRepositoryObserver();
    }
}

void VLBaseRepositoryViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    if (!m_repositoryObserver)
        return;
    if (m_repositoryObserver->isHoldingNotifications())
        deliverHeldRepositoryNotifications();
    else
        m_repositoryObserver->startObserving();
}

void VLBaseRepositoryViewController::viewWillDisappear()
{
    VLViewController::viewWillDisappear();
    // Out of sight, a view still hears what changed, to show it when it shows again.
    if (m_repositoryObserver && m_repositoryObserver->isObserving())
        m_repositoryObserver->holdNotifications();
}

void VLBaseRepositoryViewController::deliverHeldRepositoryNotifications()
{
    // After the subclass has shown the view and read its state; what comes meanwhile waits behind
    // what was held.
    MainQueue::async([self = QPointer<VLBaseRepositoryViewController>(this), observer = m_repositoryObserver.get()] {
        if (self && self->m_repositoryObserver.get() == observer && self->isViewAppeared() &&
            observer->isHoldingNotifications())
            observer->deliverHeldNotifications();
    });
}
