#include "UserDefaults.h"

#include "NotificationCenter.h"

#include <QSettings>
#include <QStandardPaths>

struct UserDefaults::Private {
    mutable std::mutex mutex;
    std::unique_ptr<QSettings> settings;
    QVariantMap registered;

    QVariant value(const QString& key) const
    {
        const QVariant stored = settings->value(key);
        return stored.isValid() ? stored : registered.value(key);
    }
};

namespace {

QString defaultStoragePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velto/Velto.conf");
}

// Values read back from the INI file are strings, so a value counts as unchanged when its text is.
bool isSameValue(const QVariant& a, const QVariant& b)
{
    if (a == b)
        return true;
    if (!a.isValid() || !b.isValid())
        return false;
    const QMetaType stringList = QMetaType::fromType<QStringList>();
    const QMetaType list = QMetaType::fromType<QVariantList>();
    if (a.metaType() == stringList || a.metaType() == list || b.metaType() == stringList ||
        b.metaType() == list)
        return a.toStringList() == b.toStringList();
    return a.canConvert<QString>() && b.canConvert<QString>() && a.toString() == b.toString();
}

void postChange(const UserDefaults* defaults, const QString& key)
{
    NotificationCenter::defaultCenter().post(UserDefaultsDidChangeNotification, defaults,
                                             {{QString::fromLatin1(UserDefaultsChangedKeyKey), key}});
}

} // namespace

UserDefaults::UserDefaults()
    : d(std::make_unique<Private>())
{
    d->settings = std::make_unique<QSettings>(defaultStoragePath(), QSettings::IniFormat);
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::resetStorage(const QString& filePath)
{
    std::lock_guard lock(d->mutex);
    d->settings->sync();
    d->settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    d->registered.clear();
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    std::lock_guard lock(d->mutex);
    d->registered.insert(defaults);
}

QVariant UserDefaults::value(const QString& key) const
{
    std::lock_guard lock(d->mutex);
    return d->value(key);
}

bool UserDefaults::contains(const QString& key) const
{
    std::lock_guard lock(d->mutex);
    return d->settings->contains(key);
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant found = value(key);
    if (found.metaType() == QMetaType::fromType<QString>()) {
        const QString text = found.toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("yes") || text.toLongLong() != 0;
    }
    return found.toBool();
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    const QVariant found = value(key);
    if (found.metaType() == QMetaType::fromType<QString>()) {
        // Written as text, a real number counts by its whole part.
        bool ok = false;
        const qint64 integer = found.toString().toLongLong(&ok);
        return ok ? integer : static_cast<qint64>(found.toString().toDouble());
    }
    if (found.metaType() == QMetaType::fromType<double>())
        return static_cast<qint64>(found.toDouble());
    return found.toLongLong();
}

double UserDefaults::doubleForKey(const QString& key) const
{
    return value(key).toDouble();
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant found = value(key);
    return found.canConvert<QString>() ? found.toString() : QString();
}

QStringList UserDefaults::stringListForKey(const QString& key) const
{
    const QVariant found = value(key);
    // The INI format stores a one-element list as a plain string.
    if (found.metaType() == QMetaType::fromType<QString>())
        return {found.toString()};
    return found.toStringList();
}

void UserDefaults::setValue(const QString& key, const QVariant& value)
{
    if (!value.isValid()) {
        removeObject(key);
        return;
    }
    bool changed = false;
    {
        std::lock_guard lock(d->mutex);
        changed = !isSameValue(d->value(key), value);
        // Setting what is stored already would rewrite the file (and sync it to disk) for nothing.
        const QVariant stored = d->settings->value(key);
        if (!stored.isValid() || !isSameValue(stored, value))
            d->settings->setValue(key, value);
    }
    if (changed)
        postChange(this, key);
}

void UserDefaults::removeObject(const QString& key)
{
    bool changed = false;
    {
        std::lock_guard lock(d->mutex);
        if (!d->settings->contains(key))
            return;
        const QVariant before = d->value(key);
        d->settings->remove(key);
        changed = !isSameValue(before, d->value(key));
    }
    if (changed)
        postChange(this, key);
}

void UserDefaults::synchronize()
{
    std::lock_guard lock(d->mutex);
    d->settings->sync();
}
