/*
 * Builds entity descriptions by chained calls and answers questions about inheritance by following
 * parent names through the model. Nearly all the answers start from entity(), a linear search by
 * name, and a name the model lacks gives null, an empty result, nullopt or false rather than an
 * error. Inherited declarations come before an entity's own.
 */
#include "ModelDescription.h"

#include <QSet>

EntityDescription::EntityDescription(QString name, QString parentEntity, Factory factory)
    : m_name(std::move(name))
    , m_parentEntity(std::move(parentEntity))
    , m_factory(std::move(factory))
{
}

EntityDescription& EntityDescription::attribute(const QString& name, AttributeType type,
                                                const QVariant& defaultValue)
{
    m_attributes.append({name, type, defaultValue});
    return *this;
}

EntityDescription& EntityDescription::toOne(const QString& name, const QString& destination,
                                            const QString& inverse, DeleteRule rule)
{
    m_relationships.append({name, destination, inverse, false, rule});
    return *this;
}

EntityDescription& EntityDescription::toMany(const QString& name, const QString& destination,
                                             const QString& inverse, DeleteRule rule)
{
    m_relationships.append({name, destination, inverse, true, rule});
    return *this;
}

EntityDescription& EntityDescription::index(const QStringList& keys)
{
    // One call adds one index over all its keys together, not one index for each key.
    m_indexes.append(keys);
    return *this;
}

void ManagedObjectModel::addEntity(EntityDescription entity)
{
    // Appending may move the stored entities, so a pointer got from entity() must not be kept
    // across this call.
    m_entities.append(std::move(entity));
}

// Names are not checked for duplicates when added: the first entity of a name is the one found.
const EntityDescription* ManagedObjectModel::entity(const QString& name) const
{
    for (const EntityDescription& entity : m_entities)
        if (entity.name() == name)
            return &entity;
    return nullptr;
}

QString ManagedObjectModel::rootEntityName(const QString& name) const
{
    const EntityDescription* current = entity(name);
    if (!current)
        return {};
    // The depth bound guards against a parent cycle in a faulty model.
    for (qsizetype depth = 0; !current->parentEntity().isEmpty() && depth < m_entities.size(); ++depth) {
        const EntityDescription* parent = entity(current->parentEntity());
        // A parent the model lacks ends the walk, and the last entity found counts as the root.
        if (!parent)
            break;
        current = parent;
    }
    return current->name();
}

QStringList ManagedObjectModel::subEntityNames(const QString& name) const
{
    if (!entity(name))
        return {};
    // The store's schema asks this for every entity and relationship at each open: walking every
    // candidate's parent chain made that a few thousand look-ups. Kinds are found by passes over the
    // entities instead, each adding those whose parent is a kind; parents usually come first, so
    // the second pass finds nothing new.
    QSet<QString> kinds{name};
    // With C (parent B), B (parent A) and A in that order, asking for A adds B in the first pass
    // and C in the second; the third adds nothing and ends the loop. A pass repeats only after a
    // name was added, so a parent cycle ends too.
    for (bool grew = true; grew;) {
        grew = false;
        for (const EntityDescription& candidate : m_entities)
            if (!candidate.parentEntity().isEmpty() && kinds.contains(candidate.parentEntity()) &&
                !kinds.contains(candidate.name())) {
                kinds.insert(candidate.name());
                grew = true;
            }
    }
    // A set has no order of its own: going through the entities again gives the names in the order
    // they were added to the model.
    QStringList names;
    for (const EntityDescription& candidate : m_entities)
        if (kinds.contains(candidate.name()))
            names.append(candidate.name());
    return names;
}

// An entity counts as a kind of itself, provided the model has it.
bool ManagedObjectModel::isKindOfEntity(const QString& name, const QString& ancestor) const
{
    const EntityDescription* current = entity(name);
    // A chain through all n entities takes n tests, which the bound allows; in a parent cycle it
    // ends the walk.
    for (qsizetype depth = 0; current && depth <= m_entities.size(); ++depth) {
        if (current->name() == ancestor)
            return true;
        current = current->parentEntity().isEmpty() ? nullptr : entity(current->parentEntity());
    }
    return false;
}

QList<AttributeDescription> ManagedObjectModel::allAttributes(const QString& name) const
{
    const EntityDescription* current = entity(name);
    if (!current)
        return {};
    // The parent's list, with its own inherited part, comes first: a parent with a and b and a
    // sub-entity with c give a, b, c. The parent's attributes so keep their positions in the
    // sub-entity's list.
    QList<AttributeDescription> attributes = current->parentEntity().isEmpty()
                                                 ? QList<AttributeDescription>()
                                                 : allAttributes(current->parentEntity());
    attributes.append(current->attributes());
    return attributes;
}

QList<RelationshipDescription> ManagedObjectModel::allRelationships(const QString& name) const
{
    const EntityDescription* current = entity(name);
    if (!current)
        return {};
    QList<RelationshipDescription> relationships = current->parentEntity().isEmpty()
                                                       ? QList<RelationshipDescription>()
                                                       : allRelationships(current->parentEntity());
    relationships.append(current->relationships());
    return relationships;
}

// Inherited attributes are searched first, so an ancestor's declaration wins over a later one of
// the same name. The result is a copy, as the searched list is a temporary.
std::optional<AttributeDescription> ManagedObjectModel::attribute(const QString& entity,
                                                                  const QString& key) const
{
    for (const AttributeDescription& attribute : allAttributes(entity))
        if (attribute.name == key)
            return attribute;
    return std::nullopt;
}

std::optional<RelationshipDescription> ManagedObjectModel::relationship(const QString& entity,
                                                                        const QString& key) const
{
    for (const RelationshipDescription& relationship : allRelationships(entity))
        if (relationship.name == key)
            return relationship;
    return std::nullopt;
}
