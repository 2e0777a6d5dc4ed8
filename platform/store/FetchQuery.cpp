/*
 * Compiles a fetch request into SQL text for SQLite while collecting the values for its
 * placeholders. The constructor does the work: it resolves the entity and table, writes the WHERE
 * clause by walking the predicate tree and then the ORDER BY, and selectSql(), countSql() and
 * bindings() only assemble those parts. Placeholders are positional, so values must be bound in
 * the order in which their marks appear in the text. The first failure is recorded rather than
 * thrown, so check isValid() before using the SQL or table().
 */
#include "FetchQuery.h"

namespace {

QString column(const QString& alias, const QString& name)
{
    return alias + QLatin1Char('.') + StoreSchema::quoted(name);
}

const char* comparisonOperator(Predicate::Kind kind)
{
    switch (kind) {
    case Predicate::Kind::Less:
        return "<";
    case Predicate::Kind::LessOrEqual:
        return "<=";
    case Predicate::Kind::Greater:
        return ">";
    case Predicate::Kind::GreaterOrEqual:
        return ">=";
    default:
        return "=";
    }
}

} // namespace

// Schema and request are kept by reference, and bindings() reads the request's limits later, so
// both must outlive the query. With an unknown entity m_table stays null, and selectSql(),
// countSql() and table() must not be called.
FetchQuery::FetchQuery(const StoreSchema& schema, const FetchRequest& request)
    : m_schema(schema)
    , m_request(request)
{
    m_entity = schema.entity(request.entityName);
    if (!m_entity) {
        fail(QStringLiteral("Unknown entity %1").arg(request.entityName));
        return;
    }
    for (const StoreTable& table : schema.tables())
        if (table.name == m_entity->table)
            m_table = &table;

    QStringList conditions;
    const QStringList kinds = request.includesSubentities ? m_entity->kinds : QStringList{m_entity->name};
    // Entities can share a table, and the entity the table is named after lists the kinds it
    // holds. Z_ENT is tested only when the request wants others than that full list: in a table A
    // holding A and B, asking for B alone gives IN (?), while asking for A with its subentities
    // gives no test.
    if (kinds != schema.entity(m_entity->table)->kinds) {
        QStringList marks;
        for (const QString& kind : kinds)
            marks.append(bound(kind));
        conditions.append(QStringLiteral("t.\"Z_ENT\" IN (%1)").arg(marks.join(QLatin1Char(','))));
    }
    if (request.predicate.kind() != Predicate::Kind::True)
        conditions.append(condition(request.predicate));
    m_where = conditions.isEmpty() ? QString()
                                   : QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));

    QStringList order;
    // Sort expressions bind nothing, which is why the SELECT with its ORDER BY and the count
    // without it can share the same bindings.
    for (const SortDescriptor& sort : request.sortDescriptors) {
        const AttributeDescription* attribute = nullptr;
        const StoreRelationship* relationship = nullptr;
        QString entityColumn;
        const QString expression = keyExpression(sort.key, &attribute, &relationship, &entityColumn);
        if (!attribute) {
            fail(QStringLiteral("Sorting needs an attribute key: %1").arg(sort.key));
            return;
        }
        order.append(expression + (sort.ascending ? QLatin1String(" ASC") : QLatin1String(" DESC")));
    }
    // The primary key breaks ties, so that equal sort keys keep one order in every fetch.
    order.append(QStringLiteral("t.\"Z_PK\""));
    m_orderBy = QStringLiteral(" ORDER BY ") + order.join(QLatin1String(", "));
}

// Pass bindings() the same applyLimits, or marks and values differ in number by two.
QString FetchQuery::selectSql(bool applyLimits) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 AS t")
                      .arg(m_table->selectColumns, StoreSchema::quoted(m_table->name));
    sql += m_where + m_orderBy;
    if (applyLimits)
        sql += QLatin1String(" LIMIT ? OFFSET ?");
    return sql;
}

// Counts matches regardless of fetchLimit and fetchOffset, so it goes with bindings(false).
QString FetchQuery::countSql() const
{
    return QStringLiteral("SELECT count(*) FROM %1 AS t").arg(StoreSchema::quoted(m_table->name)) + m_where;
}

QVariantList FetchQuery::bindings(bool applyLimits) const
{
    QVariantList values = m_bindings;
    if (applyLimits) {
        // SQLite takes a negative LIMIT as no limit, and OFFSET can't stand without LIMIT. A
        // fetchLimit of 0 with an offset of 20 therefore binds -1 and 20: everything after the
        // first 20 rows.
        values.append(m_request.fetchLimit > 0 ? qint64(m_request.fetchLimit) : qint64(-1));
        values.append(qint64(qMax(0, m_request.fetchOffset)));
    }
    return values;
}

// Recurses through the operands left to right, so marks and bindings grow in step. AND, OR and NOT
// keep their parentheses, since AND binds tighter than OR: (a OR b) joined with c must not turn
// into a OR b AND c.
QString FetchQuery::condition(const Predicate& predicate)
{
    switch (predicate.kind()) {
    case Predicate::Kind::True:
        return QStringLiteral("1");
    case Predicate::Kind::And:
    case Predicate::Kind::Or: {
        QStringList parts;
        for (const Predicate& operand : predicate.operands())
            parts.append(condition(operand));
        const QString glue =
            predicate.kind() == Predicate::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        return QLatin1Char('(') + parts.join(glue) + QLatin1Char(')');
    }
    case Predicate::Kind::Not: {
        // While the counter is above 0, equalities must yield 0 instead of NULL. For a NULL
        // column, NOT (x = 5) would be NULL and drop the row; with coalesce it is NOT 0, which
        // keeps it. A counter, unlike a flag, stays right when an inner NOT ends inside an outer
        // one.
        ++m_negations;
        const QString negated = condition(predicate.operands().value(0));
        --m_negations;
        return QStringLiteral("(NOT ") + negated + QLatin1Char(')');
    }
    default:
        return comparison(predicate);
    }
}

// Every comparison yields 0 or 1, never NULL, so that NOT and the in-memory evaluation agree. An
// equality under no NOT is left bare: a WHERE drops a row for NULL as for 0, and only a bare one can
// be answered from an index.
QString FetchQuery::comparison(const Predicate& predicate)
{
    const AttributeDescription* attribute = nullptr;
    const StoreRelationship* relationship = nullptr;
    QString entityColumn;
    const QString expression = keyExpression(predicate.key(), &attribute, &relationship, &entityColumn);
    if (relationship)
        return relationshipComparison(predicate, *relationship, expression, entityColumn);
    // keyExpression() has already recorded the failure here; the 0 only keeps the text well
    // formed.
    if (!attribute)
        return QStringLiteral("0");
    auto value = [&](const QVariant& raw) {
        return bound(StoreSchema::canonicalValue(attribute->type, raw));
    };
    // A value with no valid canonical form counts as null: equality then becomes IS NULL, and an
    // ordering test matches nothing.
    const bool isNullValue = !StoreSchema::canonicalValue(attribute->type, predicate.value()).isValid();
    switch (predicate.kind()) {
    case Predicate::Kind::Equal:
        if (isNullValue)
            return expression + QLatin1String(" IS NULL");
        return QString::fromLatin1(m_negations == 0 ? "%1 = %2" : "coalesce(%1 = %2, 0)")
            .arg(expression, value(predicate.value()));
    // IS NOT treats NULL as an ordinary value, so a record whose attribute is NULL does match a
    // comparison with a non-null value.
    case Predicate::Kind::NotEqual:
        return isNullValue ? expression + QLatin1String(" IS NOT NULL")
                           : QStringLiteral("(%1 IS NOT %2)").arg(expression, value(predicate.value()));
    case Predicate::Kind::Less:
    case Predicate::Kind::LessOrEqual:
    case Predicate::Kind::Greater:
    case Predicate::Kind::GreaterOrEqual:
        if (isNullValue)
            return QStringLiteral("0");
        return QStringLiteral("coalesce(%1 %2 %3, 0)")
            .arg(expression, QLatin1String(comparisonOperator(predicate.kind())), value(predicate.value()));
    case Predicate::Kind::In: {
        QStringList marks;
        // Items without a valid canonical form are left out, so a null in the list never finds
        // NULL records, and a list with nothing left matches none.
        for (const QVariant& item : predicate.value().toList())
            if (StoreSchema::canonicalValue(attribute->type, item).isValid())
                marks.append(value(item));
        if (marks.isEmpty())
            return QStringLiteral("0");
        return QStringLiteral("coalesce(%1 IN (%2), 0)").arg(expression, marks.join(QLatin1Char(',')));
    }
    case Predicate::Kind::IsNull:
        return expression + QLatin1String(" IS NULL");
    case Predicate::Kind::Contains:
        if (attribute->type != AttributeType::String) {
            fail(QStringLiteral("contains needs a string attribute: %1").arg(predicate.key()));
            return QStringLiteral("0");
        }
        // instr() gives the 1-based position of the text or 0, and NULL for a NULL column, which
        // coalesce turns into no match. LIKE would read % and _ in the text as wildcards.
        return QStringLiteral("coalesce(instr(%1, %2) > 0, 0)")
            .arg(expression, bound(predicate.value().toString()));
    default:
        return QStringLiteral("0");
    }
}

// A to-many relationship has no column in this record's row, so it is tested with EXISTS. A to-one
// relationship compares its foreign key and, where there is one, the column naming the
// destination's entity.
QString FetchQuery::relationshipComparison(const Predicate& predicate, const StoreRelationship& relationship,
                                           const QString& expression, const QString& entityColumn)
{
    const QVariant& value = predicate.value();
    if (relationship.isToMany()) {
        if (predicate.kind() != Predicate::Kind::Equal || value.typeId() != qMetaTypeId<ObjectID>()) {
            fail(QStringLiteral("A to-many key compares only with relatedTo: %1").arg(predicate.key()));
            return QStringLiteral("0");
        }
        // The subqueries below are tied to t, while a path through a to-one relationship gives d,
        // which exists only within its own subquery.
        if (expression != QLatin1String("t")) {
            fail(QStringLiteral("A to-many key must be the first step: %1").arg(predicate.key()));
            return QStringLiteral("0");
        }
        const QString id = bound(value);
        // With a to-one inverse the destination row holds the foreign key, so the test is whether
        // that one row points back at this record.
        if (relationship.hasToOneInverse())
            return QStringLiteral(
                       "EXISTS (SELECT 1 FROM %1 AS m WHERE m.\"Z_PK\" = %2 AND m.%3 = t.\"Z_PK\")")
                .arg(StoreSchema::quoted(relationship.destinationTable), id,
                     StoreSchema::quoted(relationship.inverse->name));
        // Which join column holds this record's key depends on which side is the source; swapped,
        // the test would follow the link backwards.
        const QString mine = relationship.isJoinSource ? QStringLiteral("Z_SRC") : QStringLiteral("Z_DST");
        const QString theirs = relationship.isJoinSource ? QStringLiteral("Z_DST") : QStringLiteral("Z_SRC");
        return QStringLiteral("EXISTS (SELECT 1 FROM %1 AS m WHERE m.\"%2\" = t.\"Z_PK\" AND m.\"%3\" = %4)")
            .arg(StoreSchema::quoted(relationship.joinTable), mine, theirs, id);
    }
    // The key is bound before the entity name, in the order of their marks. Both tests take the
    // same bare or coalesced form, so that under a NOT neither can leave a NULL.
    auto equalsID = [&](const QVariant& item, bool isBare) {
        const ObjectID id = item.value<ObjectID>();
        const char* equality = isBare ? "%1 = %2" : "coalesce(%1 = %2, 0)";
        QString test = QString::fromLatin1(equality).arg(expression, bound(id.primaryKey()));
        if (!entityColumn.isEmpty())
            test = QStringLiteral("(%1 AND %2)")
                       .arg(test, QString::fromLatin1(equality).arg(entityColumn, bound(id.entityName())));
        return test;
    };
    // A value that is not an ObjectID counts as null, as a null ID does, so an equality with it
    // asks for a missing destination.
    const bool isNullValue = value.typeId() != qMetaTypeId<ObjectID>() || value.value<ObjectID>().isNull();
    switch (predicate.kind()) {
    case Predicate::Kind::IsNull:
        return expression + QLatin1String(" IS NULL");
    case Predicate::Kind::Equal:
        return isNullValue ? expression + QLatin1String(" IS NULL") : equalsID(value, m_negations == 0);
    // Coalesced whatever m_negations says, because this writes its own NOT: a record without a
    // destination gives NOT 0 and matches.
    case Predicate::Kind::NotEqual:
        return isNullValue ? expression + QLatin1String(" IS NOT NULL")
                           : QStringLiteral("(NOT %1)").arg(equalsID(value, false));
    case Predicate::Kind::In: {
        QStringList tests;
        for (const QVariant& item : value.toList())
            if (item.typeId() == qMetaTypeId<ObjectID>())
                tests.append(equalsID(item, false));
        return tests.isEmpty() ? QStringLiteral("0")
                               : QLatin1Char('(') + tests.join(QLatin1String(" OR ")) + QLatin1Char(')');
    }
    default:
        fail(QStringLiteral("A relationship key compares only with IDs: %1").arg(predicate.key()));
        return QStringLiteral("0");
    }
}

// The SQL of a key: a column of "t", or one step through a to-one relationship as a scalar subquery.
// A to-many key answers "t" itself; the caller compares it through its inverse or join table.
QString FetchQuery::keyExpression(const QString& key, const AttributeDescription** attribute,
                                  const StoreRelationship** relationship, QString* entityColumnExpression)
{
    // The caller must start both pointers as null, as a failure leaves them untouched. With quotes
    // left out, repository.uuid becomes (SELECT d.uuid FROM the destination table AS d WHERE
    // d.Z_PK = t.repository), which is NULL when no destination row is found.
    const QStringList steps = key.split(QLatin1Char('.'));
    const StoreEntity* entity = m_entity;
    QString from;
    if (steps.size() == 2) {
        const StoreRelationship* link = entity->relationship(steps[0]);
        if (!link || link->isToMany()) {
            fail(QStringLiteral("A key path must go through a to-one relationship: %1").arg(key));
            return QStringLiteral("NULL");
        }
        entity = m_schema.entity(link->description.destinationEntity);
        from = QStringLiteral("FROM %1 AS d WHERE d.\"Z_PK\" = t.%2")
                   .arg(StoreSchema::quoted(link->destinationTable),
                        StoreSchema::quoted(link->description.name));
    } else if (steps.size() != 1) {
        fail(QStringLiteral("Key paths have at most two steps: %1").arg(key));
        return QStringLiteral("NULL");
    }
    const QString leaf = steps.last();
    const QString alias = from.isEmpty() ? QStringLiteral("t") : QStringLiteral("d");
    auto scalar = [&](const QString& name) {
        return from.isEmpty() ? column(alias, name)
                              : QStringLiteral("(SELECT %1 %2)").arg(column(alias, name), from);
    };
    if (const AttributeDescription* found = entity->attribute(leaf)) {
        *attribute = found;
        return scalar(leaf);
    }
    if (const StoreRelationship* found = entity->relationship(leaf)) {
        *relationship = found;
        if (found->isToMany())
            return from.isEmpty() ? QStringLiteral("t") : QStringLiteral("d");
        // An entity column left empty tells the caller to test the key alone.
        if (!found->entityColumn.isEmpty())
            *entityColumnExpression = scalar(found->entityColumn);
        return scalar(leaf);
    }
    fail(QStringLiteral("Unknown key %1 of %2").arg(leaf, entity->name));
    return QStringLiteral("NULL");
}

QString FetchQuery::bound(const QVariant& value)
{
    m_bindings.append(value);
    return QStringLiteral("?");
}

void FetchQuery::fail(const QString& text)
{
    if (m_errorText.isEmpty())
        m_errorText = text;
}
