#pragma once

#include "VLAppleEvent.h"

#include <QHash>
#include <QUrl>
#include <functional>
#include <optional>

// Receives the URLs of the application's schemes (from the command line or a second instance),
// turns them into events through the URL handlers and runs the handler registered for the event's
// action. Areas register their actions when they are set up. Main thread only.
class VLAppleEventController {
public:
    using ActionHandler = std::function<void(const VLAppleEvent& event)>;

    static VLAppleEventController& sharedController();

    // False when no handler made an event of the URL or no action handler is registered for it.
    bool handleURL(const QUrl& url);
    bool dispatchEvent(const VLAppleEvent& event);

    void setHandlerForEventAction(qint64 action, ActionHandler handler);
    void removeAllActionHandlers();

    // The URL of an event, made by the first URL handler that can make one for the action.
    std::optional<QUrl> eventURLForAction(qint64 action, const QStringList& arguments) const;

private:
    QHash<qint64, ActionHandler> m_actionHandlers;
};
