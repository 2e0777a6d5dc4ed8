#pragma once

#include "FetchRequest.h"
#include "StoreSchema.h"

// A fetch request compiled to one SELECT on its entity's table (alias "t"), every value bound.
class FetchQuery {
public:
    FetchQuery(const StoreSchema& schema, const FetchRequest& request);

    bool isValid() const { return m_errorText.isEmpty(); }
    const QString& errorText() const { return m_errorText; }
    const StoreTable& table() const { return *m_table; }

    // The table's columns in StoreTable order, for every matching record.
    QString selectSql(bool applyLimits) const;
    QString countSql() const;
    QVariantList bindings(bool applyLimits) const;

private:
    QString condition(const Predicate& predicate);
    QString comparison(const Predicate& predicate);
    QString keyExpression(const QString& key, const AttributeDescription** attribute,
                          const StoreRelationship** relationship, QString* entityColumnExpression);
    QString relationshipComparison(const Predicate& predicate, const StoreRelationship& relationship,
                                   const QString& column, const QString& entityColumn);
    QString bound(const QVariant& value);
    void fail(const QString& text);

    const StoreSchema& m_schema;
    const FetchRequest& m_request;
    const StoreEntity* m_entity = nullptr;
    const StoreTable* m_table = nullptr;
    QString m_where;
    QString m_orderBy;
    QVariantList m_bindings;
    QString m_errorText;
    // How many NOTs stand above the comparison being written.
    int m_negations = 0;
};
