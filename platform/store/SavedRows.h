#pragma once

#include "ObjectID.h"
#include "RecordLayout.h"

#include <QHash>

struct ContextDidSaveInfo;
class StoreSchema;

// The rows a context learned from saves, its own and those it merged, as they were written: the
// records of a save are mostly read right after it (a list of what another context just stored), and
// their values are in memory already. A table's rows are the stored ones only while the context has
// taken every save of that table, and the store has not written it since; a read asks with the
// store's last write of the table and gets nothing otherwise.
class SavedRows {
public:
    // Rows kept at most, over all tables; a save that would pass it lets go of the older ones first.
    static constexpr qsizetype Capacity = 4096;

    // Takes what the save wrote: the rows it inserted, the keys it changed of rows kept; the rows it
    // deleted go.
    void take(const ContextDidSaveInfo& info, const StoreSchema& schema);
    // The rows kept of the table, when the store last wrote it in the save `lastWrite`.
    const QHash<ObjectID, RecordValues>* rows(const QString& table, quint64 lastWrite) const;
    qsizetype size() const { return m_size; }

private:
    struct Table {
        quint64 write = 0; // the last save of the table taken
        QHash<ObjectID, RecordValues> rows;
    };
    void remove(Table& table, const ObjectID& id);
    void clearRows();

    QHash<QString, Table> m_tables;
    qsizetype m_size = 0;
};
