#include "KDObserver.h"

KDObserver::~KDObserver()
{
    stopObserving();
}

void KDObserver::startObserving()
{
    if (m_observing.exchange(true))
        return;
    registerObservers();
}

void KDObserver::stopObserving()
{
    m_observing = false;
    // Destroying the tokens unregisters them; a later start registers afresh.
    std::vector<ObserverToken> tokens;
    tokens.swap(m_tokens);
}

void KDObserver::registerNotificationWithName(const QString& name, Action action)
{
    m_tokens.push_back(notificationCenter().addObserver(
        name, notificationObject(), [this, action = std::move(action)](const Notification& notification) {
            if (m_observing)
                action(notification);
        }));
}
