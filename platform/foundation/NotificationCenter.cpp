#include "NotificationCenter.h"

#include <algorithm>
#include <atomic>

struct ObserverToken::Entry {
    QString name;
    const void* sender;
    NotificationCenter::Handler handler;
    std::atomic<bool> active{true};
};

ObserverToken::ObserverToken(NotificationCenter* center, std::shared_ptr<Entry> entry)
    : m_center(center)
    , m_entry(std::move(entry))
{
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        reset();
        m_center = other.m_center;
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

ObserverToken::~ObserverToken()
{
    reset();
}

void ObserverToken::reset()
{
    if (m_entry && m_center)
        m_center->remove(m_entry);
    m_entry.reset();
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

ObserverToken NotificationCenter::addObserver(const QString& name, const void* sender, Handler handler)
{
    auto entry = std::make_shared<ObserverToken::Entry>();
    entry->name = name;
    entry->sender = sender;
    entry->handler = std::move(handler);
    std::lock_guard locker(m_mutex);
    m_entries.push_back(entry);
    return ObserverToken(this, entry);
}

void NotificationCenter::post(const QString& name, const void* sender, const QVariantMap& userInfo)
{
    post(Notification{name, sender, userInfo});
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<ObserverToken::Entry>> matching;
    {
        std::lock_guard locker(m_mutex);
        for (const auto& entry : m_entries) {
            if ((entry->name.isEmpty() || entry->name == notification.name) &&
                (!entry->sender || entry->sender == notification.sender))
                matching.push_back(entry);
        }
    }
    // Handlers run without the lock so that they may add or remove observers themselves.
    for (const auto& entry : matching) {
        if (entry->active.load())
            entry->handler(notification);
    }
}

void NotificationCenter::remove(const std::shared_ptr<ObserverToken::Entry>& entry)
{
    entry->active.store(false);
    std::lock_guard locker(m_mutex);
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
}
