#pragma once

#include "Error.h"
#include "ModelDescription.h"

#include <QVariantMap>
#include <memory>
#include <mutex>

class ManagedObjectContext;
class PersistentStoreCoordinator;

inline constexpr char StoreErrorDomain[] = "StoreErrorDomain";
// The numbers are those the start-up's fail-over decision knows.
enum class StoreErrorCode {
    OpenFailed = 256,
    SaveFailed = 134030,
    ObjectNotFound = 133000,
    ValidationFailed = 1550,
    DeleteDenied = 1600,
    IncompatibleVersion = 134100,
    MigrationFailed = 134110,
    RebuildFailed = 134200,
};

// User info of ValidationFailed: the key that failed.
inline constexpr char StoreValidationKeyErrorKey[] = "NSValidationKeyErrorKey";

inline constexpr char KDCoreDataStoreContextMainContextName[] = "KDCoreDataStoreContextMainContext";
inline constexpr char KDCoreDataStoreContextBackgroundContextName[] =
    "KDCoreDataStoreContextBackgroundContext";
inline constexpr char SQLiteStoreType[] = "SQLite";
inline constexpr char MigratePersistentStoresAutomaticallyOption[] = "MigratePersistentStoresAutomatically";
inline constexpr char InferMappingModelAutomaticallyOption[] = "InferMappingModelAutomatically";

// Process-wide settings from which new stores take their name, file extension, options and model.
class KDCoreDataStoreDefaults {
public:
    static KDCoreDataStoreDefaults& sharedDefaults();

    void setDefaultStoreName(const QString& name);
    QString defaultStoreName() const;
    void setDefaultExtension(const QString& extension, const QString& storeType);
    QString defaultExtension(const QString& storeType) const;
    void setDefaultStoreOptions(const QVariantMap& options, const QString& storeType);
    QVariantMap defaultStoreOptions(const QString& storeType) const;
    void setDefaultModel(std::shared_ptr<const ManagedObjectModel> model);
    std::shared_ptr<const ManagedObjectModel> defaultModel() const;
    // Folder of the store files; the application data folder unless set (tests set their own).
    void setStoreDirectory(const QString& path);
    QString storeDirectory() const;

private:
    struct Settings;
    KDCoreDataStoreDefaults();
    std::unique_ptr<Settings> d;
};

// One SQLite store file with its coordinator and the contexts registered by name.
class KDCoreDataStore {
public:
    KDCoreDataStore(QString filePath, QString storeType, QVariantMap options,
                    std::shared_ptr<const ManagedObjectModel> model);
    virtual ~KDCoreDataStore();

    // A new, not yet opened store of type SQLite named and configured by the shared defaults.
    template <class T> static std::shared_ptr<T> defaultStoreWithSqliteStoreType()
    {
        const auto& defaults = KDCoreDataStoreDefaults::sharedDefaults();
        return std::make_shared<T>(defaultFilePath(SQLiteStoreType), QString::fromLatin1(SQLiteStoreType),
                                   defaults.defaultStoreOptions(SQLiteStoreType), defaults.defaultModel());
    }
    static QString defaultFilePath(const QString& storeType);

    // Opens the file, migrating an older schema when the options allow it.
    bool initialize(ErrorPtr* error);
    // Removes the store file and its sidecar files and opens a new, empty store in its place.
    bool rebuild(ErrorPtr* error);
    bool isOpen() const;
    const QString& filePath() const;
    std::shared_ptr<PersistentStoreCoordinator> persistentStoreCoordinator() const;

    void setManagedObjectContext(std::shared_ptr<ManagedObjectContext> context, const QString& name);
    std::shared_ptr<ManagedObjectContext> managedObjectContext(const QString& name) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

class KDCoreDataStoreManager {
public:
    static KDCoreDataStoreManager& sharedManager();
    void setDefaultStore(std::shared_ptr<KDCoreDataStore> store);
    std::shared_ptr<KDCoreDataStore> defaultStore() const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<KDCoreDataStore> m_defaultStore;
};
