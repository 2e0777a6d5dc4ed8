#include "KDResponder.h"

bool KDResponder::performAction(const QString& action, QObject* sender)
{
    const auto handler = m_actions.constFind(action);
    if (handler == m_actions.constEnd())
        return false;
    // A copy: the handler may register actions again while it runs.
    const ActionHandler run = *handler;
    run(sender);
    return true;
}

bool KDResponder::validateUserInterfaceItem(QAction*)
{
    return true;
}

void KDResponder::registerAction(const QString& action, ActionHandler handler)
{
    m_actions.insert(action, std::move(handler));
}
