/*
 * Manages one SQLite store file: where it lies, which process may use it, and how it is opened or
 * replaced. initialize() and rebuild() both go through Private::lockFile() and Private::open(),
 * which take the process lock before the coordinator opens the database. The coordinator is handed
 * out only while it is open. Contexts are a separate registry by name with its own mutex, which
 * doesn't cover opening or rebuilding.
 */
#include "KDCoreDataStore.h"

#include "FileLock.h"
#include "ManagedObjectContext.h"
#include "PersistentStoreCoordinator.h"
#include "StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {
// SQLite's companions of a database file in WAL mode, and of a rollback journal.
const QStringList SidecarSuffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
} // namespace

// Members are destroyed in reverse order, so the store lets go of its contexts and then its
// coordinator before the file lock. Moving fileLock below them would give up the lock while they
// are still held.
struct KDCoreDataStore::Private {
    QString filePath;
    QString storeType;
    QVariantMap options;
    std::shared_ptr<const ManagedObjectModel> model;
    // Held from the first open or rebuild until the store goes: primary keys come from this
    // process's memory, so a second process writing the file would collide with them.
    std::unique_ptr<FileLock> fileLock;
    std::shared_ptr<PersistentStoreCoordinator> coordinator;
    mutable std::mutex contextsMutex;
    QHash<QString, std::shared_ptr<ManagedObjectContext>> contexts;

    bool lockFile(ErrorPtr* error);
    bool open(ErrorPtr* error);
};

KDCoreDataStore::KDCoreDataStore(QString filePath, QString storeType, QVariantMap options,
                                 std::shared_ptr<const ManagedObjectModel> model)
    : d(std::make_unique<Private>())
{
    d->filePath = std::move(filePath);
    d->storeType = std::move(storeType);
    d->options = std::move(options);
    d->model = std::move(model);
}

KDCoreDataStore::~KDCoreDataStore() = default;

// The dot is added only with an extension: the name Data gives Data.db with db, and plain Data
// with none.
QString KDCoreDataStore::defaultFilePath(const QString& storeType)
{
    const auto& defaults = KDCoreDataStoreDefaults::sharedDefaults();
    const QString extension = defaults.defaultExtension(storeType);
    QString name = defaults.defaultStoreName();
    if (!extension.isEmpty())
        name += QLatin1Char('.') + extension;
    return QDir(defaults.storeDirectory()).filePath(name);
}

// Runs twice during a rebuild, so the FileLock is made once and kept. The folder comes first
// because the lock file lies beside the store file, whose folder may not exist yet.
bool KDCoreDataStore::Private::lockFile(ErrorPtr* error)
{
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        setError(error, storeError(StoreErrorCode::OpenFailed,
                                   QStringLiteral("The folder of the data store cannot be made."), filePath));
        return false;
    }
    if (!fileLock)
        fileLock = std::make_unique<FileLock>(filePath + QStringLiteral(".lock"));
    switch (fileLock->tryLock()) {
    case FileLock::Result::Locked:
        return true;
    case FileLock::Result::HeldElsewhere:
        setError(error,
                 storeError(StoreErrorCode::OpenFailed,
                            QStringLiteral("The data store is in use by another Velto process."), filePath));
        return false;
    case FileLock::Result::Failed:
        break;
    }
    setError(error,
             storeError(StoreErrorCode::OpenFailed,
                        QStringLiteral("The data store cannot be locked: %1").arg(fileLock->errorString()),
                        fileLock->path()));
    return false;
}

bool KDCoreDataStore::Private::open(ErrorPtr* error)
{
    // The model and type checks come before the lock, so initialize() failing on either makes
    // neither folder nor lock file.
    if (!model) {
        setError(error, storeError(StoreErrorCode::OpenFailed, QStringLiteral("The data store has no model."),
                                   filePath));
        return false;
    }
    if (storeType != QLatin1String(SQLiteStoreType)) {
        setError(error,
                 storeError(StoreErrorCode::OpenFailed,
                            QStringLiteral("Unknown kind of data store: %1").arg(storeType), filePath));
        return false;
    }
    if (!lockFile(error))
        return false;
    // One coordinator serves every open of this store, so pointers handed out before a rebuild
    // still refer to the one reopened by it.
    if (!coordinator)
        coordinator = std::make_shared<PersistentStoreCoordinator>(model);
    return coordinator->open(filePath, options, error);
}

bool KDCoreDataStore::initialize(ErrorPtr* error)
{
    return d->open(error);
}

bool KDCoreDataStore::rebuild(ErrorPtr* error)
{
    // The file of another process's store is never removed.
    if (!d->lockFile(error))
        return false;
    // Closed first, so that the coordinator no longer uses the files about to be removed.
    if (d->coordinator)
        d->coordinator->close();
    QStringList paths{d->filePath};
    // A log or journal left behind belongs to the old database and could be applied to the new
    // one. The .lock file isn't in the list, so it stays in place throughout.
    for (const QString& suffix : SidecarSuffixes)
        paths.append(d->filePath + suffix);
    for (const QString& path : std::as_const(paths)) {
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            setError(error, storeError(StoreErrorCode::RebuildFailed,
                                       QStringLiteral("The old data store cannot be removed."), path));
            return false;
        }
    }
    // Callers get RebuildFailed as the code, with the error of the failed open passed along.
    ErrorPtr openError;
    if (!d->open(&openError)) {
        setError(error,
                 storeError(StoreErrorCode::RebuildFailed,
                            QStringLiteral("The new data store cannot be opened."), d->filePath, openError));
        return false;
    }
    return true;
}

bool KDCoreDataStore::isOpen() const
{
    return d->coordinator && d->coordinator->isOpen();
}

const QString& KDCoreDataStore::filePath() const
{
    return d->filePath;
}

// A coordinator can exist while closed, after a failed open for instance, so a non-null pointer
// alone isn't enough.
std::shared_ptr<PersistentStoreCoordinator> KDCoreDataStore::persistentStoreCoordinator() const
{
    return isOpen() ? d->coordinator : nullptr;
}

// A null context removes the name, and managedObjectContext() then returns null, as for a name
// never set.
void KDCoreDataStore::setManagedObjectContext(std::shared_ptr<ManagedObjectContext> context,
                                              const QString& name)
{
    std::lock_guard lock(d->contextsMutex);
    if (context)
        d->contexts.insert(name, std::move(context));
    else
        d->contexts.remove(name);
}

std::shared_ptr<ManagedObjectContext> KDCoreDataStore::managedObjectContext(const QString& name) const
{
    std::lock_guard lock(d->contextsMutex);
    return d->contexts.value(name);
}
