/*
 * Turns an object model into the tables, columns, indexes and record layouts by which records are
 * kept in SQLite. Construction does the work in a fixed order: the kinds of the entities, then
 * each entity's layout and, for a root entity, its table and the join tables its kinds own, and
 * last the column lists for reads. Layouts and tables both take their relationships from
 * storeRelationship, so they agree on columns and join tables. Nothing changes after construction,
 * so the entity pointers handed out hold as long as the schema does.
 */
#include "StoreSchema.h"

#include "Assert.h"

#include <QDateTime>
#include <mutex>

namespace {

constexpr char ReservedPrefix[] = "Z_";

// Gives Z_Post_tags for the relationship tags of Post. Both names go into one arg call, so a %2
// inside the first is not replaced by the second.
QString joinTableName(const QString& entity, const QString& relationship)
{
    return QStringLiteral("Z_%1_%2").arg(entity, relationship);
}

} // namespace

const AttributeDescription* StoreEntity::attribute(const QString& key) const
{
    const qsizetype position = attributePosition(key);
    return position < 0 ? nullptr : &attributes[position];
}

// The layout's index fits this list because addEntity records the list's size as the index just
// before it appends the relationship.
const StoreRelationship* StoreEntity::relationship(const QString& key) const
{
    const qsizetype index = layout->relationship(key);
    return index < 0 ? nullptr : &relationships[index];
}

StoreSchema::StoreSchema(std::shared_ptr<const ManagedObjectModel> model)
    : m_model(std::move(model))
{
    VL_PARAMETER_ASSERT(m_model, "model");
    // Each entity's kinds, read once: the tables and relationships below ask for them a few hundred
    // times, and the model finds them by walking the entities.
    for (const EntityDescription& entity : m_model->entities())
        m_kinds.insert(entity.name(), m_model->subEntityNames(entity.name()));
    for (const EntityDescription& entity : m_model->entities()) {
        // Join tables and the store's own columns start with Z_, so an entity's table cannot take
        // the name of a join table.
        VL_ASSERT(!entity.name().startsWith(QLatin1String(ReservedPrefix)),
                  QStringLiteral("Entity names must not start with Z_: %1").arg(entity.name()));
        VL_ASSERT(entity.parentEntity().isEmpty() || m_model->entity(entity.parentEntity()),
                  QStringLiteral("Unknown parent entity of %1").arg(entity.name()));
        addEntity(entity);
        if (entity.parentEntity().isEmpty())
            addTable(entity);
    }
    // Must follow the loop above, since join tables need their list as well. The columns come in
    // the order of table.columns, as in t."Z_PK", t."Z_ENT", so a column's index there is its
    // place in the result.
    for (StoreTable& table : m_tables) {
        QStringList names;
        for (const StoreColumn& column : std::as_const(table.columns))
            names.append(QStringLiteral("t.") + quoted(column.name));
        table.selectColumns = names.join(QLatin1String(", "));
    }
}

std::shared_ptr<const StoreSchema> StoreSchema::of(const std::shared_ptr<const ManagedObjectModel>& model)
{
    static std::mutex mutex;
    static std::shared_ptr<const StoreSchema> last; // holds its model, whose address cannot come back
    // Held while the schema is built, so that a second caller waits for the finished one. Models
    // are compared by address: an equal but separate model is built anew and replaces the last,
    // while holders of the earlier schema keep theirs.
    std::lock_guard lock(mutex);
    if (!last || last->m_model != model)
        last = std::make_shared<const StoreSchema>(model);
    return last;
}

// An unknown entity gives an empty list that outlives the call, so the returned reference is valid
// either way.
const QStringList& StoreSchema::kinds(const QString& entity) const
{
    static const QStringList none;
    const auto found = m_kinds.constFind(entity);
    return found == m_kinds.cend() ? none : *found;
}

const StoreEntity* StoreSchema::entity(const QString& name) const
{
    const auto it = m_entities.constFind(name);
    return it == m_entities.cend() ? nullptr : &*it;
}

// A table reads as Post(Z_PK INTEGER, Z_ENT TEXT, title TEXT) [title, Z_ENT]. Tables, columns and
// indexes appear in the order they were built, so reordering entities or attributes in the model
// changes the text too. Constraints are not part of it: a change to one of them alone leaves the
// text the same.
QString StoreSchema::description() const
{
    // Written at every open to be compared with the stored one: one text grown in place.
    QString text;
    text.reserve(4096);
    for (const StoreTable& table : m_tables) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += table.name;
        text += QLatin1Char('(');
        for (qsizetype i = 0; i < table.columns.size(); ++i) {
            if (i > 0)
                text += QLatin1String(", ");
            text += table.columns[i].name;
            text += QLatin1Char(' ');
            text += table.columns[i].type;
        }
        text += QLatin1Char(')');
        // A store without an index declared since is opened the long way, which adds it.
        for (const QStringList& columns : table.indexedColumns) {
            text += QLatin1String(" [");
            text += columns.join(QLatin1String(", "));
            text += QLatin1Char(']');
        }
    }
    return text;
}

// Inner quotes are doubled, as SQL asks: a"b becomes "a""b". The name is copied before the
// replacement because replace changes the string it is called on.
QString StoreSchema::quoted(const QString& identifier)
{
    QString text;
    text.reserve(identifier.size() + 2);
    text += QLatin1Char('"');
    if (identifier.contains(QLatin1Char('"')))
        text += QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\""));
    else
        text += identifier;
    text += QLatin1Char('"');
    return text;
}

// A count of 0 gives an empty text, with no stray comma.
QString StoreSchema::placeholders(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QLatin1Char(','));
}

// Each attribute type has a text of its own, which lets addTable notice a column declared with two
// attribute types by comparing these texts.
QString StoreSchema::columnType(AttributeType type)
{
    switch (type) {
    case AttributeType::String:
        return QStringLiteral("TEXT");
    case AttributeType::Integer:
        return QStringLiteral("INTEGER");
    case AttributeType::Double:
        return QStringLiteral("REAL");
    case AttributeType::Boolean:
        return QStringLiteral("BOOLEAN");
    case AttributeType::Date:
        return QStringLiteral("TIMESTAMP");
    case AttributeType::Binary:
        return QStringLiteral("BLOB");
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new type is left out.
    return {};
}

// The exact variant type counts, not whether it converts: an int 5 is not canonical for Integer, a
// qlonglong 5 is. The invalid variant is canonical for every type and means no value. The casts of
// constData rely on the type having been checked first.
bool StoreSchema::isCanonical(AttributeType type, const QVariant& value)
{
    if (!value.isValid())
        return true;
    // Every value set passes here, and most come in their canonical form.
    const int given = value.typeId();
    switch (type) {
    case AttributeType::String:
        // A null text stands for no value, which is the invalid variant.
        return given == QMetaType::QString && !static_cast<const QString*>(value.constData())->isNull();
    case AttributeType::Integer:
        return given == QMetaType::LongLong && !value.isNull();
    case AttributeType::Double:
        return given == QMetaType::Double && !value.isNull();
    case AttributeType::Boolean:
        return given == QMetaType::Bool && !value.isNull();
    case AttributeType::Date: {
        if (given != QMetaType::QDateTime)
            return false;
        const QDateTime& date = *static_cast<const QDateTime*>(value.constData());
        // The same moment in local time is not canonical, so that dates are held in one time
        // specification.
        return date.isValid() && date.timeSpec() == Qt::UTC;
    }
    case AttributeType::Binary:
        return given == QMetaType::QByteArray && !value.isNull();
    }
    return false;
}

QVariant StoreSchema::canonicalValue(AttributeType type, const QVariant& value)
{
    // Values already in form go back unchanged, which spares the usual case a conversion.
    if (isCanonical(type, value))
        return value;
    // A typed null that is not canonical becomes the invalid variant, so that no value has one
    // form.
    if (value.isNull())
        return {};
    switch (type) {
    case AttributeType::String: {
        const QString text = value.toString();
        // In Qt 6 a variant holding a null QString is not itself null, so it passes the check
        // above and has to be caught here.
        return text.isNull() ? QVariant() : QVariant(text);
    }
    case AttributeType::Integer:
        return QVariant(value.toLongLong());
    case AttributeType::Double:
        return QVariant(value.toDouble());
    case AttributeType::Boolean:
        return QVariant(value.toBool());
    case AttributeType::Date: {
        const QDateTime date = value.toDateTime();
        // A date that cannot be read becomes no value; a valid one is moved to UTC and names the
        // same moment.
        return date.isValid() ? QVariant(date.toUTC()) : QVariant();
    }
    case AttributeType::Binary:
        return QVariant(value.toByteArray());
    }
    return {};
}

// Lays out a record's values: attributes first, then to-ones. With attributes title and count, a
// to-one author and a to-many tags, the positions are 0, 1 and 2, and tags has none, only its
// index among the relationships. Every append to the layout goes with one to initialValues, which
// keeps the two in step.
void StoreSchema::addEntity(const EntityDescription& description)
{
    StoreEntity entity;
    entity.name = description.name();
    entity.utf8Name = entity.name.toUtf8();
    entity.table = m_model->rootEntityName(description.name());
    entity.kinds = kinds(description.name());
    entity.factory = description.factory();
    // A sub-entity without a factory of its own makes the objects of the nearest ancestor that has one.
    for (const EntityDescription* current = &description;
         !entity.factory && current && !current->parentEntity().isEmpty();) {
        // The walk ends at the first factory found or at the root, whose parent is empty.
        current = m_model->entity(current->parentEntity());
        if (current)
            entity.factory = current->factory();
    }
    auto layout = std::make_shared<RecordLayout>();
    for (const AttributeDescription& attribute : m_model->allAttributes(entity.name)) {
        VL_ASSERT(!attribute.name.startsWith(QLatin1String(ReservedPrefix)) &&
                      !attribute.name.contains(QLatin1Char('.')),
                  QStringLiteral("Invalid attribute name %1.%2").arg(entity.name, attribute.name));
        entity.attributes.append(attribute);
        layout->append(attribute.name);
        entity.initialValues.append(canonicalValue(attribute.type, attribute.defaultValue));
    }
    for (const RelationshipDescription& relationship : m_model->allRelationships(entity.name)) {
        // Only a clash with an attribute is refused. A position past the attributes belongs to an
        // inherited to-one declared again, which is handled below.
        VL_ASSERT(!(layout->position(relationship.name) >= 0 &&
                    layout->position(relationship.name) < entity.attributes.size()),
                  QStringLiteral("Duplicate key %1.%2").arg(entity.name, relationship.name));
        layout->setRelationship(relationship.name, entity.relationships.size());
        StoreRelationship stored = storeRelationship(entity.name, relationship);
        if (relationship.isToMany) {
            entity.initialToMany.insert(relationship.name, ToManyMembers());
        } else if (const qsizetype declared = layout->position(relationship.name); declared >= 0) {
            // A sub-entity's own declaration of an inherited to-one (to name an inverse) shares its
            // column, and so its value.
            stored.valuePosition = declared;
        } else {
            stored.valuePosition = layout->size();
            layout->append(relationship.name);
            entity.initialValues.append(QVariant());
        }
        entity.relationships.append(std::move(stored));
    }
    // The layout is handed over only when complete; from here on it is shared as const.
    entity.layout = std::move(layout);
    m_entities.insert(entity.name, std::move(entity));
}

// Builds the one table of a root entity from what each of its kinds declares itself, which
// together is every column any of them needs. A kind's record leaves the columns of the other
// kinds unused.
void StoreSchema::addTable(const EntityDescription& root)
{
    StoreTable table;
    table.name = root.name();
    table.columns = {{QStringLiteral("Z_PK"), QStringLiteral("INTEGER")},
                     {QStringLiteral("Z_ENT"), QStringLiteral("TEXT")}};
    table.constraint = QStringLiteral("PRIMARY KEY (\"Z_PK\")");
    QHash<QString, QString> types;
    for (const QString& name : kinds(root.name())) {
        const EntityDescription* entity = m_model->entity(name);
        auto addColumn = [&](const QString& column, const QString& type) {
            // Kinds may declare the same column if the type agrees, and it is added once; a second
            // type for it fails the assertion.
            const auto known = types.constFind(column);
            VL_ASSERT(known == types.cend() || *known == type,
                      QStringLiteral("Column %1 of %2 declared with two types").arg(column, table.name));
            if (known != types.cend())
                return;
            types.insert(column, type);
            table.columns.append({column, type});
        };
        for (const AttributeDescription& attribute : entity->attributes())
            addColumn(attribute.name, columnType(attribute.type));
        for (const RelationshipDescription& relationship : entity->relationships()) {
            if (relationship.isToMany)
                continue;
            const StoreRelationship stored = storeRelationship(name, relationship);
            addColumn(relationship.name, QStringLiteral("INTEGER"));
            // Each side of a one-to-one reads its own column, so nothing looks its records up by the
            // other's: an index of it would only cost every insert (a pull request and its two branches
            // carried two such each, a third of their inserts).
            if (!stored.hasToOneInverse() && !table.indexedColumns.contains(QStringList{relationship.name}))
                table.indexedColumns.append(QStringList{relationship.name});
            // The destination's table may hold several kinds, so the key alone would not tell
            // which entity it names.
            if (!stored.entityColumn.isEmpty())
                addColumn(stored.entityColumn, QStringLiteral("TEXT"));
        }
    }
    // Declared indexes come after the columns they name, which any kind of the table may declare.
    for (const QString& name : kinds(root.name())) {
        for (const QStringList& keys : m_model->entity(name)->indexes()) {
            for (const QString& key : keys)
                VL_ASSERT(types.contains(key), QStringLiteral("Index of %1 over an unknown key %2").arg(name, key));
            // Compared before Z_ENT is added below, so a declared index over just a to-one's
            // column is not added again beside the one that to-one already has.
            if (!table.indexedColumns.contains(keys))
                table.indexedColumns.append(keys);
        }
    }
    // Where kinds share a table, a fetch or to-many read narrows by kind as well: ending each index
    // with the kind keeps a repository's few stashes from being found among all its branches and tags.
    if (kinds(root.name()).size() > 1)
        for (QStringList& columns : table.indexedColumns)
            columns.append(QStringLiteral("Z_ENT"));
    m_tables.append(table);

    for (const QString& name : kinds(root.name())) {
        // Only relationships declared by the kind itself are looked at, so an inherited one does
        // not add its join table again for each sub-entity.
        for (const RelationshipDescription& relationship : m_model->entity(name)->relationships()) {
            const StoreRelationship stored = storeRelationship(name, relationship);
            // Of two sides sharing a join table only the source side adds it, so it is listed
            // once.
            if (!stored.usesJoinTable() || !stored.isJoinSource)
                continue;
            // The primary key finds the members of a source and keeps a pair from being stored
            // twice; the index on Z_DST serves reads from the other side. The destination's table
            // may come later in the list than this one. The initializer follows the field order of
            // StoreTable, and selectColumns is filled by the constructor.
            m_tables.append({stored.joinTable,
                             {{QStringLiteral("Z_SRC"), QStringLiteral("INTEGER")},
                              {QStringLiteral("Z_SRC_ENT"), QStringLiteral("TEXT")},
                              {QStringLiteral("Z_DST"), QStringLiteral("INTEGER")},
                              {QStringLiteral("Z_DST_ENT"), QStringLiteral("TEXT")}},
                             {QStringList{QStringLiteral("Z_DST")}},
                             QStringLiteral("PRIMARY KEY (\"Z_SRC\", \"Z_DST\")"),
                             table.name,
                             stored.destinationTable});
        }
    }
}

// Chooses one of three forms: a to-one has a column, a to-many with a to-one inverse is found
// through that inverse's column, and any other to-many has a join table. The value position is
// left at -1 for addEntity to set.
StoreRelationship StoreSchema::storeRelationship(const QString& entity,
                                                 const RelationshipDescription& relationship) const
{
    VL_ASSERT(m_model->entity(relationship.destinationEntity),
              QStringLiteral("Unknown destination of %1.%2").arg(entity, relationship.name));
    StoreRelationship stored;
    stored.description = relationship;
    stored.destinationTable = m_model->rootEntityName(relationship.destinationEntity);
    if (!relationship.inverseName.isEmpty()) {
        stored.inverse = m_model->relationship(relationship.destinationEntity, relationship.inverseName);
        VL_ASSERT(stored.inverse.has_value(),
                  QStringLiteral("Unknown inverse of %1.%2").arg(entity, relationship.name));
    }
    if (!relationship.isToMany) {
        if (kinds(relationship.destinationEntity).size() > 1)
            stored.entityColumn = QStringLiteral("Z_ENT_") + relationship.name;
        return stored;
    }
    if (stored.hasToOneInverse())
        return stored;
    const QString owner = declaringEntity(entity, relationship.name);
    if (!stored.inverse) {
        // Without an inverse there is no other side to agree with, so this one stays the source by
        // default.
        stored.joinTable = joinTableName(owner, relationship.name);
        return stored;
    }
    // Both sides of a many-to-many share one join table, named after the side that sorts first.
    const QString inverseOwner = declaringEntity(relationship.destinationEntity, relationship.inverseName);
    const QString mine = owner + QLatin1Char('.') + relationship.name;
    const QString theirs = inverseOwner + QLatin1Char('.') + relationship.inverseName;
    // Post.tags sorts before Tag.posts, so both sides arrive at Z_Post_tags with Post as the
    // source. Equality counts as the source for a relationship that is its own inverse, which
    // would otherwise have no side to add its table.
    stored.isJoinSource = mine <= theirs;
    stored.joinTable = stored.isJoinSource ? joinTableName(owner, relationship.name)
                                           : joinTableName(inverseOwner, relationship.inverseName);
    return stored;
}

// Walks from the entity up to its root and stops at the nearest declaration, so a sub-entity that
// inherits a relationship arrives at the same join table name as its ancestor. When none declares
// it, the given entity is returned.
QString StoreSchema::declaringEntity(const QString& entity, const QString& relationship) const
{
    for (const EntityDescription* current = m_model->entity(entity); current;
         current = current->parentEntity().isEmpty() ? nullptr : m_model->entity(current->parentEntity())) {
        for (const RelationshipDescription& candidate : current->relationships())
            if (candidate.name == relationship)
                return current->name();
    }
    return entity;
}
