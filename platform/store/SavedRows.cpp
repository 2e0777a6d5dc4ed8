#include "SavedRows.h"

#include "ManagedObjectContext.h"
#include "StoreSchema.h"

void SavedRows::take(const ContextDidSaveInfo& info, const StoreSchema& schema)
{
    // The tables whose rows this save brings up to date. One that missed a save keeps none of its
    // older rows; a save older than the last one taken (merges may come out of order) brings nothing
    // newer than what is kept, and its records cannot be among those newer saves inserted.
    QHash<QString, bool> current;
    if (info.write.sequence > 0) {
        for (auto it = info.write.previousByTable.cbegin(); it != info.write.previousByTable.cend(); ++it) {
            Table& table = m_tables[it.key()];
            if (info.write.sequence < table.write) {
                current.insert(it.key(), false);
                continue;
            }
            if (table.write != it.value()) {
                m_size -= table.rows.size();
                table.rows.clear();
            }
            table.write = info.write.sequence;
            current.insert(it.key(), true);
        }
    }
    // IDs of one entity come in runs: one look-up per run.
    const StoreEntity* entity = nullptr;
    const auto entityOf = [&](const ObjectID& id) {
        if (!entity || entity->name != id.entityName())
            entity = schema.entity(id.entityName());
        return entity;
    };
    for (const ObjectID& id : info.deleted)
        if (const StoreEntity* deleted = entityOf(id))
            if (const auto table = m_tables.find(deleted->table); table != m_tables.end())
                remove(*table, id);
    for (const ObjectID& id : info.updated) {
        const StoreEntity* updated = entityOf(id);
        const auto table = updated ? m_tables.find(updated->table) : m_tables.end();
        if (table == m_tables.end())
            continue;
        const auto row = table->rows.find(id);
        const auto changed = info.changedValues.constFind(id);
        if (row == table->rows.end() || changed == info.changedValues.cend() || changed->isEmpty())
            continue;
        if (!current.value(updated->table)) {
            remove(*table, id);
            continue;
        }
        changed->forEach([&](const QString& key, const QVariant& value) {
            const qsizetype position = updated->valuePosition(key);
            if (position >= 0 && position < row->size())
                (*row)[position] = value;
        });
    }
    if (m_size + info.inserted.size() > Capacity)
        clearRows();
    for (const ObjectID& id : info.inserted) {
        if (m_size >= Capacity)
            break;
        const StoreEntity* inserted = entityOf(id);
        if (!inserted || !current.value(inserted->table))
            continue;
        // An inserted record's saved values are all of its values, shared with the record.
        const auto changed = info.changedValues.constFind(id);
        if (changed == info.changedValues.cend() || !changed->isWholeRecord(*inserted->layout))
            continue;
        Table& table = m_tables[inserted->table];
        const qsizetype before = table.rows.size();
        table.rows.insert(id, changed->valuesInLayout(*inserted->layout));
        m_size += table.rows.size() - before;
    }
}

const QHash<ObjectID, RecordValues>* SavedRows::rows(const QString& table, quint64 lastWrite) const
{
    const auto found = m_tables.constFind(table);
    if (found == m_tables.cend() || found->write != lastWrite || found->rows.isEmpty())
        return nullptr;
    return &found->rows;
}

void SavedRows::remove(Table& table, const ObjectID& id)
{
    m_size -= table.rows.remove(id) ? 1 : 0;
}

void SavedRows::clearRows()
{
    for (Table& table : m_tables)
        table.rows.clear();
    m_size = 0;
}
