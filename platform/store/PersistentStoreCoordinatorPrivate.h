#pragma once

#include "FairMutex.h"
#include "PersistentStoreCoordinator.h"
#include "SqliteStatement.h"
#include "StoreCheckpointer.h"
#include "StoreRow.h"
#include "StoreSchema.h"
#include "StoreWrite.h"

#include <QHash>
#include <QSet>
#include <mutex>

struct sqlite3;

struct PersistentStoreCoordinator::Private {
    std::shared_ptr<const ManagedObjectModel> model;
    std::shared_ptr<const StoreSchema> schema;

    // Guards the connection and everything below it; fair, so that a read in parts away from the
    // main thread lets the main thread's reads and saves in between its parts.
    mutable FairMutex mutex;
    sqlite3* db = nullptr;
    std::unique_ptr<StoreCheckpointer> checkpointer; // while db is open
    QString filePath;
    QString storeIdentifier;
    QHash<QString, std::shared_ptr<SqliteStatement>> statements;
    QSet<size_t> statementsUsedOnce; // hashes of their texts
    // Until letGoOfStatementsUsedOnce(), reads keep their statements from the first use, and these
    // are the ones no second use has come for yet.
    bool keepsStatementsFromFirstUse = true;
    QSet<QString> keptStatementsUsedOnce;
    // A prepared write of one entity's rows and the keys it binds, in order; a to-one binds its
    // destination's key and, where the table names the destination's entity, that name.
    struct RowWrite {
        struct Key {
            QString name;
            qsizetype position = 0; // in the record's values
            const StoreRelationship* toOne = nullptr;
        };
        SqliteStatement* statement = nullptr; // owned by `statements`
        QList<Key> keys;
        int parametersPerRow = 0; // inserts
    };
    // By entity and the number of rows one statement inserts.
    QHash<std::pair<const StoreEntity*, int>, RowWrite> insertWrites;
    // By the positions of the changed keys in the entity.
    QHash<std::pair<const StoreEntity*, QList<qsizetype>>, RowWrite> updateWrites;
    // By join table and the number of rows one statement inserts; owned by `statements`.
    QHash<std::pair<QString, int>, SqliteStatement*> joinInserts;
    // The last entity a run of IDs named. An ID's entity name is one text for the life of the
    // process, so the IDs of a run find their entity by that text's place alone.
    struct LastEntity {
        const QString* name = nullptr;
        const StoreEntity* entity = nullptr;
    };
    // Where each of an entity's values lies among its table's columns, in the values' order; a to-one
    // also names the column of its destination's entity when it has one.
    struct ValueColumn {
        int column = 0;
        AttributeType type = AttributeType::String;
        const StoreRelationship* toOne = nullptr;
        int entityColumn = -1;
    };
    QHash<const StoreEntity*, QList<ValueColumn>> valueColumns;
    QHash<QString, qint64> savedMaxPrimaryKeys; // per table, as written in "Z_PRIMARYKEY"
    // Saves counted since the coordinator was made, and the last one that wrote each table's rows.
    quint64 writeCount = 0;
    QHash<QString, quint64> tableWrites;

    // Guards the next free primary keys, apart from the connection, so that inserts wait on a save
    // only for a table's first key.
    mutable std::mutex keyMutex;
    QHash<QString, qint64> nextPrimaryKeys; // per table that has handed out a key since the open
    QString openStoreIdentifier;            // storeIdentifier once the store is open

    // Prepared once per connection; nullptr with the SQLite message in *message on failure.
    SqliteStatement* statement(const QString& sql, QString* message);
    // As statement(), but kept only from its second use on: most of a start's reads (the open's own,
    // clean-ups, checks) run once, and their statements would stay for the life of the connection.
    // A statement used once goes when the answer lets go of it. While the coordinator keeps
    // statements from their first use, it is kept at once and counted as used once.
    std::shared_ptr<SqliteStatement> statementKeptOnRepeat(const QString& sql, QString* message);
    bool execute(const QString& sql, const QVariantList& values, QString* message);
    QString lastMessage() const;
    // Drops every prepared statement, with the row writes that use them.
    void forgetStatements();

    // Writes `rows` rows of the entity in one statement.
    const RowWrite* insertWrite(const StoreEntity& entity, int rows, QString* message);
    // Writes the rows, which come in runs of one entity, several rows a statement.
    bool insertRows(const QList<const StoreInsert*>& rows, QString* message);
    // Writes the join rows in their order, runs of one table several rows a statement.
    bool insertJoinRows(const QList<JoinRow>& rows, QString* message);
    bool deleteRows(const QList<ObjectID>& ids, QString* message);
    const RowWrite* updateWrite(const StoreEntity& entity, const ChangedValues& savedValues,
                                QString* message);
    static RowWrite rowWrite(const StoreEntity& entity, const QList<qsizetype>& keyIndexes,
                             QStringList* columns);
    // Binds the row's values of the write's keys from `index` on; answers the next free index.
    int bindKeys(const RowWrite& write, const RecordValues& values, int index, LastEntity* last) const;
    // The entity of that name, looked up only when it is not the last one's.
    const StoreEntity* entity(const QString& name, LastEntity* last) const;
    int lastCode() const;

    // With `owners`, each row also hands on the integer in the column after the table's columns.
    void readRows(SqliteStatement& statement, const StoreTable& table, QList<StoreRow>* rows,
                  QList<qint64>* owners, const SavedRows* saved) const;
    // Reads rows of the statement's keys ("Z_PK", "Z_ENT" and an owner's key after them), taking their
    // values from `known`; the places of rows it lacks are listed in *missing, their values left
    // empty. False, with nothing read, when most of the first rows are not known: then a read of the
    // whole rows costs less than this one and another for the rest.
    bool readKnownRows(SqliteStatement& statement, const StoreTable& table,
                       const QHash<ObjectID, RecordValues>& known, QList<StoreRow>* rows,
                       QList<qint64>* owners, QList<qsizetype>* missing) const;
    // The rows of the table with these keys, in no particular order; false with *message when the
    // read could not be made.
    bool readRowsWithKeys(const StoreTable& table, const QList<qint64>& primaryKeys, QList<StoreRow>* rows,
                          const SavedRows* saved, QString* message);
    // Counts the save and its tables in *written.
    void noteWrite(const StoreChanges& changes, StoreWrite* written);
    const StoreTable* table(const QString& name) const;
    // The entity of a to-one's destination in the row the statement is on.
    QString destinationEntity(const SqliteStatement& statement, const ValueColumn& column) const;

    bool listTables(QStringList* tables);
    // Makes the tables unless another opener made them first; then *tables names them.
    bool createStore(QStringList* tables, QString* message);
    bool migrate(const QStringList& existingTables, const QVariantMap& options, ErrorPtr* error);
    bool loadPrimaryKeys(QString* message);
    // Above the table's highest key, stored or recorded; takes the connection's mutex.
    qint64 firstFreePrimaryKey(const QString& table);
    void closeConnection();
};
