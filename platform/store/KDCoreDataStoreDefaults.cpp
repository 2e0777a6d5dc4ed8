/*
 * Keeps one process-wide group of store settings behind a single mutex: store name, file extension
 * and options per store type, object model and store directory. Each setter and getter holds the
 * lock for its own access only and getters return by value, so a single read is consistent, while
 * two reads in a row may straddle another thread's change. Callers that need several settings to
 * match have to arrange that themselves.
 */
#include "KDCoreDataStore.h"

#include "KDEnvironment.h"

#include <QHash>

struct KDCoreDataStoreDefaults::Settings {
    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex;
    QString storeName = QStringLiteral("Velto");
    QHash<QString, QString> extensions{{QString::fromLatin1(SQLiteStoreType), QStringLiteral("sqlite3")}};
    QHash<QString, QVariantMap> options;
    std::shared_ptr<const ManagedObjectModel> model;
    QString storeDirectory;
};

KDCoreDataStoreDefaults& KDCoreDataStoreDefaults::sharedDefaults()
{
    static KDCoreDataStoreDefaults defaults;
    return defaults;
}

KDCoreDataStoreDefaults::KDCoreDataStoreDefaults()
    : d(std::make_unique<Settings>())
{
}

void KDCoreDataStoreDefaults::setDefaultStoreName(const QString& name)
{
    std::lock_guard lock(d->mutex);
    d->storeName = name;
}

QString KDCoreDataStoreDefaults::defaultStoreName() const
{
    std::lock_guard lock(d->mutex);
    return d->storeName;
}

void KDCoreDataStoreDefaults::setDefaultExtension(const QString& extension, const QString& storeType)
{
    std::lock_guard lock(d->mutex);
    // The store type is the key although it comes second in the call; a second insert for one type
    // replaces the first.
    d->extensions.insert(storeType, extension);
}

QString KDCoreDataStoreDefaults::defaultExtension(const QString& storeType) const
{
    std::lock_guard lock(d->mutex);
    // A type without an entry gives a null string.
    return d->extensions.value(storeType);
}

void KDCoreDataStoreDefaults::setDefaultStoreOptions(const QVariantMap& options, const QString& storeType)
{
    std::lock_guard lock(d->mutex);
    d->options.insert(storeType, options);
}

QVariantMap KDCoreDataStoreDefaults::defaultStoreOptions(const QString& storeType) const
{
    std::lock_guard lock(d->mutex);
    return d->options.value(storeType);
}

void KDCoreDataStoreDefaults::setDefaultModel(std::shared_ptr<const ManagedObjectModel> model)
{
    std::lock_guard lock(d->mutex);
    d->model = std::move(model);
}

std::shared_ptr<const ManagedObjectModel> KDCoreDataStoreDefaults::defaultModel() const
{
    std::lock_guard lock(d->mutex);
    return d->model;
}

void KDCoreDataStoreDefaults::setStoreDirectory(const QString& path)
{
    std::lock_guard lock(d->mutex);
    d->storeDirectory = path;
}

QString KDCoreDataStoreDefaults::storeDirectory() const
{
    {
        std::lock_guard lock(d->mutex);
        if (!d->storeDirectory.isEmpty())
            return d->storeDirectory;
    }
    // Reached with the lock released, so the directory look-up never runs under it; an empty path
    // counts as unset.
    return KDApplicationDataDirectory();
}
