/*
 * Reads records from SQLite into StoreRow lists for fetches, counts, single records and the
 * members of to-many relationships. Each public method gets a kept prepared statement under the
 * coordinator's mutex, binds it and lets the private readers turn its rows into IDs and values.
 * Rows that SavedRows still holds are shared from there, and fetchDestinationRows can then read
 * keys alone and fetch just the missing values. A failed read sets the error and returns nullopt.
 */
#include "PersistentStoreCoordinatorPrivate.h"

#include "Assert.h"
#include "FetchQuery.h"
#include "KDCoreDataStore.h"
#include "MembersQuery.h"
#include "SavedRows.h"
#include "StoreError.h"

#include <sqlite3.h>

namespace {

// Key lists are bound in chunks of these sizes, padded with a key no record has, so that a few
// prepared statements serve batches of every size.
constexpr qsizetype LargestKeyChunk = 512;

// The size doubles from 1 until it covers the remaining keys or reaches the largest chunk, so
// there are ten sizes in all. 700 keys are read as a chunk of 512 and one of 256, the second
// holding 188 keys and 68 zeros.
qsizetype keyChunkSize(qsizetype remaining)
{
    qsizetype size = 1;
    while (size < remaining && size < LargestKeyChunk)
        size *= 2;
    return size;
}

// Gives exactly `size` values even where the keys run out, since each placeholder of the statement
// needs its own.
QVariantList keyChunk(const QList<qint64>& keys, qsizetype start, qsizetype size)
{
    QVariantList values;
    values.reserve(size);
    for (qsizetype i = start; i < start + size; ++i)
        values.append(i < keys.size() ? keys[i] : qint64(0));
    return values;
}

// The entity of each row a read steps through (its kind in column 1). Rows of one entity come in
// runs: its name is looked up once per run, and every ID shares the schema's text of it rather than
// a copy of its own. Rows of an entity the model no longer has, or of another table, have none and
// are left alone.
class RowEntities {
public:
    RowEntities(const StoreSchema& schema, const StoreTable& table) : m_schema(schema), m_table(table) {}

    // The kind is compared as UTF-8 with the last entity's name, so no QString is made within a
    // run. Null tells the caller to skip the row.
    const StoreEntity* of(const SqliteStatement& statement)
    {
        const QUtf8StringView kind = statement.utf8(1);
        if (!m_entity || kind != QUtf8StringView(m_entity->utf8Name)) {
            m_entity = m_schema.entity(kind.toString());
            m_isOfTable = m_entity && m_entity->table == m_table.name;
        }
        return m_isOfTable ? m_entity : nullptr;
    }

private:
    // Both are held by reference and must outlive the read.
    const StoreSchema& m_schema;
    const StoreTable& m_table;
    const StoreEntity* m_entity = nullptr;
    // Worked out with the entity, once per run, and valid for as long as m_entity stays.
    bool m_isOfTable = false;
};

} // namespace

// Appends to `rows`, and with `owners` given adds the owner's key at the same step, so that the
// two lists stay parallel. The statement must be bound already and select the table's columns in
// their order, followed by the owner's key if owners are wanted. The callers hold the mutex, under
// which tableWrites is read.
void PersistentStoreCoordinator::Private::readRows(SqliteStatement& statement, const StoreTable& table,
                                                   QList<StoreRow>* rows, QList<qint64>* owners,
                                                   const SavedRows* saved) const
{
    // Columns count from 0: after a table's 7 columns, 0 to 6, the owner's key is column 7.
    const int ownerColumn = int(table.columns.size());
    // Rows a save just wrote are in memory already: they are shared, not converted again.
    const QHash<ObjectID, RecordValues>* known =
        saved ? saved->rows(table.name, tableWrites.value(table.name)) : nullptr;
    RowEntities entities(*schema, table);
    while (statement.step() == SQLITE_ROW) {
        const StoreEntity* entity = entities.of(statement);
        if (!entity)
            continue;
        StoreRow row;
        row.id = ObjectID(storeIdentifier, entity->name, statement.integer(0));
        if (known) {
            if (const auto found = known->constFind(row.id); found != known->cend()) {
                row.values = *found;
                rows->append(std::move(row));
                if (owners)
                    owners->append(statement.integer(ownerColumn));
                continue;
            }
        }
        // Values follow the entity's own column list, not the table's. Each column must append
        // exactly one value, a null one too, because fetchMemberValues later picks values by
        // position.
        const QList<ValueColumn>& columns = *valueColumns.constFind(entity);
        row.values.reserve(columns.size());
        for (const ValueColumn& column : columns) {
            if (!column.toOne) {
                row.values.append(statement.value(column.column, column.type));
            } else if (statement.isNull(column.column)) {
                row.values.append(QVariant());
            } else {
                row.values.append(
                    QVariant::fromValue(ObjectID(storeIdentifier, destinationEntity(statement, column),
                                                 statement.integer(column.column))));
            }
        }
        rows->append(std::move(row));
        if (owners)
            owners->append(statement.integer(ownerColumn));
    }
    // The statement is kept for later reads, and SQLite refuses new bindings until a stepped
    // statement is reset.
    statement.reset();
}

// Reads the result of keysSql: key, kind and owner's key. Values come from `known`; a row not
// found there is still appended, without values, and its index goes into `missing` for the caller
// to fill. False means that too few rows were known: the lists are cut back to their length at the
// start, and the caller reads whole rows instead. `missing` is cleared entirely, so it must come
// in empty.
bool PersistentStoreCoordinator::Private::readKnownRows(SqliteStatement& statement, const StoreTable& table,
                                                        const QHash<ObjectID, RecordValues>& known,
                                                        QList<StoreRow>* rows, QList<qint64>* owners,
                                                        QList<qsizetype>* missing) const
{
    constexpr qsizetype ProbedRows = 16;
    const qsizetype firstRow = rows->size();
    qsizetype unknown = 0;
    RowEntities entities(*schema, table);
    while (statement.step() == SQLITE_ROW) {
        const StoreEntity* entity = entities.of(statement);
        if (!entity)
            continue;
        StoreRow row;
        row.id = ObjectID(storeIdentifier, entity->name, statement.integer(0));
        if (const auto found = known.constFind(row.id); found != known.cend()) {
            row.values = *found;
        } else {
            // The index is taken before the append, so it is the place this row is about to get.
            missing->append(rows->size());
            ++unknown;
        }
        rows->append(std::move(row));
        owners->append(statement.integer(2));
        // The test is made once, at the 16th row: 9 unknown rows give up, since 18 > 16, while 8
        // go on. Shorter results are never given up, however many of their rows are unknown.
        const qsizetype read = rows->size() - firstRow;
        if (read == ProbedRows && unknown * 2 > read) {
            statement.reset();
            rows->resize(firstRow);
            owners->resize(firstRow);
            missing->clear();
            return false;
        }
    }
    statement.reset();
    return true;
}

// Rows come in whatever order SQLite finds them, not in the order of the keys, and a key without a
// record gives no row. `message` is left as it is when the database is not open, so the caller
// sets that text beforehand. On failure, rows of earlier chunks may already be in the list.
bool PersistentStoreCoordinator::Private::readRowsWithKeys(const StoreTable& table,
                                                           const QList<qint64>& primaryKeys,
                                                           QList<StoreRow>* rows, const SavedRows* saved,
                                                           QString* message)
{
    for (qsizetype start = 0; start < primaryKeys.size();) {
        const qsizetype size = keyChunkSize(primaryKeys.size() - start);
        const std::shared_ptr<SqliteStatement> prepared =
            db ? statementKeptOnRepeat(QStringLiteral("SELECT %1 FROM %2 AS t WHERE t.\"Z_PK\" IN (%3)")
                                           .arg(table.selectColumns, StoreSchema::quoted(table.name),
                                                StoreSchema::placeholders(size)),
                                       message)
               : nullptr;
        if (!prepared)
            return false;
        prepared->bind(keyChunk(primaryKeys, start, size));
        readRows(*prepared, table, rows, nullptr, saved);
        start += size;
    }
    return true;
}

// Without a column for the destination's kind the declared entity is the answer. Otherwise the
// stored kind is matched against the destination's kinds to return the schema's own text: ObjectID
// finds recently met kinds by the address of their text, which a fresh string would miss. A kind
// not among them is returned as a new string.
QString PersistentStoreCoordinator::Private::destinationEntity(const SqliteStatement& statement,
                                                               const ValueColumn& column) const
{
    const QString& declared = column.toOne->description.destinationEntity;
    if (column.entityColumn < 0)
        return declared;
    // One of the destination's few kinds, whose text the IDs then share.
    const QUtf8StringView kind = statement.utf8(column.entityColumn);
    const StoreEntity* destination = schema->entity(declared);
    for (const QString& name : destination ? destination->kinds : QStringList())
        if (QAnyStringView::equal(name, kind))
            return name;
    return kind.toString();
}

std::optional<QList<StoreRow>> PersistentStoreCoordinator::fetchRows(const FetchRequest& request,
                                                                     bool applyLimits, ErrorPtr* error,
                                                                     const SavedRows* saved)
{
    const FetchQuery query(*d->schema, request);
    if (!query.isValid()) {
        VL_ASSERT(false, query.errorText());
        setError(error, storeError(StoreErrorCode::OpenFailed, query.errorText()));
        return std::nullopt;
    }
    std::lock_guard lock(d->mutex);
    // Stays the reported text if there is no database to prepare a statement with.
    QString message = QStringLiteral("The data store is not open.");
    const std::shared_ptr<SqliteStatement> statement =
        d->db ? d->statementKeptOnRepeat(query.selectSql(applyLimits), &message) : nullptr;
    if (!statement) {
        setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
        return std::nullopt;
    }
    statement->bind(query.bindings(applyLimits));
    QList<StoreRow> rows;
    d->readRows(*statement, query.table(), &rows, nullptr, saved);
    return rows;
}

// Returns only the values for `keys`, in that order, for each member of one owner. An unknown
// relationship, a to-one or a key the destination lacks is refused before anything is read.
std::optional<QList<StoreValues>> PersistentStoreCoordinator::fetchMemberValues(const ObjectID& owner,
                                                                               const QString& relationshipName,
                                                                               const QStringList& keys,
                                                                               ErrorPtr* error)
{
    const StoreEntity* entity = d->schema->entity(owner.entityName());
    const StoreRelationship* relationship = entity ? entity->relationship(relationshipName) : nullptr;
    const StoreEntity* destination =
        relationship && relationship->isToMany() ? d->schema->entity(relationship->description.destinationEntity)
                                                 : nullptr;
    const auto refuse = [&](const QString& text) {
        VL_ASSERT(false, text);
        setError(error, storeError(StoreErrorCode::OpenFailed, text));
        return std::nullopt;
    };
    if (!destination)
        return refuse(QStringLiteral("%1 has no to-many relationship %2").arg(owner.entityName(), relationshipName));
    for (const QString& key : keys)
        if (destination->valuePosition(key) < 0)
            return refuse(QStringLiteral("%1 has no value %2").arg(destination->name, key));
    // As a prefetch away from the main thread reads: saves and other reads wait for one part at most.
    constexpr qsizetype RowsPerLock = 1000;
    // 2500 members read through a to-one inverse take three locks, for 1000, 1000 and 500 rows.
    // Through a join table they are read under a single lock.
    std::optional<QList<std::pair<qint64, StoreRow>>> rows =
        fetchDestinationRows({owner.primaryKey()}, *relationship, error, RowsPerLock);
    if (!rows)
        return std::nullopt;
    // Sub-entities lay their values out each in its own way.
    QHash<QString, QList<qsizetype>> positionsByEntity;
    QList<StoreValues> result;
    result.reserve(rows->size());
    for (auto& [source, row] : *rows) {
        // Positions are worked out once for each entity met, then used for all its rows.
        auto positions = positionsByEntity.find(row.id.entityName());
        if (positions == positionsByEntity.end()) {
            const StoreEntity* member = d->schema->entity(row.id.entityName());
            QList<qsizetype> list;
            for (const QString& key : keys)
                list.append(member->valuePosition(key));
            positions = positionsByEntity.insert(row.id.entityName(), list);
        }
        StoreValues values{std::move(row.id), {}};
        values.values.reserve(keys.size());
        for (const qsizetype position : std::as_const(*positions))
            values.values.append(row.values.value(position));
        result.append(std::move(values));
        // Each whole row goes once read: thousands of them are many times what is kept of them.
        row.values = RecordValues();
    }
    return result;
}

// Counts without the request's offset and limit, then applies both to the number: of 25 matches,
// offset 10 and limit 10 leave 15 and then 10.
std::optional<qint64> PersistentStoreCoordinator::countRows(const FetchRequest& request, ErrorPtr* error)
{
    const FetchQuery query(*d->schema, request);
    if (!query.isValid()) {
        VL_ASSERT(false, query.errorText());
        setError(error, storeError(StoreErrorCode::OpenFailed, query.errorText()));
        return std::nullopt;
    }
    std::lock_guard lock(d->mutex);
    QString message = QStringLiteral("The data store is not open.");
    const std::shared_ptr<SqliteStatement> statement =
        d->db ? d->statementKeptOnRepeat(query.countSql(), &message) : nullptr;
    if (!statement) {
        setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
        return std::nullopt;
    }
    statement->bind(query.bindings(false));
    if (statement->step() != SQLITE_ROW) {
        setError(error, storeError(StoreErrorCode::OpenFailed, d->lastMessage(), d->filePath));
        statement->reset();
        return std::nullopt;
    }
    qint64 count = statement->integer(0);
    statement->reset();
    // An offset past the end gives 0 rather than a negative count, and a negative offset counts as
    // 0. A limit of 0 or less means no limit.
    count = qMax<qint64>(0, count - qMax(0, request.fetchOffset));
    return request.fetchLimit > 0 ? qMin<qint64>(count, request.fetchLimit) : count;
}

// A record that is not there gives nullopt without setting an error, as does an unknown entity; an
// error is set only when no statement could be had.
std::optional<StoreRow> PersistentStoreCoordinator::fetchRow(const ObjectID& id, ErrorPtr* error,
                                                             const SavedRows* saved)
{
    const StoreEntity* entity = d->schema->entity(id.entityName());
    if (!entity)
        return std::nullopt;
    const StoreTable* table = d->table(entity->table);
    std::lock_guard lock(d->mutex);
    QString message = QStringLiteral("The data store is not open.");
    const std::shared_ptr<SqliteStatement> statement =
        d->db ? d->statementKeptOnRepeat(QStringLiteral("SELECT ") + table->selectColumns +
                                             QStringLiteral(" FROM ") + StoreSchema::quoted(table->name) +
                                             QStringLiteral(" AS t WHERE t.\"Z_PK\" = ?"),
                                         &message)
              : nullptr;
    if (!statement) {
        setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
        return std::nullopt;
    }
    statement->bind({id.primaryKey()});
    QList<StoreRow> rows;
    d->readRows(*statement, *table, &rows, nullptr, saved);
    // The key alone does not settle identity: the table is shared by the entities of one
    // hierarchy, and the ID may name another store. Comparing whole IDs turns down a row that has
    // the key but another entity or store.
    if (rows.isEmpty() || rows.first().id != id)
        return std::nullopt;
    return rows.first();
}

// The rows are not in the order of `primaryKeys`, and keys without a record are left out, so
// callers must match rows by ID.
std::optional<QList<StoreRow>> PersistentStoreCoordinator::fetchRows(const QString& tableName,
                                                                     const QList<qint64>& primaryKeys,
                                                                     ErrorPtr* error, const SavedRows* saved)
{
    const StoreTable* table = d->table(tableName);
    std::lock_guard lock(d->mutex);
    QList<StoreRow> rows;
    QString message = QStringLiteral("The data store is not open.");
    if (!d->readRowsWithKeys(*table, primaryKeys, &rows, saved, &message)) {
        setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
        return std::nullopt;
    }
    return rows;
}

// Returns pairs of an owner's key and a member's row, chunk by chunk of owners; within a chunk the
// rows keep the query's order, so the members of different owners may be mixed. With `rowsPerLock`
// above 0 the mutex is released between parts, and a save may come in between them. The caller
// must not hold the mutex.
std::optional<QList<std::pair<qint64, StoreRow>>>
PersistentStoreCoordinator::fetchDestinationRows(const QList<qint64>& sourceKeys,
                                                 const StoreRelationship& relationship, ErrorPtr* error,
                                                 qsizetype rowsPerLock, const SavedRows* saved)
{
    const StoreTable* table = d->table(relationship.destinationTable);
    const StoreEntity* destination = d->schema->entity(relationship.description.destinationEntity);
    const MembersQuery query(*d->schema, *table, relationship, rowsPerLock > 0);
    // A query that cannot be read in parts has no placeholders for the last key and the part's
    // size, so neither may be bound below.
    if (!query.readsInParts())
        rowsPerLock = 0;
    // Locked anew for each part; an early return on an error releases it through the destructor.
    std::unique_lock lock(d->mutex, std::defer_lock);
    QList<std::pair<qint64, StoreRow>> found;
    for (qsizetype start = 0; start < sourceKeys.size();) {
        const qsizetype size = keyChunkSize(sourceKeys.size() - start);
        // Kinds come before owners because their placeholders do; through a join table there are
        // no kinds to bind.
        const QVariantList keys = query.kindBindings() + keyChunk(sourceKeys, start, size);
        // Keys of records are above 0, so 0 starts before the first one.
        for (qint64 after = 0;;) {
            lock.lock();
            QString message = QStringLiteral("The data store is not open.");
            const QVariantList bindings = rowsPerLock > 0 ? keys + QVariantList{after, rowsPerLock} : keys;
            // Asked again for every part, since the table may have been written while the mutex
            // was free.
            const QHash<ObjectID, RecordValues>* known =
                saved ? saved->rows(table->name, d->tableWrites.value(table->name)) : nullptr;
            QList<StoreRow> rows;
            QList<qint64> owners;
            QList<qsizetype> missing;
            bool isRead = false;
            if (known) {
                const std::shared_ptr<SqliteStatement> statement =
                    d->db ? d->statementKeptOnRepeat(query.keysSql(size), &message) : nullptr;
                if (!statement) {
                    setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
                    return std::nullopt;
                }
                statement->bind(bindings);
                isRead = d->readKnownRows(*statement, *table, *known, &rows, &owners, &missing);
            }
            // Reached when no saved rows are at hand or the probe gave up. The same bindings
            // serve, as both SELECTs differ only in their columns.
            if (!isRead) {
                const std::shared_ptr<SqliteStatement> statement =
                    d->db ? d->statementKeptOnRepeat(query.selectSql(size), &message) : nullptr;
                if (!statement) {
                    setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
                    return std::nullopt;
                }
                statement->bind(bindings);
                d->readRows(*statement, *table, &rows, &owners, saved);
            } else if (!missing.isEmpty()) {
                // The missing values are read under the same lock as the keys, so no save through
                // this coordinator can change the records between the two reads.
                QList<qint64> missingKeys;
                missingKeys.reserve(missing.size());
                for (const qsizetype place : std::as_const(missing))
                    missingKeys.append(rows[place].id.primaryKey());
                QList<StoreRow> rest;
                // Saved rows are not passed on: these keys have just been looked up there in vain.
                if (!d->readRowsWithKeys(*table, missingKeys, &rest, nullptr, &message)) {
                    setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
                    return std::nullopt;
                }
                // Goes by key because the rows come back in another order, and because one member
                // may be missing at several places, once for each of its owners in a join table.
                QHash<qint64, RecordValues> restByKey;
                restByKey.reserve(rest.size());
                for (StoreRow& row : rest)
                    restByKey.insert(row.id.primaryKey(), std::move(row.values));
                for (const qsizetype place : std::as_const(missing))
                    rows[place].values = restByKey.value(rows[place].id.primaryKey());
            }
            // The rows are now in local lists, so the rest of the pass needs no lock.
            lock.unlock();
            // A join table's SELECT does not filter by kind, so rows of other entities in the same
            // table are dropped here.
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (destination->kinds.contains(rows[i].id.entityName()))
                    found.append({owners[i], std::move(rows[i])});
            // Fewer rows than asked for means the last part. If the members end exactly at a full
            // part, one more read finds nothing and stops here, before last() is called on an
            // empty list.
            if (rowsPerLock <= 0 || rows.size() < rowsPerLock)
                break;
            // The ID is still readable though its row may have been moved from above: moving an
            // ObjectID copies its pointer and key.
            after = rows.last().id.primaryKey();
        }
        start += size;
    }
    return found;
}
