#pragma once

#include "RecordLayout.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// Values of one record by key. A change touches one or two of a record's dozen keys, and a hash of
// one key allocates room for 48 (about 3 KB) for every changed record of a save, so the keys a
// record changed are a short list in the order they were first set. What a save reports shares
// the record's own values instead of copying them: all of them for a record it inserted, the
// listed keys of them for one it updated.
class ChangedValues {
public:
    ChangedValues() = default;
    // All of a record's values, laid out as `layout` says.
    ChangedValues(std::shared_ptr<const RecordLayout> layout, const RecordValues& values);
    // The keys of `keys` (its values are not used), with their values in `values`.
    ChangedValues(ChangedValues keys, std::shared_ptr<const RecordLayout> layout, const RecordValues& values);
    ChangedValues(std::initializer_list<std::pair<QString, QVariant>> values);

    bool isEmpty() const { return m_entries.isEmpty() && (m_namesRecordKeys || m_record.isEmpty()); }
    qsizetype size() const
    {
        return m_namesRecordKeys ? m_entries.size() : m_entries.size() + m_record.size();
    }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    QVariant value(const QString& key) const;
    // The value of the key, or null when it has none.
    const QVariant* find(const QString& key) const;
    // As find, for a key at `position` of the record's layout: a record's whole values answer
    // without a look-up.
    const QVariant* find(const QString& key, qsizetype position) const;
    // All of a record's values in `layout`, as a save reports an inserted record.
    bool isWholeRecord(const RecordLayout& layout) const
    {
        return m_entries.isEmpty() && !m_namesRecordKeys && m_layout.get() == &layout;
    }
    // Replaces the key's value, or adds the key last (a list of values of its own only).
    void insert(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void clear() { *this = ChangedValues(); }
    // Calls the function with each key and its value.
    template <class Function> void forEach(Function&& function) const;
    // The values at their positions in `layout`, keys it lacks left out (shared when they are all
    // of a record's values in that layout).
    RecordValues valuesInLayout(const RecordLayout& layout) const;

private:
    struct Entry {
        QString key;
        QVariant value;
    };
    const QVariant* recordValue(const QString& key) const;

    QList<Entry> m_entries;                       // keys with values of their own, or keys of m_record alone
    std::shared_ptr<const RecordLayout> m_layout; // the keys of m_record's positions
    RecordValues m_record;                        // the record's values, shared
    bool m_namesRecordKeys = false; // m_entries name the keys of m_record; else m_record is whole
};

template <class Function> void ChangedValues::forEach(Function&& function) const
{
    static const QVariant none;
    if (m_namesRecordKeys) {
        for (const Entry& entry : m_entries) {
            const QVariant* value = recordValue(entry.key);
            function(entry.key, value ? *value : none);
        }
        return;
    }
    for (const Entry& entry : m_entries)
        function(entry.key, entry.value);
    for (qsizetype i = 0; i < m_record.size(); ++i)
        function(m_layout->key(i), m_record.at(i));
}
