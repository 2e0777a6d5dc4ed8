/*
 * Opens, creates and upgrades an SQLite store for a managed object model, hands out object keys
 * and keeps prepared statements for reuse. Opening lists the file's tables, switches it to WAL,
 * then either makes the tables or checks the stored identifier and schema text and migrates on a
 * difference; the recorded key maxima are read last. The connection and its statements are used
 * under the connection's mutex, while the next keys and the published identifier have a mutex of
 * their own, so that handing out a key seldom waits for a save. Where both are needed, the
 * connection's mutex is taken first.
 */
#include "PersistentStoreCoordinatorPrivate.h"

#include "Assert.h"
#include "KDCoreDataStore.h"
#include "StoreError.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUuid>
#include <sqlite3.h>

namespace {

// The SQL texts below spell these table names out again, so a change here has to be made there
// too.
constexpr char MetadataTable[] = "Z_METADATA";
constexpr char PrimaryKeyTable[] = "Z_PRIMARYKEY";
// This key and the next name rows inside existing files: with another value here, a store made
// earlier would seem to have no identifier, or a schema that differs.
constexpr char StoreIdentifierKey[] = "storeIdentifier";
constexpr char SchemaKey[] = "schema";
// Bounds both SQLite's own wait for a lock and the retry loop around the switch to WAL: ten
// seconds.
constexpr int BusyTimeoutMilliseconds = 10000;

// Called by SQLite after each commit on the store's connection, in place of its own checkpoint.
int walDidCommit(void* checkpointer, sqlite3* db, const char*, int frames)
{
    // When the checkpointer does not take the commit on, the log is copied here, on the committing
    // thread. PASSIVE copies what it can without waiting for readers or writers.
    if (!static_cast<StoreCheckpointer*>(checkpointer)->noteCommit(frames))
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // SQLite passes a hook's error on to the statement that committed, although the commit stands.
    // The checkpoint's own result is therefore not returned.
    return SQLITE_OK;
}

// The constraint, when there is one, goes in as the last item of the column list, where SQL
// expects table constraints. Types and constraints are inserted as they are; only names are
// quoted.
QString createTableSql(const StoreTable& table)
{
    QStringList columns;
    for (const StoreColumn& column : table.columns)
        columns.append(StoreSchema::quoted(column.name) + QLatin1Char(' ') + column.type);
    if (!table.constraint.isEmpty())
        columns.append(table.constraint);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(StoreSchema::quoted(table.name), columns.join(QLatin1String(", ")));
}

// Columns A and B of table T give Z_T_A_B_INDEX. dropOutdatedIndexSql() knows the store's own
// indexes by this prefix and suffix, so the pattern must stay the same in both places.
QString indexName(const StoreTable& table, const QStringList& columns)
{
    return QStringLiteral("Z_%1_%2_INDEX").arg(table.name, columns.join(QLatin1Char('_')));
}

// IF NOT EXISTS lets migrate() issue these for every table it finds without comparing first.
// SQLite goes by the name alone, which is why the name carries the columns.
QStringList createIndexSql(const StoreTable& table)
{
    QStringList statements;
    for (const QStringList& columns : table.indexedColumns) {
        QStringList quotedColumns;
        for (const QString& column : columns)
            quotedColumns.append(StoreSchema::quoted(column));
        statements.append(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(StoreSchema::quoted(indexName(table, columns)),
                                   StoreSchema::quoted(table.name), quotedColumns.join(QLatin1String(", "))));
    }
    return statements;
}

// The store's own indexes of the table that the schema no longer holds: each one slows every write,
// and the planner may still prefer one of them to the index that replaced it.
QStringList dropOutdatedIndexSql(sqlite3* db, const StoreTable& table)
{
    QStringList current;
    for (const QStringList& columns : table.indexedColumns)
        current.append(indexName(table, columns));
    QStringList statements;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?", -1,
                           &list, nullptr) == SQLITE_OK) {
        const QByteArray name = table.name.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the name.
        sqlite3_bind_text(list, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(list) == SQLITE_ROW) {
            const QString index =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
            // Both ends of the name are tested so that indexes SQLite made itself, such as those
            // behind a TEXT primary key, are left alone; SQLite refuses to drop them.
            if (index.startsWith(QLatin1String("Z_")) && index.endsWith(QLatin1String("_INDEX")) &&
                !current.contains(index))
                statements.append(QStringLiteral("DROP INDEX IF EXISTS %1").arg(StoreSchema::quoted(index)));
        }
    }
    // Finalizing a null statement does nothing, so this also serves when the preparation failed;
    // the list is then empty and no index is dropped.
    sqlite3_finalize(list);
    return statements;
}

} // namespace

PersistentStoreCoordinator::PersistentStoreCoordinator(std::shared_ptr<const ManagedObjectModel> model)
    : d(std::make_unique<Private>())
{
    d->model = std::move(model);
    d->schema = StoreSchema::of(d->model);
    QHash<QString, QHash<QString, int>> columnIndexes; // per table: column name -> position in a row
    for (const StoreTable& table : d->schema->tables())
        for (int i = 0; i < table.columns.size(); ++i)
            columnIndexes[table.name].insert(table.columns[i].name, i);
    // For each entity, the columns of its values are worked out once: attributes first, then
    // to-one relationships. The map is keyed by the schema's own entity pointers, which live as
    // long as the schema held here.
    for (const EntityDescription& description : d->model->entities()) {
        const StoreEntity* entity = d->schema->entity(description.name());
        const QHash<QString, int>& indexes = columnIndexes[entity->table];
        QList<Private::ValueColumn> columns;
        for (const AttributeDescription& attribute : entity->attributes)
            columns.append({indexes.value(attribute.name), attribute.type});
        for (const StoreRelationship& relationship : entity->relationships) {
            // The list grows in step with the value positions. A to-one whose position is below
            // the current size has its place already, and a to-many has no column in the row.
            if (relationship.isToMany() || relationship.valuePosition < columns.size())
                continue;
            // A to-one may store its destination's entity in a second column; -1 stands for having
            // none, since 0 is a valid position.
            columns.append(
                {indexes.value(relationship.description.name), AttributeType::Integer, &relationship,
                 relationship.entityColumn.isEmpty() ? -1 : indexes.value(relationship.entityColumn)});
        }
        d->valueColumns.insert(entity, columns);
    }
}

PersistentStoreCoordinator::~PersistentStoreCoordinator()
{
    close();
}

const ManagedObjectModel& PersistentStoreCoordinator::managedObjectModel() const
{
    return *d->model;
}

const std::shared_ptr<const StoreSchema>& PersistentStoreCoordinator::schema() const
{
    return d->schema;
}

// Whatever was open is closed first, and each failure after that closes the new connection again,
// so a false result leaves the coordinator closed, not on the earlier store.
bool PersistentStoreCoordinator::open(const QString& filePath, const QVariantMap& options, ErrorPtr* error)
{
    // Before SQLite's first use in the process. Without it each connection's page cache starts with a
    // block of twenty pages, which letGoOfCachedPages() cannot hand back.
    static const bool isConfigured = [] {
        // SQLite accepts this setting only before it is initialised, hence the static, which runs
        // once per process however many coordinators open stores. A refusal only leaves the
        // default cache in place.
        return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    }();
    Q_UNUSED(isConfigured);
    std::lock_guard lock(d->mutex);
    d->closeConnection();
    const QByteArray path = filePath.toUtf8();
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so every use of it must hold the
    // coordinator's mutex.
    int result = sqlite3_open_v2(path.constData(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must be closed; the handle
        // is null only when there was no memory for it, and then the text comes from the result
        // code.
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(result));
        sqlite3_close(db);
        setError(error, storeError(StoreErrorCode::OpenFailed, message, filePath));
        return false;
    }
    d->db = db;
    d->filePath = filePath;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMilliseconds);

    // The message argument is evaluated before the call, so lastMessage() is still read from the
    // open connection that this then closes.
    auto fail = [&](StoreErrorCode code, const QString& message) {
        d->closeConnection();
        setError(error, storeError(code, message, filePath));
        return false;
    };
    // The first read of the file tells whether it is SQLite at all.
    QStringList tables;
    if (!d->listTables(&tables)) {
        // Extended codes are on, and their low byte is the primary code, so the mask is needed
        // before comparing.
        const bool isNotDatabase = (d->lastCode() & 0xff) == SQLITE_NOTADB;
        return fail(isNotDatabase ? StoreErrorCode::IncompatibleVersion : StoreErrorCode::OpenFailed,
                    isNotDatabase ? QStringLiteral("The file is not a data store.") : d->lastMessage());
    }
    QString message;
    // A new file holds nothing of the user's yet, and making it synced it six times on this thread
    // (the main thread at the first start): it is made without syncing, and its files are synced on
    // the checkpointer's thread once made. A power cut before that leaves a store to rebuild empty.
    const bool isNewFile = tables.isEmpty();
    if (isNewFile && !d->execute(QStringLiteral("PRAGMA synchronous = OFF"), {}, &message))
        return fail(StoreErrorCode::OpenFailed, message);
    // WAL: a reader never blocks the writer, and a killed process leaves the last committed state.
    // NORMAL syncing keeps every commit atomic; only a power cut may lose the latest ones.
    // Two connections that switch a new file to WAL at once deadlock over its lock; SQLite then
    // answers one of them at once, without waiting, so that one tries again.
    bool isJournalSet = d->execute(QStringLiteral("PRAGMA journal_mode = WAL"), {}, &message);
    // Only a busy answer is tried again; any other failure ends the loop at once. The mask matters
    // here too: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. The clock starts
    // with the first failure.
    for (QElapsedTimer waiting; !isJournalSet && (d->lastCode() & 0xff) == SQLITE_BUSY;) {
        if (!waiting.isValid())
            waiting.start();
        if (waiting.elapsed() > BusyTimeoutMilliseconds)
            break;
        QThread::msleep(10);
        isJournalSet = d->execute(QStringLiteral("PRAGMA journal_mode = WAL"), {}, &message);
    }
    if (!isJournalSet ||
        (!isNewFile && !d->execute(QStringLiteral("PRAGMA synchronous = NORMAL"), {}, &message)))
        return fail(StoreErrorCode::OpenFailed, message);
    // The log is copied into the file by a checkpointer of the store's own, not inside a commit.
    d->checkpointer = std::make_unique<StoreCheckpointer>(filePath);
    // SQLite holds a bare pointer to the checkpointer, so closeConnection() must remove the hook
    // before it destroys the object.
    sqlite3_wal_hook(db, walDidCommit, d->checkpointer.get());

    if (isNewFile) {
        // Syncing is restored only after createStore() has ended its transaction, as SQLite does
        // not change this setting inside one. A store made here leaves the table list empty and
        // skips the checks below; one that another opener made meanwhile fills it and is checked
        // like any existing file.
        if (!d->createStore(&tables, &message) ||
            !d->execute(QStringLiteral("PRAGMA synchronous = NORMAL"), {}, &message))
            return fail(StoreErrorCode::OpenFailed, message);
        d->checkpointer->syncMadeFiles();
    }
    if (!tables.isEmpty()) {
        if (!tables.contains(QLatin1String(MetadataTable)) ||
            !tables.contains(QLatin1String(PrimaryKeyTable)))
            return fail(StoreErrorCode::IncompatibleVersion,
                        QStringLiteral("The file is not a data store of Velto."));
        // Holding the statement by shared pointer keeps it alive through this block even where it
        // is not kept for reuse.
        const std::shared_ptr<SqliteStatement> metadata = d->statementKeptOnRepeat(
            QStringLiteral("SELECT \"Z_KEY\", \"Z_VALUE\" FROM \"Z_METADATA\""), &message);
        if (!metadata)
            return fail(StoreErrorCode::IncompatibleVersion, message);
        QHash<QString, QString> values;
        while (metadata->step() == SQLITE_ROW)
            values.insert(metadata->text(0), metadata->text(1));
        metadata->reset();
        d->storeIdentifier = values.value(QLatin1String(StoreIdentifierKey));
        // A missing or malformed identifier parses to the null UUID, so this one test catches
        // both.
        if (QUuid::fromString(d->storeIdentifier).isNull())
            return fail(StoreErrorCode::IncompatibleVersion,
                        QStringLiteral("The data store has no identifier."));
        // Equal schema text spares the whole comparison of tables and columns. A migration stores
        // the new text, so the next open with the same model passes here.
        if (values.value(QLatin1String(SchemaKey)) != d->schema->description()) {
            ErrorPtr migrationError;
            // migrate() builds its own error, which says whether the store is incompatible or the
            // upgrade failed, so it is passed on as it is and not wrapped by fail().
            if (!d->migrate(tables, options, &migrationError)) {
                d->closeConnection();
                setError(error, migrationError);
                return false;
            }
        }
    }
    // Comes last because it also publishes the identifier: until then storeIdentifier() gives an
    // empty one.
    if (!d->loadPrimaryKeys(&message))
        return fail(StoreErrorCode::OpenFailed, message);
    return true;
}

void PersistentStoreCoordinator::close()
{
    std::lock_guard lock(d->mutex);
    d->closeConnection();
}

// Ends the phase in which statements are kept from their first use. Those used just once since are
// dropped; a second use had already taken a statement out of that set, so it stays.
void PersistentStoreCoordinator::letGoOfStatementsUsedOnce()
{
    std::lock_guard lock(d->mutex);
    d->keepsStatementsFromFirstUse = false;
    for (const QString& sql : std::as_const(d->keptStatementsUsedOnce)) {
        // This drops only the cache's share: a caller still holding the shared pointer can finish
        // with the statement.
        d->statements.remove(sql);
        // Its next use is its second.
        d->statementsUsedOnce.insert(qHash(sql));
    }
    d->keptStatementsUsedOnce = {};
    d->statements.squeeze();
}

void PersistentStoreCoordinator::letGoOfCachedPages()
{
    // SQLite frees the pages it does not need at the moment and reads them from the file again
    // when they are wanted.
    std::lock_guard lock(d->mutex);
    if (d->db)
        sqlite3_db_release_memory(d->db);
}

bool PersistentStoreCoordinator::isOpen() const
{
    std::lock_guard lock(d->mutex);
    return d->db != nullptr;
}

QString PersistentStoreCoordinator::filePath() const
{
    // Closing does not clear the path, so it still names the last file that SQLite opened, even
    // after a later step of open() failed.
    std::lock_guard lock(d->mutex);
    return d->filePath;
}

QString PersistentStoreCoordinator::storeIdentifier() const
{
    // Reads the copy guarded by the keys mutex, so a caller does not wait for a save in progress.
    std::lock_guard lock(d->keyMutex);
    return d->openStoreIdentifier;
}

ObjectID PersistentStoreCoordinator::newObjectID(const QString& entityName)
{
    // For an unknown name a default ObjectID is returned wherever the assertion lets the program
    // go on.
    const StoreEntity* entity = d->schema->entity(entityName);
    VL_ASSERT(entity, QStringLiteral("Unknown entity %1").arg(entityName));
    return entity ? newObjectID(*entity) : ObjectID();
}

// Keys are counted per table, not per entity, because entities that share a table share its key
// column. The map holds the next free key: with 8 there, this call returns 8 and leaves 9.
ObjectID PersistentStoreCoordinator::newObjectID(const StoreEntity& entity)
{
    const QString& entityName = entity.name;
    {
        std::lock_guard lock(d->keyMutex);
        if (const auto next = d->nextPrimaryKeys.find(entity.table); next != d->nextPrimaryKeys.end())
            return ObjectID(d->openStoreIdentifier, entityName, (*next)++);
    }
    // The table's first insert since the open waits for the connection once; the keys mutex is not
    // held meanwhile, since a save takes it inside the connection's.
    const qint64 first = d->firstFreePrimaryKey(entity.table);
    std::lock_guard lock(d->keyMutex);
    // Another thread may have taken the table's first key meanwhile.
    auto next = d->nextPrimaryKeys.find(entity.table);
    // Two threads may both have computed 8 as the first key. The first to get here stores it and
    // takes 8; the second finds 9 and takes that, so its own computed value is ignored.
    if (next == d->nextPrimaryKeys.end())
        next = d->nextPrimaryKeys.insert(entity.table, first);
    return ObjectID(d->openStoreIdentifier, entityName, (*next)++);
}

// The statement is kept from its first use, and the cache owns it. The bare pointer, which the
// insert, update and join writes store, holds until forgetStatements(), which clears those writes
// along with the cache.
SqliteStatement* PersistentStoreCoordinator::Private::statement(const QString& sql, QString* message)
{
    if (const auto found = statements.constFind(sql); found != statements.cend()) {
        // A write holds on to its statement, which must then outlast the start's letting go.
        if (keepsStatementsFromFirstUse)
            keptStatementsUsedOnce.remove(sql);
        return found->get();
    }
    auto prepared = std::make_shared<SqliteStatement>(db, sql);
    if (!prepared->isValid()) {
        if (message)
            *message = lastMessage();
        return nullptr;
    }
    statements.insert(sql, prepared);
    return prepared.get();
}

// Outside the start phase, a text's first use only records its hash and the statement ends with
// the caller's pointer; the second use prepares it again and keeps it; the third finds it. Two
// texts with the same hash merely cause one to be kept a use early.
std::shared_ptr<SqliteStatement>
PersistentStoreCoordinator::Private::statementKeptOnRepeat(const QString& sql, QString* message)
{
    if (const auto found = statements.constFind(sql); found != statements.cend()) {
        if (keepsStatementsFromFirstUse)
            keptStatementsUsedOnce.remove(sql);
        return *found;
    }
    auto prepared = std::make_shared<SqliteStatement>(db, sql);
    if (!prepared->isValid()) {
        if (message)
            *message = lastMessage();
        return nullptr;
    }
    if (keepsStatementsFromFirstUse) {
        statements.insert(sql, prepared);
        keptStatementsUsedOnce.insert(sql);
    } else if (statementsUsedOnce.remove(qHash(sql)))
        statements.insert(sql, prepared);
    else
        statementsUsedOnce.insert(qHash(sql));
    return prepared;
}

bool PersistentStoreCoordinator::Private::execute(const QString& sql, const QVariantList& values,
                                                  QString* message)
{
    const std::shared_ptr<SqliteStatement> prepared = statementKeptOnRepeat(sql, message);
    if (!prepared)
        return false;
    // The cached statement may carry the values of an earlier call, so they are bound anew each
    // time.
    prepared->bind(values);
    if (prepared->run())
        return true;
    if (message)
        *message = lastMessage();
    return false;
}

QString PersistentStoreCoordinator::Private::lastMessage() const
{
    // SQLite keeps only the latest error of a connection, so this must be read before the next
    // call on it, a ROLLBACK included.
    return QString::fromUtf8(sqlite3_errmsg(db));
}

int PersistentStoreCoordinator::Private::lastCode() const
{
    return sqlite3_extended_errcode(db);
}

const StoreTable* PersistentStoreCoordinator::Private::table(const QString& name) const
{
    for (const StoreTable& candidate : schema->tables())
        if (candidate.name == name)
            return &candidate;
    return nullptr;
}

// No message is handed back: callers read lastMessage() or lastCode() themselves. For a file that
// is no database, the failure shows here, as this is the first statement to read it.
bool PersistentStoreCoordinator::Private::listTables(QStringList* tables)
{
    const std::shared_ptr<SqliteStatement> listing =
        statementKeptOnRepeat(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), nullptr);
    if (!listing)
        return false;
    tables->clear();
    int result;
    while ((result = listing->step()) == SQLITE_ROW)
        tables->append(listing->text(0));
    listing->reset();
    // Anything but SQLITE_DONE means that the listing broke off, so an empty list counts as an
    // empty file only when this returns true.
    return result == SQLITE_DONE;
}

// Returns true with an empty list when it made the store, and true with a filled list when another
// opener got there first. BEGIN IMMEDIATE takes the write lock at once, so no one can add tables
// between the second look and the commit.
bool PersistentStoreCoordinator::Private::createStore(QStringList* tables, QString* message)
{
    // The tables are looked for again inside the write transaction: another opener may have made
    // them since they were first listed.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *message = lastMessage();
        return false;
    }
    if (!listTables(tables) || !tables->isEmpty()) {
        *message = lastMessage();
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return !tables->isEmpty();
    }
    storeIdentifier = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList sql{
        QStringLiteral("CREATE TABLE \"Z_METADATA\" (\"Z_KEY\" TEXT PRIMARY KEY, \"Z_VALUE\")"),
        QStringLiteral("CREATE TABLE \"Z_PRIMARYKEY\" (\"Z_TABLE\" TEXT PRIMARY KEY, \"Z_MAX\" INTEGER)")};
    for (const StoreTable& table : schema->tables())
        sql << createTableSql(table) << createIndexSql(table);
    for (const QString& statementText : std::as_const(sql)) {
        // DDL is run once, so it is not kept among the prepared statements.
        if (sqlite3_exec(db, statementText.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            *message = lastMessage();
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    const QString insert =
        QStringLiteral("INSERT INTO \"Z_METADATA\" (\"Z_KEY\", \"Z_VALUE\") VALUES (?, ?)");
    // The identifier and schema text are committed together with the tables, so another opener
    // sees either no tables or a complete store.
    if (!execute(insert, {QString::fromLatin1(StoreIdentifierKey), storeIdentifier}, message) ||
        !execute(insert, {QString::fromLatin1(SchemaKey), schema->description()}, message) ||
        !execute(QStringLiteral("COMMIT"), {}, message)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Adds what the model has and the file lacks: tables, columns (filled with their defaults) and
// indexes, and drops the indexes it no longer has. Anything else that differs is an incompatible store.
bool PersistentStoreCoordinator::Private::migrate(const QStringList& existingTables,
                                                  const QVariantMap& options, ErrorPtr* error)
{
    // The plan is drawn up by reading alone: steps change the schema, fills set defaults. Nothing
    // is written until the whole plan has been accepted.
    QStringList steps;
    QList<std::pair<QString, QVariantList>> fills;
    for (const StoreTable& table : schema->tables()) {
        if (!existingTables.contains(table.name)) {
            steps << createTableSql(table) << createIndexSql(table);
            continue;
        }
        QHash<QString, QString> existingColumns;
        sqlite3_stmt* info = nullptr;
        const QByteArray pragma =
            QStringLiteral("PRAGMA table_info(%1)").arg(StoreSchema::quoted(table.name)).toUtf8();
        if (sqlite3_prepare_v2(db, pragma.constData(), -1, &info, nullptr) == SQLITE_OK)
            while (sqlite3_step(info) == SQLITE_ROW)
                existingColumns.insert(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))));
        sqlite3_finalize(info);
        for (const StoreColumn& column : table.columns) {
            const auto existing = existingColumns.constFind(column.name);
            if (existing == existingColumns.cend()) {
                // Rows already in the table could not be given values for missing key columns. A
                // missing Z_ENT is refused, since it lacks the final underscore, while a column
                // whose name starts with Z_ENT_ may be added.
                if (column.name.startsWith(QLatin1String("Z_")) &&
                    !column.name.startsWith(QLatin1String("Z_ENT_"))) {
                    setError(error,
                             storeError(StoreErrorCode::IncompatibleVersion,
                                        QStringLiteral("Table %1 lacks its key columns.").arg(table.name),
                                        filePath));
                    return false;
                }
                steps.append(
                    QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                        .arg(StoreSchema::quoted(table.name), StoreSchema::quoted(column.name), column.type));
                for (const EntityDescription& entity : model->entities()) {
                    if (model->rootEntityName(entity.name()) != table.name)
                        continue;
                    for (const AttributeDescription& attribute : entity.attributes()) {
                        const QVariant value =
                            StoreSchema::canonicalValue(attribute.type, attribute.defaultValue);
                        // Without a valid default no fill is needed: the added column reads as
                        // NULL in the existing rows.
                        if (attribute.name != column.name || !value.isValid())
                            continue;
                        // The order follows the placeholders: the default for SET comes first,
                        // then the entity names for IN. Two names A and B give IN (?,?) with the
                        // values default, A, B.
                        QVariantList values{value};
                        QStringList marks;
                        for (const QString& kind : model->subEntityNames(entity.name())) {
                            values.append(kind);
                            marks.append(QStringLiteral("?"));
                        }
                        fills.append(
                            {QStringLiteral("UPDATE %1 SET %2 = ? WHERE \"Z_ENT\" IN (%3)")
                                 .arg(StoreSchema::quoted(table.name), StoreSchema::quoted(column.name),
                                      marks.join(QLatin1Char(','))),
                             values});
                    }
                }
            } else if (existing->compare(column.type, Qt::CaseInsensitive) != 0) {
                // Existing columns are never converted. The comparison ignores case, so integer
                // and INTEGER match, while TEXT against INTEGER refuses the store before anything
                // is written.
                setError(error, storeError(StoreErrorCode::IncompatibleVersion,
                                           QStringLiteral("Column %1 of %2 is %3, the model needs %4.")
                                               .arg(column.name, table.name, *existing, column.type),
                                           filePath));
                return false;
            }
        }
        // These follow the table's ADD COLUMN steps, so an index may cover a column that was only
        // just added.
        steps << dropOutdatedIndexSql(db, table) << createIndexSql(table);
    }
    // Indexes change no record: they need no consent.
    const bool needsMigration =
        !fills.isEmpty() || std::any_of(steps.cbegin(), steps.cend(), [](const QString& step) {
            // Index steps are told apart by how their text begins, so these prefixes must match
            // what createIndexSql() and dropOutdatedIndexSql() write; otherwise a mere index
            // change would need consent.
            return !step.startsWith(QLatin1String("CREATE INDEX IF NOT EXISTS")) &&
                   !step.startsWith(QLatin1String("DROP INDEX IF EXISTS"));
        });
    if (needsMigration &&
        !options.value(QString::fromLatin1(MigratePersistentStoresAutomaticallyOption)).toBool()) {
        setError(error, storeError(StoreErrorCode::IncompatibleVersion,
                                   QStringLiteral(
                                       "The data store needs an upgrade, and automatic upgrades are off."),
                                   filePath));
        return false;
    }

    QString message;
    auto run = [&](const QString& sql) {
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        message = lastMessage();
        return false;
    };
    bool succeeded = run(QStringLiteral("BEGIN IMMEDIATE"));
    // After the first failure the remaining steps are skipped, so the message stays that of the
    // step that failed.
    for (const QString& step : std::as_const(steps))
        succeeded = succeeded && run(step);
    // Statements prepared before the schema changed are dropped; they would be prepared again anyway.
    forgetStatements();
    // The fills wait until the steps have run because SQLite cannot prepare an UPDATE that names a
    // column not yet there.
    for (const auto& [sql, values] : std::as_const(fills))
        succeeded = succeeded && execute(sql, values, &message);
    // Written in the same transaction as the changes: after a rollback the file keeps its old
    // text, and the next open tries the migration again.
    succeeded = succeeded &&
                execute(QStringLiteral(
                            "INSERT OR REPLACE INTO \"Z_METADATA\" (\"Z_KEY\", \"Z_VALUE\") VALUES (?, ?)"),
                        {QString::fromLatin1(SchemaKey), schema->description()}, &message);
    succeeded = succeeded && run(QStringLiteral("COMMIT"));
    if (!succeeded) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        setError(error, storeError(StoreErrorCode::MigrationFailed, message, filePath));
        return false;
    }
    return true;
}

// Expects the connection's mutex to be held, which guards the saved maxima; the keys mutex is
// taken only for the part that newObjectID() reads without the connection.
bool PersistentStoreCoordinator::Private::loadPrimaryKeys(QString* message)
{
    savedMaxPrimaryKeys.clear();
    const std::shared_ptr<SqliteStatement> saved =
        statementKeptOnRepeat(QStringLiteral("SELECT \"Z_TABLE\", \"Z_MAX\" FROM \"Z_PRIMARYKEY\""), message);
    if (!saved)
        return false;
    while (saved->step() == SQLITE_ROW)
        savedMaxPrimaryKeys.insert(saved->text(0), saved->integer(1));
    saved->reset();
    // Each table's next key is found at its first insert: reading every table's highest key here
    // was most of the open's statement preparation.
    std::lock_guard lock(keyMutex);
    // Counters from the store opened before must go, or its keys would be carried on in this one.
    nextPrimaryKeys.clear();
    openStoreIdentifier = storeIdentifier;
    return true;
}

// Takes the higher of the recorded maximum and the highest key in the table. With 12 recorded and
// rows only up to 9, the answer is 13, so the keys of deleted records 10 to 12 are not given
// again.
qint64 PersistentStoreCoordinator::Private::firstFreePrimaryKey(const QString& table)
{
    std::lock_guard lock(mutex);
    qint64 highest = savedMaxPrimaryKeys.value(table);
    if (!db)
        return highest + 1;
    const std::shared_ptr<SqliteStatement> maximum = statementKeptOnRepeat(
        QStringLiteral("SELECT max(\"Z_PK\") FROM %1").arg(StoreSchema::quoted(table)), nullptr);
    if (maximum && maximum->step() == SQLITE_ROW)
        highest = qMax(highest, maximum->integer(0));
    // Stepping stopped on the row, so the reset is what ends the read; a read left open would hold
    // on to its snapshot of the log.
    if (maximum)
        maximum->reset();
    return highest + 1;
}

// Expects the connection's mutex to be held and may run with nothing open. Cached statements go
// first, since SQLite closes the file only once its statements are finalized.
void PersistentStoreCoordinator::Private::closeConnection()
{
    forgetStatements();
    // Its connection goes first: the last one to close copies the log into the file.
    if (db)
        sqlite3_wal_hook(db, nullptr, nullptr);
    checkpointer.reset();
    // A statement still held (the metadata read of a failed open) would keep sqlite3_close from
    // closing the file at all; the connection then closes with that statement's end.
    if (db)
        sqlite3_close_v2(db);
    db = nullptr;
    storeIdentifier.clear();
    // Taken inside the connection's mutex, the same order as in a save, so the two cannot wait for
    // each other.
    std::lock_guard lock(keyMutex);
    openStoreIdentifier.clear();
}
