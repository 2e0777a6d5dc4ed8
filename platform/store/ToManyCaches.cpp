#include "ToManyCaches.h"

qsizetype ToManyCaches::indexOf(const QString& key) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).key == key)
            return i;
    return -1;
}

const ToManyMembers* ToManyCaches::find(const QString& key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_entries.at(index).members;
}

ToManyMembers* ToManyCaches::find(const QString& key)
{
    // Looked for before the list is written, so that a list shared with the entity's starting
    // one is copied only when a member changes.
    const qsizetype index = indexOf(key);
    return index < 0 ? nullptr : &m_entries[index].members;
}

ToManyMembers ToManyCaches::value(const QString& key) const
{
    const ToManyMembers* members = find(key);
    return members ? *members : ToManyMembers();
}

ToManyMembers& ToManyCaches::operator[](const QString& key)
{
    if (ToManyMembers* members = find(key))
        return *members;
    m_entries.append(Entry{key, ToManyMembers()});
    return m_entries.last().members;
}

void ToManyCaches::insert(const QString& key, ToManyMembers members)
{
    (*this)[key] = std::move(members);
}

void ToManyCaches::remove(const QString& key)
{
    if (const qsizetype index = indexOf(key); index >= 0)
        m_entries.removeAt(index);
}
