#include "RecordLayout.h"

void RecordLayout::append(const QString& key)
{
    m_positions.insert(key, m_keys.size());
    m_keys.append(key);
}
