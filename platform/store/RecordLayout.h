#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A record's values by position: its entity's attributes, then its to-one relationships. A table of
// a dozen keys costs a hash of room for 48 in every record, and its first write copies the whole
// hash; a list is one block, shared until written.
using RecordValues = QList<QVariant>;

// Where each key of one entity lies in its records' values, and which of the entity's relationships
// a key names; made once per entity. One hash answers both: a hash of a few keys allocates room for
// 48, and the schema holds one per entity.
class RecordLayout {
public:
    // A key of the records' values, placed after the others.
    void append(const QString& key);
    // The key names the entity's relationship at that index (to-many keys have no place in the values).
    void setRelationship(const QString& key, qsizetype index);
    qsizetype size() const { return m_keys.size(); }
    const QString& key(qsizetype position) const { return m_keys[position]; }
    // -1 for a key the entity's records do not hold.
    qsizetype position(const QString& key) const
    {
        const auto found = m_places.constFind(key);
        return found == m_places.cend() ? -1 : found->position;
    }
    // -1 for a key that names no relationship.
    qsizetype relationship(const QString& key) const
    {
        const auto found = m_places.constFind(key);
        return found == m_places.cend() ? -1 : found->relationship;
    }

private:
    struct Place {
        qint32 position = -1;
        qint32 relationship = -1;
    };
    QStringList m_keys;
    QHash<QString, Place> m_places;
};
