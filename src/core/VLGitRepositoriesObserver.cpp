/*
 * Passes the notification about the repository list on to a weakly held delegate.
 */
#include "VLGitRepositoriesObserver.h"

#include "Assert.h"
#include "VLGitNotificationManager.h"

std::unique_ptr<VLGitRepositoriesObserver>
VLGitRepositoriesObserver::observerWithDelegate(const std::weak_ptr<VLGitRepositoriesObserving>& delegate)
{
    return std::make_unique<VLGitRepositoriesObserver>(delegate);
}

VLGitRepositoriesObserver::VLGitRepositoriesObserver(std::weak_ptr<VLGitRepositoriesObserving> delegate)
    : m_delegate(std::move(delegate))
{
    // Checks the member, since the parameter has been moved from by now.
    VL_PARAMETER_ASSERT(!m_delegate.expired(), "delegate");
}

void VLGitRepositoriesObserver::registerObservers()
{
    registerNotificationWithName(QLatin1String(VLGitRepositoriesDidUpdateNotification),
                                 [this](const Notification& notification) {
                                     // The delegate is looked up at each notification, so
                                     // setDelegate needs no new registration, and the lock keeps
                                     // it alive during the call.
                                     if (const auto delegate = m_delegate.lock())
                                         delegate->repositoriesDidUpdate(notification);
                                 });
}
