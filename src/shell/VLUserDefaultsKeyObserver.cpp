#include "VLUserDefaultsKeyObserver.h"

#include "Assert.h"
#include "MainQueue.h"
#include "UserDefaults.h"

std::unique_ptr<VLUserDefaultsKeyObserver> VLUserDefaultsKeyObserver::userDefaultsObserverWithDelegate(
    const std::weak_ptr<VLUserDefaultsKeyObserving>& observer)
{
    return std::make_unique<VLUserDefaultsKeyObserver>(observer);
}

VLUserDefaultsKeyObserver::VLUserDefaultsKeyObserver(std::weak_ptr<VLUserDefaultsKeyObserving> observer,
                                                     QStringList keys)
    : m_observer(std::move(observer))
    , m_keys(std::move(keys))
    , m_self(std::make_shared<VLUserDefaultsKeyObserver*>(this))
{
    VL_PARAMETER_ASSERT(!m_observer.expired(), "observer");
}

VLUserDefaultsKeyObserver::~VLUserDefaultsKeyObserver()
{
    stopObserving();
}

void VLUserDefaultsKeyObserver::startObserving()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_observing || m_keys.isEmpty())
        return;
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    for (const QString& key : m_keys) {
        m_observedKeys.insert(key);
        m_lastValues.insert(key, defaults.value(key));
    }
    // The handler runs on the changing thread, so it works on copies only.
    const QSet<QString> observedKeys = m_observedKeys;
    const std::weak_ptr<VLUserDefaultsKeyObserver*> self = m_self;
    m_token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(UserDefaultsDidChangeNotification), &defaults,
        [observedKeys, self](const Notification& notification) {
            const QString key =
                notification.userInfo.value(QString::fromLatin1(UserDefaultsChangedKeyKey)).toString();
            if (!observedKeys.contains(key))
                return;
            const QVariant newValue = UserDefaults::standardUserDefaults().value(key);
            auto deliver = [self, key, newValue] {
                if (const auto observer = self.lock())
                    (*observer)->keyDidChange(key, newValue);
            };
            if (MainQueue::isMainThread())
                deliver();
            else
                MainQueue::async(deliver);
        });
    m_observing = true;
}

void VLUserDefaultsKeyObserver::stopObserving()
{
    if (!m_observing)
        return;
    m_token.reset();
    m_observing = false;
    m_observedKeys.clear();
    m_lastValues.clear();
}

void VLUserDefaultsKeyObserver::keyDidChange(const QString& key, const QVariant& newValue)
{
    // A report queued before stopObserving arrives after it: dropped.
    if (!m_observing || !m_observedKeys.contains(key))
        return;
    const QVariant oldValue = m_lastValues.value(key);
    m_lastValues.insert(key, newValue);
    if (const auto observer = m_observer.lock())
        observer->userDefaultsDidChangeKey(key, {{QString::fromLatin1(VLKeyValueChangeNewKey), newValue},
                                                 {QString::fromLatin1(VLKeyValueChangeOldKey), oldValue}});
}
