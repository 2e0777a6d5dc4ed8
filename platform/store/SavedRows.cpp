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
    // IDs of one entity come in runs: its table is looked up once per run.
    const StoreEntity* entity = nullptr;
    Table* table = nullptr;
    bool isCurrent = false;
    const auto enter = [&](const ObjectID& id) {
        if (entity && entity->name == id.entityName())
            return entity != nullptr;
        entity = schema.entity(id.entityName());
        const auto found = entity ? m_tables.find(entity->table) : m_tables.end();
        table = found == m_tables.end() ? nullptr : &*found;
        isCurrent = entity && current.value(entity->table);
        return entity != nullptr;
    };
    for (const ObjectID& id : info.deleted)
        if (enter(id) && table)
            remove(*table, id);
    for (const ObjectID& id : info.updated) {
        if (!enter(id) || !table)
            continue;
        const auto row = table->rows.find(id);
        if (row == table->rows.end())
            continue;
        const auto changed = info.changedValues.constFind(id);
        if (changed == info.changedValues.cend() || changed->isEmpty())
            continue;
        if (!isCurrent) {
            remove(*table, id);
            continue;
        }
        changed->forEach([&](const QString& key, const QVariant& value) {
            const qsizetype position = entity->valuePosition(key);
            if (position >= 0 && position < row->size())
                (*row)[position] = value;
        });
    }
    if (m_size + info.inserted.size() > Capacity)
        clearRows();
    // A save's inserted records are mostly of one table: its rows grow once rather than doubling
    // their way up.
    if (!info.inserted.isEmpty() && enter(info.inserted.first()) && isCurrent && table)
        table->rows.reserve(table->rows.size() + qMin(info.inserted.size(), Capacity - m_size));
    for (const ObjectID& id : info.inserted) {
        if (m_size >= Capacity)
            break;
        if (!enter(id) || !isCurrent || !table)
            continue;
        // An inserted record's saved values are all of its values, shared with the record.
        const auto changed = info.changedValues.constFind(id);
        if (changed == info.changedValues.cend() || !changed->isWholeRecord(*entity->layout))
            continue;
        const qsizetype before = table->rows.size();
        table->rows.insert(id, changed->valuesInLayout(*entity->layout));
        m_size += table->rows.size() - before;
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
