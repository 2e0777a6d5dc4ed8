/*
 * Answers fetch requests by laying the context's unsaved changes over the rows of the store. When
 * no changed record is of a requested kind, the store's answer is used as it comes. Otherwise
 * changed records are taken out of that answer and tested in memory by matches(), the whole is
 * sorted by isOrderedBefore(), and offset and limit are applied last. Filtering and sorting both
 * read through keyValue() and compareValues(), whose results have to agree with the store's SQL,
 * or a record would change place or vanish merely by being saved.
 */
#include "ManagedObjectContextPrivate.h"

#include "Assert.h"
#include "StoreError.h"

#include <algorithm>

namespace {

// Orders two values of one attribute type as SQLite does; a missing value sorts first.
int compareValues(const QVariant& a, const QVariant& b)
{
    // True counts as 1: with only a missing this is 0 - 1 = -1, with only b missing 1, and with
    // both missing 0.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    // The type of a alone picks the comparison, so both values must already be in the canonical
    // form of one type.
    switch (a.typeId()) {
    case QMetaType::QString:
        // Case-sensitive and free of locale rules: "Z" (90) comes before "a" (97).
        return QString::compare(a.toString(), b.toString());
    case QMetaType::Double:
        return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
    case QMetaType::QDateTime: {
        const qint64 x = a.toDateTime().toMSecsSinceEpoch();
        const qint64 y = b.toDateTime().toMSecsSinceEpoch();
        // Compared, not subtracted: a 64-bit difference cut down to int could lose its sign.
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case QMetaType::QByteArray:
        return a.toByteArray().compare(b.toByteArray());
    default: {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    }
}

} // namespace

// The value of a key (one step through a to-one allowed) in canonical form; a to-many key answers
// nothing and names its relationship in *toMany.
QVariant ManagedObjectContextPrivate::keyValue(ManagedObject& object, const QString& key,
                                               const StoreRelationship** toMany)
{
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        const StoreRelationship* relationship = state(object).entity->relationship(key);
        if (relationship && relationship->isToMany()) {
            *toMany = relationship;
            return {};
        }
        return state(object).value(key);
    }
    // For "owner.name" the dot is at 5: left(5) is "owner", and mid(6) below passes "name" on to
    // the target.
    const auto target = this->object(state(object).value(key.left(dot)).value<ObjectID>(), nullptr);
    if (!target)
        return {};
    // A to-many reached behind a to-one is not reported to the caller, which sees a missing value
    // instead.
    const StoreRelationship* ignored = nullptr;
    return keyValue(*target, key.mid(dot + 1), &ignored);
}

// Evaluates a predicate on an object's unsaved state with the same outcome as its SQL form.
bool ManagedObjectContextPrivate::matches(ManagedObject& object, const Predicate& predicate)
{
    using Kind = Predicate::Kind;
    switch (predicate.kind()) {
    case Kind::True:
        return true;
    case Kind::And:
        // An And without operands is true and an Or without operands is false.
        return std::all_of(predicate.operands().cbegin(), predicate.operands().cend(),
                           [&](const Predicate& operand) { return matches(object, operand); });
    case Kind::Or:
        return std::any_of(predicate.operands().cbegin(), predicate.operands().cend(),
                           [&](const Predicate& operand) { return matches(object, operand); });
    case Kind::Not:
        return !matches(object, predicate.operands().value(0));
    default:
        break;
    }
    const StoreRelationship* toMany = nullptr;
    const QVariant value = keyValue(object, predicate.key(), &toMany);
    // On a to-many key, Equal means that the given record is a member; any other comparison is
    // false.
    if (toMany)
        return predicate.kind() == Kind::Equal &&
               toManyMembers(object, *toMany).contains(predicate.value().value<ObjectID>());

    // The predicate's value in the attribute's form, so that alike values compare equal.
    const StoreEntity* entity = state(object).entity;
    const qsizetype dot = predicate.key().indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const StoreRelationship* link = entity->relationship(predicate.key().left(dot));
        entity = link ? schema->entity(link->description.destinationEntity) : nullptr;
    }
    // Without a dot the position is -1, so mid(0) gives the whole key; with a dot it gives the
    // part behind it.
    const AttributeDescription* attribute =
        entity ? entity->attribute(predicate.key().mid(dot + 1)) : nullptr;
    auto canonical = [&](const QVariant& raw) {
        if (attribute)
            return StoreSchema::canonicalValue(attribute->type, raw);
        // A key that is no attribute is compared as a record ID. A null ID becomes an invalid
        // value, the form in which a missing one is tested elsewhere in this method.
        const ObjectID id = raw.value<ObjectID>();
        return id.isNull() ? QVariant() : QVariant::fromValue(id);
    };
    const QVariant expected = canonical(predicate.value());
    switch (predicate.kind()) {
    case Kind::Equal:
        return isSameValue(value, expected);
    case Kind::NotEqual:
        return !isSameValue(value, expected);
    case Kind::Less:
    case Kind::LessOrEqual:
    case Kind::Greater:
    case Kind::GreaterOrEqual: {
        // As with NULL in SQL, an ordered comparison with a missing value fails. Without this
        // check compareValues() would put the missing value first and make "less than 5" true for
        // it.
        if (!value.isValid() || !expected.isValid() || !attribute)
            return false;
        const int order = compareValues(value, expected);
        return predicate.kind() == Kind::Less          ? order < 0
               : predicate.kind() == Kind::LessOrEqual ? order <= 0
               : predicate.kind() == Kind::Greater     ? order > 0
                                                       : order >= 0;
    }
    case Kind::In: {
        // A missing value is in no list, even one that holds a missing candidate.
        if (!value.isValid())
            return false;
        const QVariantList candidates = predicate.value().toList();
        return std::any_of(candidates.cbegin(), candidates.cend(), [&](const QVariant& candidate) {
            return isSameValue(value, canonical(candidate));
        });
    }
    case Kind::IsNull:
        return !value.isValid();
    case Kind::Contains:
        // Case-sensitive; an empty search text is found in each value that is present.
        return value.isValid() && value.toString().contains(predicate.value().toString());
    default:
        return false;
    }
}

bool ManagedObjectContextPrivate::isOrderedBefore(ManagedObject& a, ManagedObject& b,
                                                  const QList<SortDescriptor>& sort)
{
    for (const SortDescriptor& descriptor : sort) {
        const StoreRelationship* ignored = nullptr;
        const int order =
            compareValues(keyValue(a, descriptor.key, &ignored), keyValue(b, descriptor.key, &ignored));
        // Later descriptors count only on a tie. A descending one also turns round the place of
        // missing values, which then come last.
        if (order != 0)
            return descriptor.ascending ? order < 0 : order > 0;
    }
    // Full ties go by ascending primary key whatever the descriptors' direction, so the order is
    // repeatable.
    return state(a).id.primaryKey() < state(b).id.primaryKey();
}

std::optional<QList<std::shared_ptr<ManagedObject>>>
ManagedObjectContextPrivate::execute(const FetchRequest& request, ErrorPtr* error)
{
    const StoreEntity* entity = schema->entity(request.entityName);
    VL_ASSERT(entity, QStringLiteral("Unknown entity %1").arg(request.entityName));
    if (!entity) {
        setError(error, storeError(StoreErrorCode::OpenFailed,
                                   QStringLiteral("Unknown entity %1").arg(request.entityName)));
        return std::nullopt;
    }
    const QStringList kinds = request.includesSubentities ? entity->kinds : QStringList{entity->name};
    // Without unsaved changes of these entities the store answers alone, limits included.
    const bool overlaysChanges = hasChangesOfKind(kinds);
    const auto rows = coordinator->fetchRows(request, !overlaysChanges, error, &savedRows);
    if (!rows)
        return std::nullopt;
    QList<std::shared_ptr<ManagedObject>> objects;
    objects.reserve(rows->size());
    for (const StoreRow& row : *rows) {
        std::shared_ptr<ManagedObject> object = objectForRow(row);
        // The stored version of a changed record is left out: it may no longer match, and if it
        // does the loop below adds it, so keeping it here would list it twice.
        if (!overlaysChanges || !changed.contains(row.id))
            objects.append(std::move(object));
    }
    if (!overlaysChanges) {
        if (!prefetch(objects, request.relationshipKeyPathsForPrefetching, error))
            return std::nullopt;
        return objects;
    }

    // Changed records are judged by their unsaved values, whatever the store says of them.
    for (const auto& object : std::as_const(changed)) {
        const ManagedObject::State& s = state(*object);
        if (!s.isDeleted && kinds.contains(s.entity->name) && matches(*object, request.predicate))
            objects.append(object);
    }
    std::stable_sort(objects.begin(), objects.end(), [&](const auto& a, const auto& b) {
        return isOrderedBefore(*a, *b, request.sortDescriptors);
    });
    // With 25 objects, offset 20 and limit 10 give the last 5; offset 30 is cut to 25 and gives
    // none. A limit of 0 or less becomes -1, which means up to the end.
    const qsizetype offset = qMin<qsizetype>(qMax(0, request.fetchOffset), objects.size());
    objects = objects.mid(offset, request.fetchLimit > 0 ? request.fetchLimit : -1);
    // Done after the cut, so that relationships are read only for the records returned.
    if (!prefetch(objects, request.relationshipKeyPathsForPrefetching, error))
        return std::nullopt;
    return objects;
}
