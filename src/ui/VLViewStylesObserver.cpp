/*
 * Forwards the style notification to its observer through a handler that captures this object and
 * calls a plain pointer, so the observer must stay alive while observing goes on.
 */
#include "VLViewStylesObserver.h"

#include "Assert.h"
#include "VLViewStyles.h"

VLViewStylesObserver::VLViewStylesObserver(VLViewStylesObserving* observer)
    : m_observer(observer)
{
    VL_PARAMETER_ASSERT(observer, "observer");
}

void VLViewStylesObserver::registerObservers()
{
    registerNotificationWithName(VLViewStylesDidChangeNotification, [this](const Notification& notification) {
        m_observer->viewStylesDidChangeWithNotification(notification);
    });
}
