#include "UserDefaults.h"

#include "MainQueue.h"
#include "NotificationCenter.h"

#include <QSettings>
#include <QStandardPaths>
#include <QThreadPool>

struct UserDefaults::Private {
    mutable std::mutex mutex; // guards the values below; never held while the file is written
    // What the file holds once the pending changes are written; reads are answered from here.
    QVariantMap stored;
    QVariantMap registered;
    // In the order made; an invalid value removes its key.
    QList<std::pair<QString, QVariant>> pendingChanges;
    bool isWriteScheduled = false;

    // One write at a time, each taking every change made before it, so that they land in order.
    std::mutex fileMutex;
    std::unique_ptr<QSettings> file;
    bool hasReportedWriteFailure = false; // guarded by fileMutex
    const UserDefaults* owner = nullptr;
    // Declared last: gone first, once the writes it was given have ended.
    QThreadPool writer;

    QVariant value(const QString& key) const
    {
        const auto found = stored.constFind(key);
        return found != stored.cend() ? *found : registered.value(key);
    }

    // With `fileMutex` held.
    void open(const QString& path)
    {
        file = std::make_unique<QSettings>(path, QSettings::IniFormat);
        // QSettings writes its changes from its thread's event loop, and each write syncs the file
        // to disk: on the main thread that stalls the user. Its changes are written by
        // writePendingChanges instead, on the writer thread.
        file->moveToThread(nullptr);
    }

    // With both mutexes held.
    void load(const QString& path)
    {
        open(path);
        hasReportedWriteFailure = false;
        stored.clear();
        for (const QString& key : file->allKeys())
            stored.insert(key, file->value(key));
    }

    // With `mutex` held.
    void addChange(const QString& key, const QVariant& value)
    {
        pendingChanges.append({key, value});
        if (std::exchange(isWriteScheduled, true))
            return;
        writer.start([this] { writePendingChanges(); });
    }

    // QSettings writes a temporary file and renames it over the old one: a write cut short leaves
    // the file as it was.
    void writePendingChanges()
    {
        std::lock_guard fileLock(fileMutex);
        QList<std::pair<QString, QVariant>> changes;
        {
            std::lock_guard lock(mutex);
            changes.swap(pendingChanges);
            isWriteScheduled = false;
        }
        if (changes.isEmpty())
            return;
        for (const auto& [key, value] : changes) {
            if (value.isValid())
                file->setValue(key, value);
            else
                file->remove(key);
        }
        file->sync();
        // A line of the file that is no setting (a hand edit) reads as a format error, though the
        // write went through and left the file clean. QSettings keeps its first status, so the file
        // is opened anew to hear of a later write that fails.
        const QSettings::Status status = file->status();
        if (status == QSettings::FormatError)
            open(file->fileName());
        // The user is told once.
        if (status == QSettings::AccessError && !std::exchange(hasReportedWriteFailure, true)) {
            MainQueue::async([owner = owner, path = file->fileName()] {
                NotificationCenter::defaultCenter().post(
                    UserDefaultsWriteDidFailNotification, owner,
                    {{QString::fromLatin1(UserDefaultsFilePathKey), path}});
            });
        }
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
    d->owner = this;
    d->writer.setMaxThreadCount(1);
    d->writer.setObjectName(QStringLiteral("UserDefaults"));
    d->load(defaultStoragePath());
}

UserDefaults::~UserDefaults() = default;

UserDefaults& UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::resetStorage(const QString& filePath)
{
    d->writePendingChanges();
    std::scoped_lock locks(d->fileMutex, d->mutex);
    d->load(filePath);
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
    return d->stored.contains(key);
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
        // The file keeps a flag as text: read back as a number, it counts as 1 or 0, as it did
        // before it was written.
        const QString text = found.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("yes"))
            return 1;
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
        const auto stored = d->stored.constFind(key);
        if (stored == d->stored.cend() || !isSameValue(*stored, value)) {
            d->stored.insert(key, value);
            d->addChange(key, value);
        }
    }
    if (changed)
        postChange(this, key);
}

void UserDefaults::removeObject(const QString& key)
{
    bool changed = false;
    {
        std::lock_guard lock(d->mutex);
        if (!d->stored.contains(key))
            return;
        const QVariant before = d->value(key);
        d->stored.remove(key);
        d->addChange(key, QVariant());
        changed = !isSameValue(before, d->value(key));
    }
    if (changed)
        postChange(this, key);
}

void UserDefaults::synchronize()
{
    d->writePendingChanges();
}

void UserDefaults::synchronize(std::function<void()> completion)
{
    // The writer runs one task at a time in the order given: this one writes what earlier changes
    // left pending, or finds it written by their own tasks.
    d->writer.start([this, completion = std::move(completion)]() mutable {
        d->writePendingChanges();
        MainQueue::async(std::move(completion));
    });
}
