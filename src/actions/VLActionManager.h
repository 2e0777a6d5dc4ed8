#pragma once

#include "VLAction.h"

#include <QHash>
#include <QList>
#include <memory>

// Keeps every action it starts alive until the action has ended and the caller's handler has run.
// Main thread only.
class VLActionManager {
public:
    static VLActionManager& sharedManager();
    // A manager of its own, for a controller whose actions are kept apart from the shared ones.
    VLActionManager() = default;

    // The handler (optional) receives the action's error on the main queue, while the action is
    // still registered; the action is dropped right after.
    void performAction(const std::shared_ptr<VLAction>& action,
                       VLAction::CompletionHandler completionHandler = {});
    std::shared_ptr<VLAction> actionForIdentifier(const QString& identifier) const;
    void actionDidFinish(const std::shared_ptr<VLAction>& action);
    // At the end of the run, once the queues are ended: actions whose operations were cancelled
    // never finish, and must not keep their records past the store.
    void removeAllActions();

private:
    QHash<QString, std::weak_ptr<VLAction>> m_identifierToActionMap;
    QList<std::shared_ptr<VLAction>> m_actions;
    const std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
