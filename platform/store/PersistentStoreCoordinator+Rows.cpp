#include "PersistentStoreCoordinatorPrivate.h"

#include "Assert.h"
#include "FetchQuery.h"
#include "KDCoreDataStore.h"
#include "StoreError.h"

#include <sqlite3.h>

void PersistentStoreCoordinator::Private::readRows(SqliteStatement& statement, const StoreTable& table,
                                                   QList<StoreRow>* rows) const
{
    const QHash<QString, int>& indexes = columnIndexes[table.name];
    while (statement.step() == SQLITE_ROW) {
        const StoreEntity* entity = schema->entity(statement.text(1));
        // Rows of an entity that the model no longer has are left alone.
        if (!entity || entity->table != table.name)
            continue;
        StoreRow row;
        row.id = ObjectID(storeIdentifier, entity->name, statement.integer(0));
        for (const AttributeDescription& attribute : entity->attributes)
            row.values.insert(attribute.name, statement.value(indexes.value(attribute.name), attribute.type));
        for (const StoreRelationship& relationship : entity->relationships) {
            if (relationship.isToMany())
                continue;
            const int column = indexes.value(relationship.description.name);
            if (statement.isNull(column)) {
                row.values.insert(relationship.description.name, QVariant());
                continue;
            }
            const QString destination = relationship.entityColumn.isEmpty()
                                            ? relationship.description.destinationEntity
                                            : statement.text(indexes.value(relationship.entityColumn));
            row.values.insert(
                relationship.description.name,
                QVariant::fromValue(ObjectID(storeIdentifier, destination, statement.integer(column))));
        }
        rows->append(std::move(row));
    }
    statement.reset();
}

std::optional<QList<StoreRow>> PersistentStoreCoordinator::fetchRows(const FetchRequest& request,
                                                                     bool applyLimits, ErrorPtr* error)
{
    const FetchQuery query(*d->schema, request);
    if (!query.isValid()) {
        VL_ASSERT(false, query.errorText());
        setError(error, storeError(StoreErrorCode::OpenFailed, query.errorText()));
        return std::nullopt;
    }
    std::lock_guard lock(d->mutex);
    QString message = QStringLiteral("The data store is not open.");
    SqliteStatement* statement = d->db ? d->statement(query.selectSql(applyLimits), &message) : nullptr;
    if (!statement) {
        setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
        return std::nullopt;
    }
    statement->bind(query.bindings(applyLimits));
    QList<StoreRow> rows;
    d->readRows(*statement, query.table(), &rows);
    return rows;
}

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
    SqliteStatement* statement = d->db ? d->statement(query.countSql(), &message) : nullptr;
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
    count = qMax<qint64>(0, count - qMax(0, request.fetchOffset));
    return request.fetchLimit > 0 ? qMin<qint64>(count, request.fetchLimit) : count;
}

std::optional<StoreRow> PersistentStoreCoordinator::fetchRow(const ObjectID& id, ErrorPtr* error)
{
    const StoreEntity* entity = d->schema->entity(id.entityName());
    if (!entity)
        return std::nullopt;
    const StoreTable* table = d->table(entity->table);
    std::lock_guard lock(d->mutex);
    QString message = QStringLiteral("The data store is not open.");
    SqliteStatement* statement =
        d->db ? d->statement(QStringLiteral("SELECT %1 FROM %2 AS t WHERE t.\"Z_PK\" = ?")
                                 .arg(FetchQuery::columnList(*table, QStringLiteral("t")),
                                      StoreSchema::quoted(table->name)),
                             &message)
              : nullptr;
    if (!statement) {
        setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
        return std::nullopt;
    }
    statement->bind({id.primaryKey()});
    QList<StoreRow> rows;
    d->readRows(*statement, *table, &rows);
    if (rows.isEmpty() || rows.first().id != id)
        return std::nullopt;
    return rows.first();
}

std::optional<QList<StoreRow>>
PersistentStoreCoordinator::fetchDestinationRows(const ObjectID& source,
                                                 const StoreRelationship& relationship, ErrorPtr* error)
{
    const StoreTable* table = d->table(relationship.destinationTable);
    const QString columns = FetchQuery::columnList(*table, QStringLiteral("t"));
    QString sql;
    if (relationship.hasToOneInverse()) {
        sql = QStringLiteral("SELECT %1 FROM %2 AS t WHERE t.%3 = ? ORDER BY t.\"Z_PK\"")
                  .arg(columns, StoreSchema::quoted(table->name),
                       StoreSchema::quoted(relationship.inverse->name));
    } else {
        const QString mine = relationship.isJoinSource ? QStringLiteral("Z_SRC") : QStringLiteral("Z_DST");
        const QString theirs = relationship.isJoinSource ? QStringLiteral("Z_DST") : QStringLiteral("Z_SRC");
        sql =
            QStringLiteral("SELECT %1 FROM %2 AS t JOIN %3 AS j ON j.\"%4\" = t.\"Z_PK\" WHERE j.\"%5\" = ? "
                           "ORDER BY j.rowid")
                .arg(columns, StoreSchema::quoted(table->name), StoreSchema::quoted(relationship.joinTable),
                     theirs, mine);
    }
    std::lock_guard lock(d->mutex);
    QString message = QStringLiteral("The data store is not open.");
    SqliteStatement* statement = d->db ? d->statement(sql, &message) : nullptr;
    if (!statement) {
        setError(error, storeError(StoreErrorCode::OpenFailed, message, d->filePath));
        return std::nullopt;
    }
    statement->bind({source.primaryKey()});
    QList<StoreRow> rows;
    d->readRows(*statement, *table, &rows);
    const StoreEntity* destination = d->schema->entity(relationship.description.destinationEntity);
    rows.removeIf([&](const StoreRow& row) { return !destination->kinds.contains(row.id.entityName()); });
    return rows;
}
