/*
 * Builds predicates as plain values: the factories fill in a kind, key and value, and the
 * operators wrap copies of their operands in a new node. Nothing is checked against a schema here;
 * wrong keys or value types come to light when FetchQuery walks the tree through kind(), key(),
 * value() and operands().
 */
#include "FetchRequest.h"

Predicate Predicate::all()
{
    return {};
}

// An invalid value asks for records where the key is null.
Predicate Predicate::equal(const QString& key, const QVariant& value)
{
    Predicate predicate;
    predicate.m_kind = Kind::Equal;
    predicate.m_key = key;
    predicate.m_value = value;
    return predicate;
}

// Records whose key is null match too, unless the value is itself null.
Predicate Predicate::notEqual(const QString& key, const QVariant& value)
{
    Predicate predicate;
    predicate.m_kind = Kind::NotEqual;
    predicate.m_key = key;
    predicate.m_value = value;
    return predicate;
}

// Null on either side makes this false, here and in the other three orderings.
Predicate Predicate::less(const QString& key, const QVariant& value)
{
    Predicate predicate;
    predicate.m_kind = Kind::Less;
    predicate.m_key = key;
    predicate.m_value = value;
    return predicate;
}

Predicate Predicate::lessOrEqual(const QString& key, const QVariant& value)
{
    Predicate predicate;
    predicate.m_kind = Kind::LessOrEqual;
    predicate.m_key = key;
    predicate.m_value = value;
    return predicate;
}

Predicate Predicate::greater(const QString& key, const QVariant& value)
{
    Predicate predicate;
    predicate.m_kind = Kind::Greater;
    predicate.m_key = key;
    predicate.m_value = value;
    return predicate;
}

Predicate Predicate::greaterOrEqual(const QString& key, const QVariant& value)
{
    Predicate predicate;
    predicate.m_kind = Kind::GreaterOrEqual;
    predicate.m_key = key;
    predicate.m_value = value;
    return predicate;
}

// For an attribute key, null items are ignored, and an empty list matches nothing.
Predicate Predicate::in(const QString& key, const QVariantList& values)
{
    Predicate predicate;
    predicate.m_kind = Kind::In;
    predicate.m_key = key;
    predicate.m_value = values;
    return predicate;
}

Predicate Predicate::isNull(const QString& key)
{
    Predicate predicate;
    predicate.m_kind = Kind::IsNull;
    predicate.m_key = key;
    predicate.m_value = QVariant();
    return predicate;
}

Predicate Predicate::contains(const QString& key, const QString& text)
{
    Predicate predicate;
    predicate.m_kind = Kind::Contains;
    predicate.m_key = key;
    predicate.m_value = text;
    return predicate;
}

// A relationship key compared with an ID: the to-one destination is that record, or the to-many
// destinations include it.
Predicate Predicate::relatedTo(const QString& key, const ObjectID& id)
{
    return equal(key, QVariant::fromValue(id));
}

// Operands are nested, not flattened: a && b && c becomes And(And(a, b), c). Being overloaded, the
// operator evaluates both sides, without short-circuiting.
Predicate Predicate::operator&&(const Predicate& other) const
{
    Predicate predicate;
    predicate.m_kind = Kind::And;
    predicate.m_operands = {*this, other};
    return predicate;
}

Predicate Predicate::operator||(const Predicate& other) const
{
    Predicate predicate;
    predicate.m_kind = Kind::Or;
    predicate.m_operands = {*this, other};
    return predicate;
}

// A record whose key is null passes !equal(key, 5), since the comparison inside counts as false.
Predicate Predicate::operator!() const
{
    Predicate predicate;
    predicate.m_kind = Kind::Not;
    predicate.m_operands = {*this};
    return predicate;
}
