/*
 * Passes each tag order notification to the delegate, which is held as a plain pointer, must not
 * be null and has to outlive the registration.
 */
#include "VLViewSettingsObserver.h"

#include "Assert.h"
#include "VLTagsSortSettingsController.h"
#include "VLViewSettingsObserving.h"

VLViewSettingsObserver::VLViewSettingsObserver(VLViewSettingsObserving* delegate)
    : m_delegate(delegate)
{
    VL_PARAMETER_ASSERT(delegate, "delegate");
}

void VLViewSettingsObserver::registerObservers()
{
    registerNotificationWithName(
        QString::fromLatin1(VLTagsSortSettingsDidChangeNotification),
        [this](const Notification& notification) { m_delegate->tagsSortSettingsDidChange(notification); });
}
