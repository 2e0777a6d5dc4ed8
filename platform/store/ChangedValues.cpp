/*
 * Looks up values by key in a short list of entries, scanned in order, and in a record reached
 * through its layout. m_namesRecordKeys decides how they combine: when set, the list only selects
 * keys and the record supplies the values; otherwise entries answer first and the record after
 * them.
 */
#include "ChangedValues.h"

ChangedValues::ChangedValues(std::shared_ptr<const RecordLayout> layout, const RecordValues& values)
    : m_layout(std::move(layout))
    , m_record(values)
{
}

ChangedValues::ChangedValues(ChangedValues keys, std::shared_ptr<const RecordLayout> layout,
                             const RecordValues& values)
    : m_entries(std::move(keys.m_entries))
    , m_layout(std::move(layout))
    , m_record(values)
    , m_namesRecordKeys(true)
{
}

ChangedValues::ChangedValues(std::initializer_list<std::pair<QString, QVariant>> values)
{
    // Going through insert keeps keys unique: a=1, b=2, a=3 becomes a=3, b=2.
    for (const auto& [key, value] : values)
        insert(key, value);
}

QVariant ChangedValues::value(const QString& key) const
{
    // A missing key and a key holding an invalid QVariant look alike here; find tells them apart.
    const QVariant* found = find(key);
    return found ? *found : QVariant();
}

const QVariant* ChangedValues::find(const QString& key) const
{
    for (const Entry& entry : m_entries) {
        if (entry.key != key)
            continue;
        if (!m_namesRecordKeys)
            return &entry.value;
        // A listed key counts as present even if the record has no value for it, so it yields an
        // empty value, not null. Being static, that value outlives the call.
        static const QVariant none;
        const QVariant* value = recordValue(key);
        return value ? value : &none;
    }
    // With named keys, an unlisted key is null even when the record holds a value for it.
    return m_namesRecordKeys ? nullptr : recordValue(key);
}

const QVariant* ChangedValues::find(const QString& key, qsizetype position) const
{
    // The position is only a hint: unless the layout has this very key there, the ordinary look-up
    // decides.
    if (m_entries.isEmpty() && !m_namesRecordKeys && m_layout && position >= 0 &&
        position < m_record.size() && m_layout->key(position) == key)
        return &m_record.at(position);
    return find(key);
}

const QVariant* ChangedValues::recordValue(const QString& key) const
{
    const qsizetype position = m_layout ? m_layout->position(key) : -1;
    // A record may be shorter than its layout: position 5 in a record of 4 values gives null.
    return position >= 0 && position < m_record.size() ? &m_record.at(position) : nullptr;
}

void ChangedValues::insert(const QString& key, const QVariant& value)
{
    for (Entry& entry : m_entries) {
        if (entry.key == key) {
            entry.value = value;
            return;
        }
    }
    m_entries.append(Entry{key, value});
}

void ChangedValues::remove(const QString& key)
{
    m_entries.removeIf([&](const Entry& entry) { return entry.key == key; });
}

RecordValues ChangedValues::valuesInLayout(const RecordLayout& layout) const
{
    if (isWholeRecord(layout))
        return m_record;
    // Keys outside the layout are dropped: with layout a, b, c, the entries b=2 and z=9 fill only
    // position 1.
    RecordValues values(layout.size());
    forEach([&](const QString& key, const QVariant& value) {
        if (const qsizetype position = layout.position(key); position >= 0)
            values[position] = value;
    });
    return values;
}
