#include "VLViewController.h"

#include "Assert.h"
#include "UserDefaults.h"

VLViewController::VLViewController(QObject* parent)
    : KDViewController(parent)
{
}

QString VLViewController::identifier() const
{
    return m_identifier.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_identifier;
}

void VLViewController::setIdentifier(const QString& identifier)
{
    m_identifier = identifier;
}

bool VLViewController::isViewAppeared() const
{
    return m_viewAppeared && window();
}

UserDefaults& VLViewController::userDefaults() const
{
    return UserDefaults::standardUserDefaults();
}

void VLViewController::update()
{
    VL_ASSERT_MAIN_THREAD();
    KDViewController::update();
    if (!isViewLoaded() || m_viewState.isLocked())
        return;
    prepareForUpdate();
    updateViewState();
    if (!m_viewState.hasChanges())
        return;
    m_viewState.lock();
    updateViewComponents();
    m_viewState.unlock();
    m_viewState.commit();
    viewDidUpdate();
}

void VLViewController::updateViewState()
{
    m_viewState.setBool(VLViewStateViewAppearedKey, isViewAppeared());
}

void VLViewController::viewDidAppear()
{
    KDViewController::viewDidAppear();
    m_viewAppeared = true;
    setNeedsUpdate(true);
}

void VLViewController::viewWillDisappear()
{
    KDViewController::viewWillDisappear();
    m_viewAppeared = false;
    setNeedsUpdate(true);
}
