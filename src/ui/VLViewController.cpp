/*
 * Runs a controller's update cycle over a lockable view state and makes its observers on demand.
 * The appearance callbacks flip one flag and request an update; update writes that flag into the
 * state and touches the components only when the state reports changes. The user defaults, window
 * and key event observers share one non-owning pointer to the controller, and the window observer
 * is dropped at each disappearance.
 */
#include "VLViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLKeyEventObserver.h"
#include "VLKeyPathObserver.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLWindowObserver.h"

// The empty deleter lets the shared pointer be released without deleting the controller. As the
// first member declared, it is destroyed after the observers that were given it.
VLViewController::VLViewController(QObject* parent)
    : KDViewController(parent)
    , m_observingSelf(this, [](VLViewController*) {})
{
}

VLViewController::~VLViewController() = default;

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
    // The flag alone is not enough: a view that is in no window counts as not appeared even
    // between the two callbacks.
    return m_viewAppeared && window();
}

UserDefaults& VLViewController::userDefaults() const
{
    return UserDefaults::standardUserDefaults();
}

VLKeyPathObserver& VLViewController::keyPathObserver()
{
    if (!m_keyPathObserver)
        m_keyPathObserver = VLKeyPathObserver::observerWithObservedObject(this);
    return *m_keyPathObserver;
}

VLUserDefaultsKeyObserver& VLViewController::userDefaultsObserver()
{
    if (!m_userDefaultsObserver)
        m_userDefaultsObserver = VLUserDefaultsKeyObserver::userDefaultsObserverWithDelegate(m_observingSelf);
    return *m_userDefaultsObserver;
}

VLWindowObserver* VLViewController::windowObserver()
{
    // A null result is not remembered, so a call made too early does no harm to a later one.
    if (!m_windowObserver && isViewAppeared())
        m_windowObserver = VLWindowObserver::observerWithWindow(window(), m_observingSelf);
    return m_windowObserver.get();
}

VLKeyEventObserver& VLViewController::keyEventObserver()
{
    if (!m_keyEventObserver)
        m_keyEventObserver = std::make_unique<VLKeyEventObserver>(m_observingSelf);
    return *m_keyEventObserver;
}

QString VLViewController::navigationControllerIdentifier()
{
    // An empty answer is not final: without a window, or with the property unset, the string stays
    // empty and the next call looks again.
    if (m_navigationControllerIdentifier.isEmpty()) {
        if (QWidget* viewWindow = window())
            m_navigationControllerIdentifier =
                viewWindow->property(VLWindowNavigationIdentifierProperty).toString();
    }
    return m_navigationControllerIdentifier;
}

void VLViewController::update()
{
    VL_ASSERT_MAIN_THREAD();
    KDViewController::update();
    // An update called from within updateViewComponents finds the state locked and returns here,
    // so the cycle does not start again inside itself.
    if (!isViewLoaded() || m_viewState.isLocked())
        return;
    prepareForUpdate();
    updateViewState();
    if (!m_viewState.hasChanges())
        return;
    m_viewState.lock();
    updateViewComponents();
    m_viewState.unlock();
    // By the time viewDidUpdate runs the state is unlocked, so an update called from that hook
    // goes through the cycle instead of returning early.
    m_viewState.commit();
    viewDidUpdate();
}

void VLViewController::updateViewState()
{
    m_viewState.setBool(VLViewStateViewAppearedKey, isViewAppeared());
}

void VLViewController::viewDidLoad()
{
    KDViewController::viewDidLoad();
    if (m_registeredKeyPathObservers)
        return;
    // Set before the hook runs, so that a load repeated later or entered again from the hook does
    // not register the handlers twice.
    m_registeredKeyPathObservers = true;
    registerKeyPathObservers();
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
    // Cleared before the update is requested, so that "viewAppeared" becomes false even while the
    // view is still in its window.
    m_viewAppeared = false;
    setNeedsUpdate(true);
}

void VLViewController::viewDidDisappear()
{
    KDViewController::viewDidDisappear();
    // A later appearance may be in another window.
    m_windowObserver.reset();
}
