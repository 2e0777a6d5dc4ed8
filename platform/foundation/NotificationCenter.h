#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

struct Notification {
    QString name;
    const void* sender = nullptr;
    QVariantMap userInfo;
};

class NotificationCenter;

// Keeps one registration alive; destroying or resetting it unregisters the observer.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&&) noexcept = default;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken();

    void reset();
    bool isActive() const { return static_cast<bool>(m_entry); }

private:
    friend class NotificationCenter;
    struct Entry;
    struct Registry;
    ObserverToken(const std::shared_ptr<Registry>& registry, std::shared_ptr<Entry> entry);
    // Weak, so that a token outliving its centre (static objects at exit, a test's local centre) unregisters nowhere.
    std::weak_ptr<Registry> m_registry;
    std::shared_ptr<Entry> m_entry;
};

// String-named notifications, delivered synchronously on the posting thread.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification; a null sender observes every sender.
    [[nodiscard]] ObserverToken addObserver(const QString& name, const void* sender, Handler handler);
    void post(const QString& name, const void* sender = nullptr, const QVariantMap& userInfo = {});
    void post(const Notification& notification);

private:
    std::shared_ptr<ObserverToken::Registry> m_registry;
};
