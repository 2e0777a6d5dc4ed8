/*
 * The constructor settles the SQL on both sides of the owners' placeholders once, by how the
 * relationship is stored, and sql() fits the placeholders for a chunk between them. One object so
 * serves chunks of any size, and its two kinds of SELECT differ in their leading columns alone.
 */
#include "MembersQuery.h"

MembersQuery::MembersQuery(const StoreSchema& schema, const StoreTable& destinationTable,
                           const StoreRelationship& relationship, bool readsInParts)
    : m_tableColumns(destinationTable.selectColumns)
{
    const QString table = StoreSchema::quoted(destinationTable.name);
    if (relationship.hasToOneInverse()) {
        // The table may hold sibling entities under the same owner (a repository's branches beside
        // its stashes): they are left to SQLite, rather than read and dropped here.
        for (const QString& kind : schema.entity(relationship.description.destinationEntity)->kinds)
            m_kinds.append(kind);
        m_readsInParts = readsInParts;
        m_ownerColumn = QStringLiteral("t.") + StoreSchema::quoted(relationship.inverse->name);
        m_fromUpToOwners = QStringLiteral(" FROM %1 AS t WHERE t.\"Z_ENT\" IN (%2) AND %3 IN (")
                               .arg(table, StoreSchema::placeholders(m_kinds.size()), m_ownerColumn);
        // The key is both the sort order and the resume point, so a part starts right after the
        // last row read, without repeating or skipping one.
        m_afterOwners = m_readsInParts ? QStringLiteral(") AND t.\"Z_PK\" > ? ORDER BY t.\"Z_PK\" LIMIT ?")
                                       : QStringLiteral(") ORDER BY t.\"Z_PK\"");
        return;
    }
    // The owner's key lies in the join column of this relationship's own side, the member's key in
    // the other.
    const QString mine =
        relationship.isJoinSource ? QStringLiteral("\"Z_SRC\"") : QStringLiteral("\"Z_DST\"");
    const QString theirs =
        relationship.isJoinSource ? QStringLiteral("\"Z_DST\"") : QStringLiteral("\"Z_SRC\"");
    m_ownerColumn = QStringLiteral("j.") + mine;
    m_fromUpToOwners = QStringLiteral(" FROM %1 AS t JOIN %2 AS j ON j.%3 = t.\"Z_PK\" WHERE %4 IN (")
                           .arg(table, StoreSchema::quoted(relationship.joinTable), theirs, m_ownerColumn);
    // Join row order says nothing about member keys, so a last key could not mark a place in it:
    // this form is not read in parts.
    m_afterOwners = QStringLiteral(") ORDER BY j.rowid");
}

QString MembersQuery::selectSql(qsizetype ownerCount) const
{
    return sql(m_tableColumns, ownerCount);
}

QString MembersQuery::keysSql(qsizetype ownerCount) const
{
    // With these two columns the owner's key is column 2, where readKnownRows reads it.
    return sql(QStringLiteral("t.\"Z_PK\", t.\"Z_ENT\""), ownerCount);
}

QString MembersQuery::sql(const QString& columns, qsizetype ownerCount) const
{
    return QStringLiteral("SELECT ") + columns + QStringLiteral(", ") + m_ownerColumn + m_fromUpToOwners +
           StoreSchema::placeholders(ownerCount) + m_afterOwners;
}
