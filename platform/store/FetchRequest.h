#pragma once

#include "ObjectID.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class ManagedObject;

// A small predicate tree, turned into SQL with bound values by the store (never by string building).
// A key is an attribute or relationship name, or one step through a to-one relationship
// ("repository.uuid"). Relationship keys compare against ObjectIDs.
class Predicate {
public:
    enum class Kind {
        True,
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        In,
        IsNull,
        Contains,
        And,
        Or,
        Not
    };

    static Predicate all();
    static Predicate equal(const QString& key, const QVariant& value);
    static Predicate notEqual(const QString& key, const QVariant& value);
    static Predicate less(const QString& key, const QVariant& value);
    static Predicate lessOrEqual(const QString& key, const QVariant& value);
    static Predicate greater(const QString& key, const QVariant& value);
    static Predicate greaterOrEqual(const QString& key, const QVariant& value);
    static Predicate in(const QString& key, const QVariantList& values);
    static Predicate isNull(const QString& key);
    // Case-sensitive substring match of a string attribute.
    static Predicate contains(const QString& key, const QString& text);
    static Predicate relatedTo(const QString& key, const ObjectID& id);

    Predicate operator&&(const Predicate& other) const;
    Predicate operator||(const Predicate& other) const;
    Predicate operator!() const;

    Kind kind() const { return m_kind; }
    const QString& key() const { return m_key; }
    const QVariant& value() const { return m_value; }
    const QList<Predicate>& operands() const { return m_operands; }

private:
    Kind m_kind = Kind::True;
    QString m_key;
    QVariant m_value;
    QList<Predicate> m_operands;
};

struct SortDescriptor {
    QString key;
    bool ascending = true;
};

struct FetchRequest {
    QString entityName;
    Predicate predicate = Predicate::all();
    QList<SortDescriptor> sortDescriptors;
    int fetchLimit = 0; // 0: no limit
    int fetchOffset = 0;
    bool includesSubentities = true;
    // Relationships whose destination records are loaded along with the results.
    QStringList relationshipKeyPathsForPrefetching;

    explicit FetchRequest(QString entity, Predicate predicate = Predicate::all(),
                          QList<SortDescriptor> sort = {})
        : entityName(std::move(entity))
        , predicate(std::move(predicate))
        , sortDescriptors(std::move(sort))
    {
    }
};
