#include "PersistentStoreCoordinatorPrivate.h"

#include "StoreError.h"

#include <algorithm>
#include <sqlite3.h>

namespace {

// Rows one insert statement writes (and keys one delete takes), largest first. A statement opens and
// positions its cursors on the table and each of its indexes once for all of its rows, which cost about as
// much as the row's own writes when every row had a statement of its own; beyond a few dozen rows little is
// left to share. A run of rows takes as few statements as these sizes allow, and an entity prepares at most
// these few.
constexpr int InsertBatchSizes[] = {64, 16, 4, 1};

QString marks(qsizetype count)
{
    QStringList list;
    list.fill(QStringLiteral("?"), count);
    return list.join(QLatin1Char(','));
}

} // namespace

PersistentStoreCoordinator::Private::RowWrite
PersistentStoreCoordinator::Private::rowWrite(const StoreEntity& entity, const QList<qsizetype>& keyIndexes,
                                              QStringList* columns)
{
    RowWrite write;
    for (const qsizetype index : keyIndexes) {
        if (index < entity.attributes.size()) {
            write.keys.append({entity.attributes[index].name, index, nullptr});
            columns->append(StoreSchema::quoted(entity.attributes[index].name));
            continue;
        }
        const StoreRelationship& relationship = entity.relationships[index - entity.attributes.size()];
        write.keys.append({relationship.description.name, relationship.valuePosition, &relationship});
        columns->append(StoreSchema::quoted(relationship.description.name));
        if (!relationship.entityColumn.isEmpty())
            columns->append(StoreSchema::quoted(relationship.entityColumn));
    }
    return write;
}

const PersistentStoreCoordinator::Private::RowWrite*
PersistentStoreCoordinator::Private::insertWrite(const StoreEntity& entity, int rows, QString* message)
{
    const auto signature = std::make_pair(&entity, rows);
    if (const auto found = insertWrites.constFind(signature); found != insertWrites.cend())
        return &*found;
    // Every attribute and to-one: inserted records hold them all.
    QList<qsizetype> keyIndexes;
    for (qsizetype i = 0; i < entity.attributes.size(); ++i)
        keyIndexes.append(i);
    for (qsizetype i = 0; i < entity.relationships.size(); ++i)
        if (!entity.relationships[i].isToMany())
            keyIndexes.append(entity.attributes.size() + i);
    QStringList columns{QStringLiteral("\"Z_PK\""), QStringLiteral("\"Z_ENT\"")};
    RowWrite write = rowWrite(entity, keyIndexes, &columns);
    write.parametersPerRow = int(columns.size());
    QStringList values;
    values.fill(QLatin1Char('(') + marks(columns.size()) + QLatin1Char(')'), rows);
    // OR FAIL: a conflict ends the save, which rolls its whole transaction back. SQLite then keeps no
    // journal of the statement's own to undo its earlier rows, which it wrote to a temporary file for
    // every statement of many rows (a sixth of a large save's inserts).
    write.statement = statement(QStringLiteral("INSERT OR FAIL INTO %1 (%2) VALUES %3")
                                    .arg(StoreSchema::quoted(entity.table), columns.join(QLatin1Char(',')),
                                         values.join(QLatin1Char(','))),
                                message);
    if (!write.statement)
        return nullptr;
    return &*insertWrites.insert(signature, write);
}

bool PersistentStoreCoordinator::Private::insertRows(const QList<const StoreInsert*>& rows, QString* message)
{
    const int parameterLimit = sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    LastEntity lastDestination;
    for (qsizetype start = 0; start < rows.size();) {
        const StoreEntity& entity = *rows[start]->entity;
        qsizetype end = start + 1;
        while (end < rows.size() && rows[end]->entity == &entity)
            ++end;
        const RowWrite* single = insertWrite(entity, 1, message);
        if (!single)
            return false;
        const int parametersPerRow = single->parametersPerRow;
        while (start < end) {
            int batch = 1;
            for (const int size : InsertBatchSizes) {
                if (size <= end - start && size * parametersPerRow <= parameterLimit) {
                    batch = size;
                    break;
                }
            }
            // Looked up per statement: preparing another size may move the writes in their hash.
            const RowWrite* write = insertWrite(entity, batch, message);
            if (!write)
                return false;
            int index = 1;
            for (qsizetype i = start; i < start + batch; ++i) {
                write->statement->bindInteger(index++, rows[i]->id->primaryKey());
                write->statement->bindText(index++, entity.utf8Name);
                index = bindKeys(*write, *rows[i]->values, index, &lastDestination);
            }
            if (!write->statement->run()) {
                *message = lastMessage();
                return false;
            }
            start += batch;
        }
    }
    return true;
}

bool PersistentStoreCoordinator::Private::insertJoinRows(const QList<JoinRow>& rows, QString* message)
{
    const int parameterLimit = sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    constexpr int ParametersPerRow = 4;
    // A row names the entities of its two records, whose names the schema holds in UTF-8; the
    // records of a run are mostly of one entity each side.
    LastEntity lastSource;
    LastEntity lastDestination;
    const auto utf8Name = [&](const QString& name, LastEntity* last) -> const QByteArray& {
        static const QByteArray unknown;
        const StoreEntity* found = entity(name, last);
        return found ? found->utf8Name : unknown;
    };
    for (qsizetype start = 0; start < rows.size();) {
        const QString& table = rows[start].table;
        qsizetype end = start + 1;
        while (end < rows.size() && rows[end].table == table)
            ++end;
        while (start < end) {
            int batch = 1;
            for (const int size : InsertBatchSizes) {
                if (size <= end - start && size * ParametersPerRow <= parameterLimit) {
                    batch = size;
                    break;
                }
            }
            // Each batch's statement is found by its table and size, not by building its text again.
            SqliteStatement*& insert = joinInserts[std::make_pair(table, batch)];
            if (!insert) {
                QStringList values;
                values.fill(QStringLiteral("(?,?,?,?)"), batch);
                insert = statement(
                    QStringLiteral(
                        "INSERT OR IGNORE INTO %1 (\"Z_SRC\",\"Z_SRC_ENT\",\"Z_DST\",\"Z_DST_ENT\") "
                        "VALUES %2")
                        .arg(StoreSchema::quoted(table), values.join(QLatin1Char(','))),
                    message);
                if (!insert) {
                    joinInserts.remove(std::make_pair(table, batch));
                    return false;
                }
            }
            int index = 1;
            for (qsizetype i = start; i < start + batch; ++i) {
                insert->bindInteger(index++, rows[i].source.primaryKey());
                insert->bindText(index++, utf8Name(rows[i].source.entityName(), &lastSource));
                insert->bindInteger(index++, rows[i].destination.primaryKey());
                insert->bindText(index++, utf8Name(rows[i].destination.entityName(), &lastDestination));
            }
            if (!insert->run()) {
                *message = lastMessage();
                return false;
            }
            start += batch;
        }
    }
    return true;
}

bool PersistentStoreCoordinator::Private::deleteRows(const QList<ObjectID>& ids, QString* message)
{
    // A clean-up deletes thousands: by table, in key order, several keys a statement.
    QList<std::pair<const QString*, qint64>> keys;
    keys.reserve(ids.size());
    for (const ObjectID& id : ids)
        if (const StoreEntity* entity = schema->entity(id.entityName()))
            keys.append({&entity->table, id.primaryKey()});
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        const int byTable = a.first->compare(*b.first);
        return byTable != 0 ? byTable < 0 : a.second < b.second;
    });
    const int parameterLimit = sqlite3_limit(db, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    for (qsizetype start = 0; start < keys.size();) {
        const QString& table = *keys[start].first;
        qsizetype end = start + 1;
        while (end < keys.size() && *keys[end].first == table)
            ++end;
        // A record's row goes with its rows in the join tables of its table.
        QStringList filters{StoreSchema::quoted(table) + QStringLiteral(" WHERE \"Z_PK\"")};
        for (const StoreTable& join : schema->tables()) {
            if (join.sourceTable == table)
                filters.append(StoreSchema::quoted(join.name) + QStringLiteral(" WHERE \"Z_SRC\""));
            if (join.destinationTable == table)
                filters.append(StoreSchema::quoted(join.name) + QStringLiteral(" WHERE \"Z_DST\""));
        }
        while (start < end) {
            int batch = 1;
            for (const int size : InsertBatchSizes) {
                if (size <= end - start && size <= parameterLimit) {
                    batch = size;
                    break;
                }
            }
            const QString marked = QStringLiteral(" IN (%1)").arg(marks(batch));
            for (const QString& filter : std::as_const(filters)) {
                SqliteStatement* remove =
                    statement(QStringLiteral("DELETE FROM ") + filter + marked, message);
                if (!remove)
                    return false;
                for (int i = 0; i < batch; ++i)
                    remove->bindInteger(i + 1, keys[start + i].second);
                if (!remove->run()) {
                    *message = lastMessage();
                    return false;
                }
            }
            start += batch;
        }
    }
    return true;
}

const PersistentStoreCoordinator::Private::RowWrite*
PersistentStoreCoordinator::Private::updateWrite(const StoreEntity& entity, const ChangedValues& savedValues,
                                                 QString* message)
{
    // Rows that change the same keys share one statement; the key positions in the entity name them.
    QList<qsizetype> keyIndexes;
    keyIndexes.reserve(savedValues.size());
    savedValues.forEach([&](const QString& key, const QVariant&) {
        if (const qsizetype attribute = entity.attributePosition(key); attribute >= 0)
            keyIndexes.append(attribute);
        else if (const qsizetype relationship = entity.layout->relationship(key); relationship >= 0)
            keyIndexes.append(entity.attributes.size() + relationship);
    });
    std::sort(keyIndexes.begin(), keyIndexes.end());
    const auto signature = std::make_pair(&entity, keyIndexes);
    if (const auto found = updateWrites.constFind(signature); found != updateWrites.cend())
        return &*found;
    QStringList columns;
    RowWrite write = rowWrite(entity, keyIndexes, &columns);
    for (QString& column : columns)
        column += QLatin1String(" = ?");
    write.statement = statement(QStringLiteral("UPDATE %1 SET %2 WHERE \"Z_PK\" = ?")
                                    .arg(StoreSchema::quoted(entity.table), columns.join(QLatin1Char(','))),
                                message);
    if (!write.statement)
        return nullptr;
    return &*updateWrites.insert(signature, write);
}

int PersistentStoreCoordinator::Private::bindKeys(const RowWrite& write, const RecordValues& values,
                                                  int index, LastEntity* last) const
{
    for (const RowWrite::Key& key : write.keys) {
        const QVariant& value = values.at(key.position);
        write.statement->bindValue(index++, value);
        if (key.toOne && !key.toOne->entityColumn.isEmpty()) {
            const ObjectID id = value.value<ObjectID>();
            // The destination's name as the schema holds it in UTF-8, rather than converted for every row.
            const StoreEntity* destination = id.isNull() ? nullptr : entity(id.entityName(), last);
            if (destination)
                write.statement->bindText(index++, destination->utf8Name);
            else
                write.statement->bindValue(index++, id.isNull() ? QVariant() : QVariant(id.entityName()));
        }
    }
    return index;
}

const StoreEntity* PersistentStoreCoordinator::Private::entity(const QString& name, LastEntity* last) const
{
    if (last->name != &name && (!last->name || *last->name != name)) {
        last->name = &name;
        last->entity = schema->entity(name);
    }
    return last->entity;
}

void PersistentStoreCoordinator::Private::forgetStatements()
{
    insertWrites.clear();
    updateWrites.clear();
    joinInserts.clear();
    statements.clear();
    statementsUsedOnce.clear();
    keptStatementsUsedOnce.clear();
}

void PersistentStoreCoordinator::Private::noteWrite(const StoreChanges& changes, StoreWrite* written)
{
    written->sequence = ++writeCount;
    written->previousByTable.clear();
    const auto note = [&](const StoreEntity* entity) {
        if (entity && !written->previousByTable.contains(entity->table)) {
            written->previousByTable.insert(entity->table, tableWrites.value(entity->table));
            tableWrites.insert(entity->table, written->sequence);
        }
    };
    // Rows of one entity come in runs.
    const StoreEntity* last = nullptr;
    for (const StoreInsert& row : changes.inserted)
        if (row.entity != last)
            note(last = row.entity);
    for (const StoreUpdate& row : changes.updated)
        if (row.entity != last && !row.savedValues->isEmpty())
            note(last = row.entity);
    for (const ObjectID& id : changes.deleted)
        if (!last || last->name != id.entityName())
            note(last = schema->entity(id.entityName()));
}

bool PersistentStoreCoordinator::save(const StoreChanges& changes, StoreWrite* written, ErrorPtr* error)
{
    std::lock_guard lock(d->mutex);
    if (!d->db) {
        setError(error,
                 storeError(StoreErrorCode::SaveFailed, QStringLiteral("The data store is not open.")));
        return false;
    }
    QString message;
    bool succeeded = d->execute(QStringLiteral("BEGIN IMMEDIATE"), {}, &message);
    auto run = [&](SqliteStatement& statement) {
        if (statement.run())
            return true;
        message = d->lastMessage();
        return false;
    };
    // Inserted rows go by entity, in the order of their keys: runs of one entity share statements,
    // and rows in key order append to the table's b-tree rather than each searching it.
    QList<const StoreInsert*> inserted;
    inserted.reserve(changes.inserted.size());
    for (const StoreInsert& row : changes.inserted)
        inserted.append(&row);
    std::sort(inserted.begin(), inserted.end(), [](const StoreInsert* a, const StoreInsert* b) {
        if (a->entity != b->entity)
            return std::less<const StoreEntity*>()(a->entity, b->entity);
        return a->id->primaryKey() < b->id->primaryKey();
    });
    succeeded = succeeded && d->insertRows(inserted, &message);
    // Updates come in runs too, most of them changing the same keys as the row before: that row's
    // write serves again without naming the keys anew.
    const Private::RowWrite* write = nullptr;
    const StoreEntity* entity = nullptr;
    Private::LastEntity lastDestination;
    for (const StoreUpdate& row : changes.updated) {
        if (!succeeded)
            break;
        if (row.savedValues->isEmpty())
            continue;
        const bool sameWrite =
            write && entity == row.entity && write->keys.size() == row.savedValues->size() &&
            std::all_of(write->keys.cbegin(), write->keys.cend(),
                        [&](const auto& key) { return row.savedValues->contains(key.name); });
        if (!sameWrite) {
            entity = row.entity;
            write = d->updateWrite(*entity, *row.savedValues, &message);
        }
        if (!write) {
            succeeded = false;
            break;
        }
        write->statement->bindValue(d->bindKeys(*write, *row.values, 1, &lastDestination),
                                    row.id->primaryKey());
        succeeded = run(*write->statement);
    }
    succeeded = succeeded && d->deleteRows(changes.deleted, &message);
    // Join rows come by the thousand (every repository an account reaches): each table's statement
    // is looked up once per save, not built again for every row.
    QHash<QString, SqliteStatement*> joinDeletes;
    const auto joinStatement = [&](QHash<QString, SqliteStatement*>& statements, const QString& table,
                                   const char* format) -> SqliteStatement* {
        if (const auto found = statements.constFind(table); found != statements.cend())
            return *found;
        SqliteStatement* statement =
            d->statement(QString::fromLatin1(format).arg(StoreSchema::quoted(table)), &message);
        if (statement)
            statements.insert(table, statement);
        return statement;
    };
    const auto runJoin = [&](SqliteStatement* statement, const QVariantList& values) {
        if (!statement)
            return false;
        statement->bind(values);
        return run(*statement);
    };
    for (const JoinRow& row : changes.joinsRemoved)
        succeeded =
            succeeded && runJoin(joinStatement(joinDeletes, row.table,
                                               "DELETE FROM %1 WHERE \"Z_SRC\" = ? AND \"Z_DST\" = ?"),
                                 {row.source.primaryKey(), row.destination.primaryKey()});
    succeeded = succeeded && d->insertJoinRows(changes.joinsAdded, &message);

    // Keys handed out so far are recorded, so that a key of a deleted record is never given again.
    QHash<QString, qint64> reserved;
    {
        std::lock_guard keyLock(d->keyMutex);
        for (auto it = d->nextPrimaryKeys.cbegin(); it != d->nextPrimaryKeys.cend(); ++it)
            if (it.value() - 1 > d->savedMaxPrimaryKeys.value(it.key()))
                reserved.insert(it.key(), it.value() - 1);
    }
    for (auto it = reserved.cbegin(); it != reserved.cend(); ++it)
        succeeded =
            succeeded &&
            d->execute(QStringLiteral(
                           "INSERT OR REPLACE INTO \"Z_PRIMARYKEY\" (\"Z_TABLE\", \"Z_MAX\") VALUES (?, ?)"),
                       {it.key(), it.value()}, &message);
    succeeded = succeeded && d->execute(QStringLiteral("COMMIT"), {}, &message);
    if (!succeeded) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        setError(error, storeError(StoreErrorCode::SaveFailed, message, d->filePath));
        return false;
    }
    d->savedMaxPrimaryKeys.insert(reserved);
    d->noteWrite(changes, written);
    return true;
}
