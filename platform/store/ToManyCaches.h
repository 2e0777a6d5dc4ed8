#pragma once

#include "ToManyMembers.h"

#include <QList>
#include <QString>

// The to-many relationships one record has loaded, by key. A record loads one or two of them, and
// a hash of one key allocates room for 48 of its entries (about 3.5 KB a record), so they are a
// short list in the order they were loaded.
class ToManyCaches {
public:
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool contains(const QString& key) const { return find(key) != nullptr; }
    // The relationship's members, or null when it is not loaded. Valid until the next insert.
    const ToManyMembers* find(const QString& key) const;
    ToManyMembers* find(const QString& key);
    // A copy of the members; none when not loaded.
    ToManyMembers value(const QString& key) const;
    // The members, loaded empty when they were not loaded.
    ToManyMembers& operator[](const QString& key);
    void insert(const QString& key, ToManyMembers members);
    void remove(const QString& key);
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QString key;
        ToManyMembers members;
    };
    qsizetype indexOf(const QString& key) const;

    QList<Entry> m_entries;
};
