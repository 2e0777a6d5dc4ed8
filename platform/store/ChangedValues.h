#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// Values of one record by key: the few keys it changed, kept as a short list in the order they
// were first set (a change touches one or two of a record's dozen keys, and a hash of one key
// allocates room for 48, about 3 KB, for every changed record of a save), or, for a record a save
// inserted, all of its values, shared with the record rather than copied.
class ChangedValues {
public:
    ChangedValues() = default;
    // All of a record's values, shared.
    explicit ChangedValues(const QHash<QString, QVariant>& values);
    ChangedValues(std::initializer_list<std::pair<QString, QVariant>> values);

    bool isEmpty() const { return m_entries.isEmpty() && m_all.isEmpty(); }
    qsizetype size() const { return m_entries.size() + m_all.size(); }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    QVariant value(const QString& key) const;
    // The value of the key, or null when it has none.
    const QVariant* find(const QString& key) const;
    // Replaces the key's value, or adds the key last.
    void insert(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void clear();
    // Replaces each key's value with the one the function gives for it (keys stay).
    template <class Function> void replaceValues(Function&& valueOf);
    // Calls the function with each key and its value.
    template <class Function> void forEach(Function&& function) const;
    // All keys and values as a hash (shared when they were given as one).
    QHash<QString, QVariant> toHash() const;

private:
    struct Entry {
        QString key;
        QVariant value;
    };
    QList<Entry> m_entries;
    QHash<QString, QVariant> m_all;
};

template <class Function> void ChangedValues::replaceValues(Function&& valueOf)
{
    for (Entry& entry : m_entries)
        entry.value = valueOf(entry.key);
    for (auto it = m_all.begin(); it != m_all.end(); ++it)
        it.value() = valueOf(it.key());
}

template <class Function> void ChangedValues::forEach(Function&& function) const
{
    for (const Entry& entry : m_entries)
        function(entry.key, entry.value);
    for (auto it = m_all.cbegin(); it != m_all.cend(); ++it)
        function(it.key(), it.value());
}
