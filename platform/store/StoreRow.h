#pragma once

#include "ChangedValues.h"
#include "ObjectID.h"
#include "RecordLayout.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

struct StoreEntity;

// One record as the store holds it: attributes and to-one relationships (as ObjectID) in its
// entity's layout.
struct StoreRow {
    ObjectID id;
    RecordValues values;
};

// Some values of one record, in the order a values fetch named their keys.
struct StoreValues {
    ObjectID id;
    QVariantList values;
};

// One row of a join table, oriented as the table is (source is the Z_SRC side).
struct JoinRow {
    QString table;
    ObjectID source;
    ObjectID destination;

    friend bool operator==(const JoinRow& a, const JoinRow& b)
    {
        return a.table == b.table && a.source == b.source && a.destination == b.destination;
    }
};

inline size_t qHash(const JoinRow& row, size_t seed = 0)
{
    return qHashMulti(seed, row.table, row.source, row.destination);
}

// The changes name the saving context's records, which outlive the write: taking shares of
// thousands of records' values would touch each record twice more.
struct StoreInsert {
    const StoreEntity* entity;
    const ObjectID* id;
    const RecordValues* values;
};

// One changed record: its values, of which only the changed keys (those with a saved value) are
// written.
struct StoreUpdate {
    const StoreEntity* entity;
    const ObjectID* id;
    const RecordValues* values;
    const ChangedValues* savedValues;
};

// Everything one save writes, in one transaction.
struct StoreChanges {
    QList<StoreInsert> inserted;
    QList<StoreUpdate> updated;
    QList<ObjectID> deleted;
    QList<JoinRow> joinsAdded; // in the order they were made; written after the removals
    QList<JoinRow> joinsRemoved;
};
