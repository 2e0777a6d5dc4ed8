/*
 * Forwards the two notices of one navigation controller to a VLNavigationObserving through
 * handlers that capture this. The destructor ends the observing itself.
 */
#include "VLNavigationObserver.h"

#include "Assert.h"
#include "VLNavigationController.h"
#include "VLNavigationNotificationManager.h"
#include "VLNavigationObserving.h"

VLNavigationObserver::VLNavigationObserver(std::shared_ptr<VLNavigationController> navigationController,
                                           VLNavigationObserving* observer)
    : m_navigationController(std::move(navigationController))
    , m_observer(observer)
{
    // Only the controller is asserted; a null observer is accepted, and the handlers then drop its
    // notices.
    VL_PARAMETER_ASSERT(m_navigationController, "navigationController");
}

VLNavigationObserver::~VLNavigationObserver()
{
    // Runs while m_observer still exists, since the handlers read it through this; in the base
    // destructor the member would already be gone.
    stopObserving();
}

void VLNavigationObserver::registerObservers()
{
    registerNotificationWithName(QString::fromLatin1(VLNavigationURLDidChangeNotification),
                                 [this](const Notification& notification) {
                                     if (m_observer)
                                         m_observer->navigationURLDidUpdate(notification);
                                 });
    registerNotificationWithName(QString::fromLatin1(VLNavigationPathComponentsDidChangeNotification),
                                 [this](const Notification& notification) {
                                     if (m_observer)
                                         m_observer->navigationPathComponentsDidUpdate(notification);
                                 });
}
