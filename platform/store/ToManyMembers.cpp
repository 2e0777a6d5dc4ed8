/*
 * Keeps the ordered members of a to-many relationship together with a set of their ids and
 * optional indexes by attribute value. The id set is always current, while a removed member stays
 * in the list, named in m_removed, until compact drops it. Whatever reads the list must therefore
 * compact first. Appends and removals also update the value indexes or discard them.
 */
#include "ToManyMembers.h"

#include "ManagedObject.h"

void ToManyMembers::append(const ObjectID& id, std::shared_ptr<ManagedObject> object)
{
    if (m_ids.contains(id))
        return;
    // Removed and added again: the member goes to the end, so its old entry must go first.
    if (m_removed.contains(id))
        compact();
    m_ids.insert(id);
    // Must come before the object is moved into the list, which leaves the pointer empty.
    indexMember(id, object.get());
    m_members.append({id, std::move(object)});
}

void ToManyMembers::remove(const ObjectID& id)
{
    if (!m_ids.remove(id))
        return;
    m_removed.insert(id);
    for (ValueIndex& index : m_valueIndexes) {
        // The key noted at indexing is used, since the attribute may have changed since. A member
        // left out of the index has none.
        const auto key = index.keyOfMember.constFind(id);
        if (key == index.keyOfMember.cend())
            continue;
        QList<ObjectID>& members = index.membersByKey[*key];
        members.removeOne(id);
        if (members.isEmpty())
            index.membersByKey.remove(*key);
        index.keyOfMember.erase(key);
    }
}

const QList<ToManyMembers::Member>& ToManyMembers::members() const
{
    compact();
    return m_members;
}

const ToManyMembers::Member* ToManyMembers::lastMember() const
{
    // The last entry may be a removed one.
    compact();
    return m_members.isEmpty() ? nullptr : &m_members.last();
}

// An e followed by a combining accent gives the same key as the single letter é.
QString ToManyMembers::valueKey(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString().normalized(QString::NormalizationForm_C);
    return value.toString();
}

bool ToManyMembers::hasValueIndex(const QString& attribute, quint64 generation) const
{
    const auto index = m_valueIndexes.constFind(attribute);
    return index != m_valueIndexes.cend() && index->generation == generation;
}

void ToManyMembers::buildValueIndex(const QString& attribute, quint64 generation,
                                    const QHash<ObjectID, std::shared_ptr<ManagedObject>>& found)
{
    ValueIndex index;
    index.generation = generation;
    index.keyOfMember.reserve(m_ids.size());
    // Removed members would otherwise be indexed too.
    compact();
    for (Member& member : m_members) {
        if (!member.object)
            member.object = found.value(member.id);
        if (!member.object)
            continue;
        const QString key = valueKey(member.object->value(attribute));
        index.membersByKey[key].append(member.id);
        index.keyOfMember.insert(member.id, key);
    }
    m_valueIndexes.insert(attribute, std::move(index));
}

// An empty list can also mean that there is no index, and the generation is not checked, so ask
// hasValueIndex first.
QList<ObjectID> ToManyMembers::indexedMembers(const QString& attribute, const QString& key) const
{
    const auto index = m_valueIndexes.constFind(attribute);
    return index == m_valueIndexes.cend() ? QList<ObjectID>() : index->membersByKey.value(key);
}

void ToManyMembers::indexMember(const ObjectID& id, const ManagedObject* object)
{
    if (m_valueIndexes.isEmpty())
        return;
    // A member not at hand cannot be placed: its indexes are built again on their next use.
    if (!object) {
        m_valueIndexes.clear();
        return;
    }
    for (auto index = m_valueIndexes.begin(); index != m_valueIndexes.end(); ++index) {
        const QString key = valueKey(object->value(index.key()));
        // Added at the end, as in the list itself, which keeps the relationship's order.
        index->membersByKey[key].append(id);
        index->keyOfMember.insert(id, key);
    }
}

// Drops all pending removals in one pass, so removing many members does not shift the list each
// time.
void ToManyMembers::compact() const
{
    if (m_removed.isEmpty())
        return;
    m_members.removeIf([&](const Member& member) { return m_removed.contains(member.id); });
    m_removed.clear();
}
