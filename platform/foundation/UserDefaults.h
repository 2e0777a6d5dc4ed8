#pragma once

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>

// Posted on the changing thread after a value changed; user info: UserDefaultsChangedKeyKey.
inline constexpr char UserDefaultsDidChangeNotification[] = "UserDefaultsDidChangeNotification";
inline constexpr char UserDefaultsChangedKeyKey[] = "key";
// Posted on the main thread the first time the file cannot be written: what is set stays in use
// until the end of the run. User info: UserDefaultsFilePathKey.
inline constexpr char UserDefaultsWriteDidFailNotification[] = "UserDefaultsWriteDidFailNotification";
inline constexpr char UserDefaultsFilePathKey[] = "filePath";

// The user's settings: registered defaults under stored values, kept in an INI file in the XDG
// config folder ("Velto/Velto.conf"). Usable from any thread. A change is written to the file at
// once on a thread of the defaults' own, so that no caller waits for the disk.
class UserDefaults {
public:
    ~UserDefaults();
    static UserDefaults& standardUserDefaults();
    // Points the shared instance at another file (tests) and forgets registered defaults.
    void resetStorage(const QString& filePath);

    void registerDefaults(const QVariantMap& defaults);
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const; // stored, not only registered
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    QStringList stringListForKey(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void removeObject(const QString& key);
    // Waits until every change made so far is on disk: for the end of the application, and for
    // work off the main thread that must not go on before.
    void synchronize();
    // Returns at once; the completion runs on the main queue once every change made so far is on
    // disk: for the main thread, which must not wait for the disk.
    void synchronize(std::function<void()> completion);

private:
    UserDefaults();
    struct Private;
    std::unique_ptr<Private> d;
};
