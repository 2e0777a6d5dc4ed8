/*
 * Delivers named notifications to registered handlers on the thread that posts. Registering puts a
 * shared entry into a registry guarded by a mutex and returns a token; resetting or destroying the
 * token marks the entry inactive and takes it out. A post copies the matching entries under the
 * lock, releases it, then calls each handler that is still active. The center owns the registry
 * and tokens refer to it weakly, so either may go first.
 */
#include "NotificationCenter.h"

#include <QHash>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

struct ObserverToken::Entry {
    QString name;
    // Compared by address and not dereferenced here; null matches every sender.
    const void* sender;
    NotificationCenter::Handler handler;
    quint64 sequence;
    // Atomic because post reads it without holding the registry's mutex.
    std::atomic<bool> active{true};
};

// Observers are kept by name so that a post and an unregistration touch only the observers of that name, not every
// observer of the process; the sequence keeps delivery in registration order across named and every-name observers.
struct ObserverToken::Registry {
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::mutex mutex;
    QHash<QString, Entries> byName;
    Entries everyName;
    quint64 nextSequence = 0;

    // Creates the list of a name seen for the first time, so the caller must hold the mutex.
    Entries& entriesFor(const QString& name) { return name.isEmpty() ? everyName : byName[name]; }

    void remove(const std::shared_ptr<Entry>& entry)
    {
        // Cleared before waiting for the lock, so that a post already past its copying step skips
        // this entry from now on.
        entry->active.store(false);
        std::lock_guard locker(mutex);
        auto named = entry->name.isEmpty() ? byName.end() : byName.find(entry->name);
        if (!entry->name.isEmpty() && named == byName.end())
            return;
        Entries& entries = entry->name.isEmpty() ? everyName : named.value();
        // Entries are appended in sequence order, so the entry is found by bisection.
        auto found = std::lower_bound(entries.begin(), entries.end(), entry->sequence,
                                      [](const std::shared_ptr<Entry>& e, quint64 s) { return e->sequence < s; });
        if (found != entries.end() && *found == entry)
            entries.erase(found);
        // Dropping the empty list keeps the hash from growing with names that nobody observes any
        // more.
        if (!entry->name.isEmpty() && entries.empty())
            byName.erase(named);
    }
};

ObserverToken::ObserverToken(const std::shared_ptr<Registry>& registry, std::shared_ptr<Entry> entry)
    : m_registry(registry)
    , m_entry(std::move(entry))
{
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        // The token's own registration must end first: overwriting m_entry would leave the old
        // entry in the registry with no token to remove it.
        reset();
        m_registry = std::move(other.m_registry);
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
    if (m_entry) {
        // The locked pointer keeps the registry alive until the removal is done.
        if (auto registry = m_registry.lock())
            registry->remove(m_entry);
        else
            m_entry->active.store(false);
    }
    m_entry.reset();
    m_registry.reset();
}

NotificationCenter::NotificationCenter()
    : m_registry(std::make_shared<ObserverToken::Registry>())
{
}

NotificationCenter::~NotificationCenter() = default;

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
    std::lock_guard locker(m_registry->mutex);
    // Number and append share one lock, so each list stays in ascending sequence, which the
    // bisection in remove and the merge in post rely on.
    entry->sequence = m_registry->nextSequence++;
    m_registry->entriesFor(name).push_back(entry);
    return ObserverToken(m_registry, entry);
}

void NotificationCenter::post(const QString& name, const void* sender, const QVariantMap& userInfo)
{
    post(Notification{name, sender, userInfo});
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<ObserverToken::Entry>> matching;
    {
        std::lock_guard locker(m_registry->mutex);
        // Stands in for a name without observers, so that posting adds no list to the hash.
        static const ObserverToken::Registry::Entries none;
        auto named = m_registry->byName.constFind(notification.name);
        const auto& byName = named == m_registry->byName.cend() ? none : named.value();
        const auto& everyName = m_registry->everyName;
        matching.reserve(byName.size() + everyName.size());
        auto wanted = [&](const std::shared_ptr<ObserverToken::Entry>& entry) {
            return !entry->sender || entry->sender == notification.sender;
        };
        // Both lists are in registration order: merge them to keep that order.
        auto a = byName.begin();
        auto b = everyName.begin();
        while (a != byName.end() || b != everyName.end()) {
            // With named entries 0 and 3 and every-name entry 1, the merge takes 0, 1, 3.
            const bool takeNamed = b == everyName.end() || (a != byName.end() && (*a)->sequence < (*b)->sequence);
            const auto& entry = takeNamed ? *a++ : *b++;
            if (wanted(entry))
                matching.push_back(entry);
        }
    }
    // Handlers run without the lock so that they may add or remove observers themselves.
    for (const auto& entry : matching) {
        // Checked right before each call, since an earlier handler may have reset this observer's
        // token; the copied pointer keeps the entry itself alive. Observers added by a handler are
        // not in this copy and first hear a later post.
        if (entry->active.load())
            entry->handler(notification);
    }
}
