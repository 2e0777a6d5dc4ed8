/*
 * Keeps the URL handlers in a list whose order decides which of them answers for a URL.
 */
#include "VLAppleEventManager.h"

#include "Assert.h"

VLAppleEventManager& VLAppleEventManager::sharedManager()
{
    static VLAppleEventManager manager;
    return manager;
}

void VLAppleEventManager::addAppleEventURLHandler(std::shared_ptr<VLAppleEventURLHandler> handler)
{
    VL_PARAMETER_ASSERT(handler, "handler");
    // Null handlers are kept out because the loops over the list call each entry unchecked.
    if (handler)
        m_handlers.append(std::move(handler));
}

void VLAppleEventManager::removeAllAppleEventURLHandlers()
{
    m_handlers.clear();
}

std::optional<VLAppleEvent> VLAppleEventManager::eventFromURL(const QUrl& url) const
{
    for (const auto& handler : m_handlers) {
        // The first claimant's answer is final, even when it is none.
        if (handler->canHandleURL(url))
            return handler->eventFromURL(url);
    }
    return std::nullopt;
}
