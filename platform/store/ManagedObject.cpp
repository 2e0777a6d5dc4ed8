/*
 * Implements a record's public interface over its State and hands whatever concerns relationships
 * or unsaved changes to the private part of its context. The context is looked up through a weak
 * pointer on each call: once it is gone, attribute reads still answer from the record's own
 * values, relationship reads give nothing and relationship writes do nothing. Both kinds of
 * attribute write meet in assignValue(), which brings the value to canonical form before it is
 * recorded.
 */
#include "ManagedObjectContextPrivate.h"

#include "Assert.h"

namespace {

// The context's private part while the object belongs to a living context.
ManagedObjectContextPrivate* owner(const std::shared_ptr<ManagedObjectContext>& context)
{
    // The plain pointer does not keep the context alive, and the shared pointer callers pass is a
    // temporary; the context must be held elsewhere for as long as the result is used.
    return context ? ManagedObjectContextPrivate::of(*context) : nullptr;
}

} // namespace

ManagedObject::ManagedObject()
    : d(std::make_unique<State>())
{
}

ManagedObject::~ManagedObject() = default;

const ObjectID& ManagedObject::objectID() const
{
    return d->id;
}

const QString& ManagedObject::entityName() const
{
    // Returned by reference, so the empty name has to outlive the call.
    static const QString none;
    return d->entity ? d->entity->name : none;
}

std::shared_ptr<ManagedObjectContext> ManagedObject::managedObjectContext() const
{
    return d->context.lock();
}

bool ManagedObject::isInserted() const
{
    return d->isInserted;
}

bool ManagedObject::isUpdated() const
{
    return d->isUpdated();
}

bool ManagedObject::isDeleted() const
{
    return d->isDeleted;
}

bool ManagedObject::hasChanges() const
{
    return d->isInserted || d->isDeleted || d->isUpdated();
}

QVariant ManagedObject::value(const QString& key) const
{
    return d->value(key);
}

void ManagedObject::setValue(const QString& key, const QVariant& value)
{
    assignValue(key, value, true);
}

void ManagedObject::setPrimitiveValue(const QString& key, const QVariant& value)
{
    assignValue(key, value, false);
}

void ManagedObject::assignValue(const QString& key, const QVariant& value, bool notify)
{
    // Attributes lie first in a record's values, each at its index.
    const qsizetype position = d->entity ? d->entity->attributePosition(key) : -1;
    VL_ASSERT(position >= 0, QStringLiteral("%1 is not an attribute of %2").arg(key, entityName()));
    // A record without an entity also has position -1, so this return guards both the entity and
    // the index used below.
    if (position < 0)
        return;
    // A value in its canonical form, as most are, is taken by reference rather than copied.
    const AttributeType type = d->entity->attributes[position].type;
    const bool isCanonical = StoreSchema::isCanonical(type, value);
    // Declared at this level because the reference below may bind to it and must stay valid until
    // the value is stored.
    const QVariant converted = isCanonical ? QVariant() : StoreSchema::canonicalValue(type, value);
    const QVariant& canonical = isCanonical ? value : converted;
    // The context stores the value itself and learns through notify whether didChangeValue() is
    // wanted. Without a context the value goes straight into its slot: no change is noted and no
    // hook runs.
    if (auto* context = owner(managedObjectContext()))
        context->recordValue(*this, position, key, canonical, notify);
    else
        d->values[position] = canonical;
}

QString ManagedObject::stringValue(const QString& key) const
{
    return d->value(key).toString();
}

bool ManagedObject::boolValue(const QString& key) const
{
    return d->value(key).toBool();
}

qint64 ManagedObject::integerValue(const QString& key) const
{
    return d->value(key).toLongLong();
}

double ManagedObject::doubleValue(const QString& key) const
{
    return d->value(key).toDouble();
}

QDateTime ManagedObject::dateValue(const QString& key) const
{
    return d->value(key).toDateTime();
}

QVariantMap ManagedObject::changedValues() const
{
    QVariantMap changes;
    if (d->isInserted) {
        // A new record's changes are what differs from what it started with.
        for (qsizetype i = 0; i < d->values.size(); ++i)
            if (!ManagedObjectContextPrivate::isSameValue(d->values.at(i), d->entity->initialValues.value(i)))
                changes.insert(d->entity->layout->key(i), d->values.at(i));
        return changes;
    }
    // savedValues has the old value of each key changed since the last save. Only its keys matter
    // here; the new values are read from the record.
    d->savedValues.forEach([&](const QString& key, const QVariant&) { changes.insert(key, d->value(key)); });
    return changes;
}

QDateTime ManagedObject::saveDate() const
{
    const auto* context = owner(managedObjectContext());
    // Without a valid save date the clock is read on each call, so two calls can differ.
    return context && context->saveDate.isValid() ? context->saveDate : QDateTime::currentDateTimeUtc();
}

QVariant ManagedObject::committedValue(const QString& key) const
{
    if (d->isInserted)
        return {};
    // Only changed keys have an entry. If "a" was saved and "b" set since, the entry gives "a"; a
    // key without one still holds its saved value in the record.
    const QVariant* saved = d->savedValues.find(key);
    return saved ? *saved : d->value(key);
}

std::shared_ptr<ManagedObject> ManagedObject::toOne(const QString& key) const
{
    auto* context = owner(managedObjectContext());
    return context ? context->object(d->value(key).value<ObjectID>(), nullptr) : nullptr;
}

void ManagedObject::setToOne(const QString& key, const std::shared_ptr<ManagedObject>& object)
{
    if (auto* context = owner(managedObjectContext()))
        context->setToOne(*this, key, object);
}

QList<std::shared_ptr<ManagedObject>> ManagedObject::toMany(const QString& key) const
{
    auto* context = owner(managedObjectContext());
    const StoreRelationship* relationship = d->entity ? d->entity->relationship(key) : nullptr;
    VL_ASSERT(relationship && relationship->isToMany(),
              QStringLiteral("%1 is not a to-many relationship of %2").arg(key, entityName()));
    if (!context || !relationship || !relationship->isToMany())
        return {};
    // The cast is needed because a first read loads the members and caches them in this record's
    // state.
    QList<std::shared_ptr<ManagedObject>> objects =
        context->relatedObjects(const_cast<ManagedObject&>(*this), *relationship);
    // Removes deleted records from the returned list only; the cached relationship is not touched.
    objects.removeIf([](const auto& object) { return object->isDeleted(); });
    return objects;
}

std::shared_ptr<ManagedObject> ManagedObject::toManyMemberWithValue(const QString& key,
                                                                    const QString& attribute,
                                                                    const QVariant& value) const
{
    auto* context = owner(managedObjectContext());
    const StoreRelationship* relationship = d->entity ? d->entity->relationship(key) : nullptr;
    VL_ASSERT(relationship && relationship->isToMany(),
              QStringLiteral("%1 is not a to-many relationship of %2").arg(key, entityName()));
    if (!context || !relationship || !relationship->isToMany())
        return nullptr;
    // The attribute belongs to the members' entity, not to this record's, so its type is looked up
    // there before the searched value can be converted.
    const StoreEntity* destination = d->schema->entity(relationship->description.destinationEntity);
    const AttributeDescription* description = destination ? destination->attribute(attribute) : nullptr;
    VL_ASSERT(description, QStringLiteral("%1 is not an attribute of the members of %2").arg(attribute, key));
    if (!description)
        return nullptr;
    return context->relatedObjectWithValue(const_cast<ManagedObject&>(*this), *relationship, attribute,
                                           StoreSchema::canonicalValue(description->type, value));
}

void ManagedObject::addToMany(const QString& key, const std::shared_ptr<ManagedObject>& object)
{
    if (auto* context = owner(managedObjectContext()))
        context->addToMany(*this, key, object);
}

void ManagedObject::removeFromMany(const QString& key, const std::shared_ptr<ManagedObject>& object)
{
    if (auto* context = owner(managedObjectContext()))
        context->removeFromMany(*this, key, object);
}
