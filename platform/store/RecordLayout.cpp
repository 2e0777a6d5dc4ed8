/*
 * Fills one hash entry per key from two sides, in either order.
 */
#include "RecordLayout.h"

void RecordLayout::append(const QString& key)
{
    m_places[key].position = qint32(m_keys.size());
    m_keys.append(key);
}

void RecordLayout::setRelationship(const QString& key, qsizetype index)
{
    m_places[key].relationship = qint32(index);
}
