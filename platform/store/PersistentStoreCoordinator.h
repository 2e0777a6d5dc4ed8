#pragma once

#include "Error.h"
#include "FetchRequest.h"
#include "ModelDescription.h"

#include <QVariantMap>
#include <memory>
#include <optional>

class StoreSchema;
struct StoreEntity;
struct StoreRelationship;
struct StoreRow;
struct StoreValues;
struct StoreChanges;
struct StoreWrite;
class SavedRows;

// The one connection to a store file, shared by every context over it: opens and migrates the
// file, hands out primary keys, reads rows and writes a context's changes in one transaction.
// Usable from any thread; one mutex guards the connection.
class PersistentStoreCoordinator {
public:
    explicit PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model);
    ~PersistentStoreCoordinator();
    PersistentStoreCoordinator(const PersistentStoreCoordinator&) = delete;
    PersistentStoreCoordinator& operator=(const PersistentStoreCoordinator&) = delete;

    const ManagedObjectModel& managedObjectModel() const;
    const std::shared_ptr<const StoreSchema>& schema() const;

    // Opens (creating or migrating) the file; 134100 when it is not a store this model can use,
    // 134110 when adding the missing tables and columns failed.
    bool open(const QString& filePath, const QVariantMap& options, ErrorPtr* error);
    void close();
    // A start repeats most of its reads, so each read's statement is kept from its first use until
    // this is called, once the start is over: then the statements used only once go, and from then
    // on a read's statement is kept only from its second use.
    void letGoOfStatementsUsedOnce();
    // Hands back the pages of the file that the connection keeps in memory: a start reads many it
    // will not read again soon, and a later read takes them from the file system's cache.
    void letGoOfCachedPages();
    bool isOpen() const;
    QString filePath() const;
    QString storeIdentifier() const;

    // A permanent ID for a new record; its key is never handed out again, even if never saved.
    ObjectID newObjectID(const QString& entityName);
    ObjectID newObjectID(const StoreEntity& entity);

    // Reads take a row kept in `saved` rather than converting the stored one, while it is current.
    std::optional<QList<StoreRow>> fetchRows(const FetchRequest& request, bool applyLimits, ErrorPtr* error,
                                             const SavedRows* saved = nullptr);
    // The values of these keys (attributes, or to-one relationships as ObjectID) of the members of
    // the record's to-many relationship, in the order of their keys, without making a record of
    // any: for a list of many records that loads one only when it is acted on. Read a part at a time
    // with the connection free between parts, so that a long read away from the main thread holds
    // no one up. Nothing, with the error, for a relationship or key the entities lack.
    std::optional<QList<StoreValues>> fetchMemberValues(const ObjectID& owner, const QString& relationship,
                                                        const QStringList& keys, ErrorPtr* error);
    std::optional<qint64> countRows(const FetchRequest& request, ErrorPtr* error);
    // Nothing, and no error, when the record does not exist.
    std::optional<StoreRow> fetchRow(const ObjectID& id, ErrorPtr* error, const SavedRows* saved = nullptr);
    // The rows of a table with these primary keys, in no particular order.
    std::optional<QList<StoreRow>> fetchRows(const QString& tableName, const QList<qint64>& primaryKeys,
                                             ErrorPtr* error, const SavedRows* saved = nullptr);
    // The destination rows of a relationship for several source records in one read, each with the
    // primary key of its source, in the relationship's order per source. With rowsPerLock, a
    // relationship with a to-one inverse is read that many rows at a time, the connection free
    // between them, so that a long read away from the main thread holds no one up for long.
    std::optional<QList<std::pair<qint64, StoreRow>>>
    fetchDestinationRows(const QList<qint64>& sourceKeys, const StoreRelationship& relationship,
                         ErrorPtr* error, qsizetype rowsPerLock = 0, const SavedRows* saved = nullptr);
    // On success, *written tells which write of the store this was.
    bool save(const StoreChanges& changes, StoreWrite* written, ErrorPtr* error);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
