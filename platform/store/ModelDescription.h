#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class ManagedObject;

enum class AttributeType { String, Integer, Double, Boolean, Date, Binary };
enum class DeleteRule { Nullify, Cascade, Deny, NoAction };

struct AttributeDescription {
    QString name;
    AttributeType type = AttributeType::String;
    QVariant defaultValue; // given to new records at insert
};

struct RelationshipDescription {
    QString name;
    QString destinationEntity;
    QString inverseName; // empty for a relationship without inverse
    bool isToMany = false;
    DeleteRule deleteRule = DeleteRule::Nullify;
};

// One entity of the model. A sub-entity inherits its parent's attributes and relationships and
// shares its root's table; fetching a parent entity includes its sub-entities.
class EntityDescription {
public:
    using Factory = std::function<std::shared_ptr<ManagedObject>()>;

    explicit EntityDescription(QString name, QString parentEntity = {}, Factory factory = {});

    EntityDescription& attribute(const QString& name, AttributeType type, const QVariant& defaultValue = {});
    EntityDescription& toOne(const QString& name, const QString& destination, const QString& inverse = {},
                             DeleteRule rule = DeleteRule::Nullify);
    EntityDescription& toMany(const QString& name, const QString& destination, const QString& inverse = {},
                              DeleteRule rule = DeleteRule::Nullify);
    // An index over these keys (attributes or to-ones), for a fetch that narrows by all of them: a
    // to-one alone has its own index, which leaves every record it names to be read.
    EntityDescription& index(const QStringList& keys);

    const QString& name() const { return m_name; }
    const QString& parentEntity() const { return m_parentEntity; }
    const Factory& factory() const { return m_factory; }
    // Own declarations only; ManagedObjectModel answers the inherited ones too.
    const QList<AttributeDescription>& attributes() const { return m_attributes; }
    const QList<RelationshipDescription>& relationships() const { return m_relationships; }
    const QList<QStringList>& indexes() const { return m_indexes; }

private:
    QString m_name;
    QString m_parentEntity;
    Factory m_factory;
    QList<AttributeDescription> m_attributes;
    QList<RelationshipDescription> m_relationships;
    QList<QStringList> m_indexes;
};

// The whole model, described in code. Immutable once handed to a store.
class ManagedObjectModel {
public:
    void addEntity(EntityDescription entity);

    const QList<EntityDescription>& entities() const { return m_entities; }
    const EntityDescription* entity(const QString& name) const;
    QString rootEntityName(const QString& name) const;
    QStringList subEntityNames(const QString& name) const; // the entity itself and all below it
    bool isKindOfEntity(const QString& name, const QString& ancestor) const;
    QList<AttributeDescription> allAttributes(const QString& name) const;
    QList<RelationshipDescription> allRelationships(const QString& name) const;
    std::optional<AttributeDescription> attribute(const QString& entity, const QString& key) const;
    std::optional<RelationshipDescription> relationship(const QString& entity, const QString& key) const;

private:
    QList<EntityDescription> m_entities;
};
