#include "ChangedValues.h"

ChangedValues::ChangedValues(const QHash<QString, QVariant>& values)
    : m_all(values)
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
            return &entry.value;
    if (const auto found = m_all.constFind(key); found != m_all.cend())
        return &*found;
    return nullptr;
}

void ChangedValues::insert(const QString& key, const QVariant& value)
{
    if (!m_all.isEmpty()) {
        if (const auto found = m_all.find(key); found != m_all.end()) {
            *found = value;
            return;
        }
    }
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
    if (!m_all.isEmpty())
        m_all.remove(key);
    m_entries.removeIf([&](const Entry& entry) { return entry.key == key; });
}

void ChangedValues::clear()
{
    m_entries.clear();
    m_all.clear();
}

QHash<QString, QVariant> ChangedValues::toHash() const
{
    if (m_entries.isEmpty())
        return m_all;
    QHash<QString, QVariant> values = m_all;
    for (const Entry& entry : m_entries)
        values.insert(entry.key, entry.value);
    return values;
}
