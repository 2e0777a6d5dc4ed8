#pragma once

#include "ObjectID.h"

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

private:
    void compact() const;

    mutable QList<Member> m_members; // also the removed ones named in m_removed
    QSet<ObjectID> m_ids;
    mutable QSet<ObjectID> m_removed;
};
