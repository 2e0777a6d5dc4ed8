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

// Where each key of one entity lies in its records' values; made once per entity.
class RecordLayout {
public:
    void append(const QString& key);
    qsizetype size() const { return m_keys.size(); }
    const QString& key(qsizetype position) const { return m_keys[position]; }
    // -1 for a key the entity's records do not hold.
    qsizetype position(const QString& key) const { return m_positions.value(key, -1); }

private:
    QStringList m_keys;
    QHash<QString, qsizetype> m_positions;
};
