/*
 * Turns a URL into an event through the manager's URL handlers, then looks up the one callback
 * stored for the event's action number. The way back asks the same URL handlers to make a URL from
 * an action and its arguments.
 */
#include "VLAppleEventController.h"

#include "Assert.h"
#include "VLAppleEventManager.h"
#include "VLLog.h"

VLAppleEventController& VLAppleEventController::sharedController()
{
    static VLAppleEventController controller;
    return controller;
}

bool VLAppleEventController::handleURL(const QUrl& url)
{
    VL_ASSERT_MAIN_THREAD();
    const auto event = VLAppleEventManager::sharedManager().eventFromURL(url);
    if (!event) {
        // Only scheme and host are logged, since the rest of a URL can carry an authorization
        // code.
        VLLog::write(
            VLLog::Category::Default,
            QStringLiteral("Ignored URL event for scheme '%1', host '%2'").arg(url.scheme(), url.host()));
        return false;
    }
    return dispatchEvent(*event);
}

bool VLAppleEventController::dispatchEvent(const VLAppleEvent& event)
{
    VL_ASSERT_MAIN_THREAD();
    const auto handler = m_actionHandlers.constFind(event.action());
    if (handler == m_actionHandlers.constEnd())
        return false;
    (*handler)(event);
    // True means that a handler ran, not that it succeeded.
    return true;
}

void VLAppleEventController::setHandlerForEventAction(qint64 action, ActionHandler handler)
{
    // A second registration for the same action replaces the first.
    m_actionHandlers.insert(action, std::move(handler));
}

void VLAppleEventController::removeAllActionHandlers()
{
    m_actionHandlers.clear();
}

std::optional<QUrl> VLAppleEventController::eventURLForAction(qint64 action,
                                                              const QStringList& arguments) const
{
    const VLAppleEvent event(action, arguments);
    for (const auto& handler : VLAppleEventManager::sharedManager().appleEventURLHandlers()) {
        if (!handler->canHandleEventAction(action))
            continue;
        // A handler that accepts the action but makes no URL does not end the search.
        if (auto url = handler->URLFromEvent(event))
            return url;
    }
    return std::nullopt;
}
