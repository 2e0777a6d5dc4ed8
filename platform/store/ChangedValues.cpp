#include "ChangedValues.h"

ChangedValues::ChangedValues(const QHash<QString, QVariant>& values)
    : m_record(values)
{
}

ChangedValues::ChangedValues(ChangedValues keys, const QHash<QString, QVariant>& values)
    : m_entries(std::move(keys.m_entries))
    , m_record(values)
    , m_namesRecordKeys(true)
{
}

ChangedValues::ChangedValues(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto& [key, value] : values)
        insert(key, value);
}

QVariant ChangedValues::value(const QString& key) const
{
    const QVariant* found = find(key);
    return found ? *found : QVariant();
}

const QVariant* ChangedValues::find(const QString& key) const
{
    for (const Entry& entry : m_entries)
        if (entry.key == key)
            return m_namesRecordKeys ? &recordValue(key) : &entry.value;
    if (m_namesRecordKeys)
        return nullptr;
    const auto found = m_record.constFind(key);
    return found != m_record.cend() ? &*found : nullptr;
}

const QVariant& ChangedValues::recordValue(const QString& key) const
{
    static const QVariant none;
    const auto found = m_record.constFind(key);
    return found != m_record.cend() ? *found : none;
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

QHash<QString, QVariant> ChangedValues::toHash() const
{
    if (m_entries.isEmpty() && !m_namesRecordKeys)
        return m_record;
    QHash<QString, QVariant> values;
    forEach([&](const QString& key, const QVariant& value) { values.insert(key, value); });
    return values;
}
