#include "ToManyMembers.h"

void ToManyMembers::append(const ObjectID& id, std::shared_ptr<ManagedObject> object)
{
    if (m_ids.contains(id))
        return;
    // Removed and added again: the member goes to the end, so its old entry must go first.
    if (m_removed.contains(id))
        compact();
    m_ids.insert(id);
    m_members.append({id, std::move(object)});
}

void ToManyMembers::remove(const ObjectID& id)
{
    if (m_ids.remove(id))
        m_removed.insert(id);
}

const QList<ToManyMembers::Member>& ToManyMembers::members() const
{
    compact();
    return m_members;
}

const ToManyMembers::Member* ToManyMembers::lastMember() const
{
    compact();
    return m_members.isEmpty() ? nullptr : &m_members.last();
}

void ToManyMembers::compact() const
{
    if (m_removed.isEmpty())
        return;
    m_members.removeIf([&](const Member& member) { return m_removed.contains(member.id); });
    m_removed.clear();
}
