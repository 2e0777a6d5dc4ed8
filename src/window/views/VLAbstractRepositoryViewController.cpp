#include "VLAbstractRepositoryViewController.h"

#include "MainQueue.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryObserver.h"
#include "VLRepositoryUICommandObserver.h"

#include <QPointer>

VLAbstractRepositoryViewController::VLAbstractRepositoryViewController(QObject* parent)
    : VLViewController(parent)
    , m_repositoryObservingHandle(static_cast<VLGitRepositoryObserving*>(this),
                                  [](VLGitRepositoryObserving*) {})
{
}

VLAbstractRepositoryViewController::~VLAbstractRepositoryViewController()
{
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
    if (m_repositoryUICommandObserver)
        m_repositoryUICommandObserver->stopObserving();
}

void VLAbstractRepositoryViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // The observers start as the view shows what it read: a deferred update waits behind the main
    // queue's answers (a reload's, posted meanwhile), which the view would then never hear.
    update();
}

void VLAbstractRepositoryViewController::prepareForUpdate()
{
    VLViewController::prepareForUpdate();
    // Gone from the store: deleted, or left without its context (an insert rolled back, the
    // context closed), where it has no values left to show.
    if (m_repository && (m_repository->isDeleted() || !m_repository->managedObjectContext()))
        m_repository.reset();
}

void VLAbstractRepositoryViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLViewStateRepositoryKey),
                          m_repository ? QVariant(m_repository->uuid()) : QVariant());
}

void VLAbstractRepositoryViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    if (needsUpdateRepositoryObserver()) {
        updateRepositoryObserver();
        updateRepositoryUICommandObserver();
    }
}

bool VLAbstractRepositoryViewController::needsUpdateRepositoryObserver()
{
    return viewState().hasChangedValuesForKeys(
        {QString::fromLatin1(VLViewStateRepositoryKey), QString::fromLatin1(VLViewStateViewAppearedKey)});
}

void VLAbstractRepositoryViewController::updateRepositoryObserver()
{
    const bool appeared = isViewAppeared();
    if (viewState().hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey))) {
        if (m_repositoryObserver) {
            m_repositoryObserver->stopObserving();
            m_repositoryObserver->setDelegate({});
        }
        if (m_repository) {
            m_repositoryObserver =
                VLGitRepositoryObserver::observerWithRepository(m_repository, m_repositoryObservingHandle);
            if (appeared)
                m_repositoryObserver->startObserving();
        }
    }
    if (viewState().hasChangedValueForKey(QString::fromLatin1(VLViewStateViewAppearedKey)) &&
        m_repositoryObserver) {
        // Out of sight, a view still hears what changed, to show it when it shows again.
        if (!appeared)
            m_repositoryObserver->holdNotifications();
        else if (m_repositoryObserver->isHoldingNotifications())
            deliverHeldRepositoryNotifications();
        else
            m_repositoryObserver->startObserving();
    }
}

void VLAbstractRepositoryViewController::deliverHeldRepositoryNotifications()
{
    // After the update that showed the view, which would drop an update asked for inside it;
    // what comes meanwhile waits behind what was held.
    MainQueue::async(
        [self = QPointer<VLAbstractRepositoryViewController>(this), observer = m_repositoryObserver.get()] {
            if (self && self->m_repositoryObserver.get() == observer && self->isViewAppeared() &&
                observer->isHoldingNotifications())
                observer->deliverHeldNotifications();
        });
}

void VLAbstractRepositoryViewController::updateRepositoryUICommandObserver()
{
    const bool appeared = isViewAppeared();
    if (viewState().hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey))) {
        if (m_repositoryUICommandObserver) {
            m_repositoryUICommandObserver->stopObserving();
            m_repositoryUICommandObserver->setDelegate(nullptr);
        }
        if (m_repository) {
            m_repositoryUICommandObserver =
                std::make_unique<VLRepositoryUICommandObserver>(m_repository, this);
            if (appeared)
                m_repositoryUICommandObserver->startObserving();
        }
    }
    if (viewState().hasChangedValueForKey(QString::fromLatin1(VLViewStateViewAppearedKey)) &&
        m_repositoryUICommandObserver) {
        if (appeared) {
            m_repositoryUICommandObserver->setDelegate(this);
            m_repositoryUICommandObserver->startObserving();
        } else {
            m_repositoryUICommandObserver->setDelegate(nullptr);
            m_repositoryUICommandObserver->stopObserving();
        }
    }
}
