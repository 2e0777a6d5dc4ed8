#pragma once

#include "ObjectID.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

class ManagedObject;

// The loaded members of one to-many relationship of a record, in the relationship's order. The
// members are held, so that a loaded relationship does not read its records again one by one, and
// membership is a hash lookup. A removal leaves its entry in the list until the list is next read.
class ToManyMembers {
public:
    struct Member {
        ObjectID id;
        std::shared_ptr<ManagedObject> object; // null when the record was not at hand
    };

    bool contains(const ObjectID& id) const { return m_ids.contains(id); }
    qsizetype size() const { return m_ids.size(); }
    // A member already present keeps its place.
    void append(const ObjectID& id, std::shared_ptr<ManagedObject> object);
    void remove(const ObjectID& id);
    const QList<Member>& members() const;
    // The member that comes last; null when there is none.
    const Member* lastMember() const;

    // Members by the value of one of their attributes, so that finding one by name is no pass over
    // thousands. An index holds while the attribute's values are those of its generation (counted by
    // the context); appended and removed members keep it up to date.
    static QString valueKey(const QVariant& value); // strings in their composed Unicode form
    bool hasValueIndex(const QString& attribute, quint64 generation) const;
    // Members not at hand take their records from `found` and are held from now on; one not found
    // there is left out, as a reader of the members leaves it out.
    void buildValueIndex(const QString& attribute, quint64 generation,
                         const QHash<ObjectID, std::shared_ptr<ManagedObject>>& found);
    // The members whose attribute gives the key, in the relationship's order.
    QList<ObjectID> indexedMembers(const QString& attribute, const QString& key) const;

private:
    void compact() const;
    void indexMember(const ObjectID& id, const ManagedObject* object);

    struct ValueIndex {
        quint64 generation = 0;
        QHash<QString, QList<ObjectID>> membersByKey;
        QHash<ObjectID, QString> keyOfMember;
    };

    mutable QList<Member> m_members; // also the removed ones named in m_removed
    QSet<ObjectID> m_ids;
    mutable QSet<ObjectID> m_removed;
    QHash<QString, ValueIndex> m_valueIndexes; // by attribute
};
