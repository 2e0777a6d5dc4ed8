#pragma once

#include "StoreSchema.h"

// The SELECTs that read the members of a to-many relationship for a chunk of owners: from the
// destination's table through the to-one inverse, else through the join table. Rows come in the
// relationship's order, each with its owner's key after the table's columns.
class MembersQuery {
public:
    // In parts only through a to-one inverse: the rows after the last key read, so many at a time.
    MembersQuery(const StoreSchema& schema, const StoreTable& destinationTable,
                 const StoreRelationship& relationship, bool readsInParts);

    bool readsInParts() const { return m_readsInParts; }
    // Bound first, then the owners' keys, then (in parts) the last key read and the part's size.
    const QVariantList& kindBindings() const { return m_kinds; }
    // Every column of the table, for `ownerCount` owners' keys.
    QString selectSql(qsizetype ownerCount) const;
    // The key and kind alone, for rows whose values are at hand.
    QString keysSql(qsizetype ownerCount) const;

private:
    QString sql(const QString& columns, qsizetype ownerCount) const;

    QVariantList m_kinds;
    bool m_readsInParts = false;
    QString m_tableColumns;
    QString m_ownerColumn;
    QString m_fromUpToOwners; // " FROM … IN ("
    QString m_afterOwners;    // ") …"
};
