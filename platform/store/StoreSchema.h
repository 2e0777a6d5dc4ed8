#pragma once

#include "ModelDescription.h"
#include "RecordLayout.h"
#include "ToManyCaches.h"
#include "ToManyMembers.h"

#include <QHash>

struct StoreColumn {
    QString name;
    QString type;
};

struct StoreTable {
    QString name;
    QList<StoreColumn> columns;
    QList<QStringList> indexedColumns; // each an index over those columns
    QString constraint; // table constraint appended to the column list
    // Join tables only: the tables of the Z_SRC and Z_DST records.
    QString sourceTable;
    QString destinationTable;
    // Every column as a read names it from the table aliased "t", written once rather than per read.
    QString selectColumns;

    bool isJoinTable() const { return !sourceTable.isEmpty(); }
};

struct StoreRelationship {
    RelationshipDescription description;
    std::optional<RelationshipDescription> inverse;
    QString destinationTable;
    // To-one: the column naming the destination's entity, needed only when it has sub-entities.
    QString entityColumn;
    // To-many without a to-one inverse: the join table, and whether this side is its Z_SRC.
    QString joinTable;
    bool isJoinSource = true;
    // To-one: its place in a record's values.
    qsizetype valuePosition = -1;

    bool isToMany() const { return description.isToMany; }
    bool usesJoinTable() const { return !joinTable.isEmpty(); }
    bool hasToOneInverse() const { return inverse && !inverse->isToMany; }
};

struct StoreEntity {
    QString name;
    QByteArray utf8Name; // as the "Z_ENT" columns hold it
    QString table;
    QStringList kinds; // the entity and all its sub-entities
    EntityDescription::Factory factory;
    QList<AttributeDescription> attributes; // own and inherited
    QList<StoreRelationship> relationships; // own and inherited
    // A record's values: each attribute at its index in `attributes`, then the to-ones; and each
    // relationship's index in `relationships`. Shared with the saves' notifications, which outlive
    // neither the keys nor their order.
    std::shared_ptr<const RecordLayout> layout;
    // What a new record starts with: the defaults and empty to-ones, and no to-many members. Made
    // once and shared, so that an insert copies nothing until the record changes.
    RecordValues initialValues;
    ToManyCaches initialToMany;

    const AttributeDescription* attribute(const QString& key) const;
    // The attribute's index in `attributes`; -1 for any other key.
    qsizetype attributePosition(const QString& key) const
    {
        const qsizetype position = layout->position(key);
        return position < attributes.size() ? position : -1;
    }
    const StoreRelationship* relationship(const QString& key) const;
    // The key's place in a record's values; -1 for a to-many or a key the entity lacks.
    qsizetype valuePosition(const QString& key) const { return layout->position(key); }
};

// How the model lies in SQLite: a table per root entity shared by its sub-entities (told apart by
// "Z_ENT"), a column per attribute and to-one relationship, and a join table for each to-many
// relationship that has no to-one inverse. Names come only from the model and are always quoted.
class StoreSchema {
public:
    explicit StoreSchema(std::shared_ptr<const ManagedObjectModel> model);
    // The schema of the model, built once for the model last asked for: a start can build the
    // app's on a thread of its own before the store opens, and the open then waits for it rather
    // than building it again. Any thread.
    static std::shared_ptr<const StoreSchema> of(const std::shared_ptr<const ManagedObjectModel>& model);

    const StoreEntity* entity(const QString& name) const;
    const QList<StoreTable>& tables() const { return m_tables; }
    // A canonical text of every table and column, kept in the store to notice a changed model.
    QString description() const;

    static QString quoted(const QString& identifier);
    // "?,?,?": as many parameters as values bound in their place.
    static QString placeholders(qsizetype count);
    static QString columnType(AttributeType type);
    // The one in-memory form of each attribute type, so that compared values are alike.
    static QVariant canonicalValue(AttributeType type, const QVariant& value);
    // Whether the value is in that form already.
    static bool isCanonical(AttributeType type, const QVariant& value);

private:
    void addEntity(const EntityDescription& description);
    void addTable(const EntityDescription& root);
    StoreRelationship storeRelationship(const QString& entity,
                                        const RelationshipDescription& relationship) const;
    QString declaringEntity(const QString& entity, const QString& relationship) const;
    // The entity and all below it, as the model gives them.
    const QStringList& kinds(const QString& entity) const;

    std::shared_ptr<const ManagedObjectModel> m_model;
    QHash<QString, QStringList> m_kinds;
    QHash<QString, StoreEntity> m_entities;
    QList<StoreTable> m_tables;
};
