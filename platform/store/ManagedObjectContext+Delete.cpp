#include "ManagedObjectContextPrivate.h"

namespace {

bool runsAtDeletion(const StoreRelationship& relationship)
{
    const DeleteRule rule = relationship.description.deleteRule;
    return rule == DeleteRule::Cascade || rule == DeleteRule::Nullify;
}

} // namespace

// A clean-up deletes thousands of records, and each one's relationships read alone would be
// thousands of reads of the store. Records go a wave at a time instead: the relationships of a whole
// wave are read together, and the records the wave cascades to are the next one.
void ManagedObjectContextPrivate::deleteObjects(QList<std::shared_ptr<ManagedObject>> objects)
{
    while (!objects.isEmpty()) {
        objects.removeIf([&](const std::shared_ptr<ManagedObject>& object) {
            return !object || state(*object).isDeleted || state(*object).context.lock().get() != q;
        });
        const QList<std::shared_ptr<ManagedObject>> read = readDeletionTargets(objects);
        QList<std::shared_ptr<ManagedObject>> cascaded;
        for (const auto& object : std::as_const(objects))
            deleteObject(*object, &cascaded);
        objects = std::move(cascaded);
    }
}

QList<std::shared_ptr<ManagedObject>>
ManagedObjectContextPrivate::readDeletionTargets(const QList<std::shared_ptr<ManagedObject>>& wave)
{
    QHash<const StoreEntity*, QList<ManagedObject*>> byEntity;
    for (const auto& object : wave)
        byEntity[state(*object).entity].append(object.get());
    QList<std::shared_ptr<ManagedObject>> read;
    for (auto it = byEntity.cbegin(); it != byEntity.cend(); ++it) {
        for (const StoreRelationship& relationship : it.key()->relationships) {
            if (!runsAtDeletion(relationship))
                continue;
            // A failed read leaves the records to be read one by one, as a single deletion reads them.
            if (relationship.isToMany()) {
                loadToMany(it.value(), relationship, nullptr);
                continue;
            }
            QSet<qint64> keys; // destinations not at hand
            for (ManagedObject* owner : it.value()) {
                const ObjectID id = state(*owner).values.at(relationship.valuePosition).value<ObjectID>();
                if (!id.isNull() && id.storeIdentifier() == coordinator->storeIdentifier() &&
                    !registeredObject(id))
                    keys.insert(id.primaryKey());
            }
            if (keys.isEmpty())
                continue;
            const auto rows =
                coordinator->fetchRows(relationship.destinationTable, keys.values(), nullptr, &savedRows);
            for (const StoreRow& row : rows.value_or(QList<StoreRow>()))
                read.append(objectForRow(row));
        }
    }
    return read;
}

void ManagedObjectContextPrivate::deleteObject(ManagedObject& object,
                                               QList<std::shared_ptr<ManagedObject>>* cascaded)
{
    ManagedObject::State& s = state(object);
    if (s.isDeleted || s.context.lock().get() != q)
        return;
    const std::shared_ptr<ManagedObject> keepAlive = object.shared_from_this();
    s.isDeleted = true;
    noteChanged(object);
    forgetLiveChange(s);
    for (const StoreRelationship& relationship : s.entity->relationships) {
        if (!runsAtDeletion(relationship))
            continue;
        const QString& key = relationship.description.name;
        QList<std::shared_ptr<ManagedObject>> targets;
        if (relationship.isToMany())
            targets = relatedObjects(object, relationship);
        else if (auto target = this->object(s.values.at(relationship.valuePosition).value<ObjectID>(), nullptr))
            targets.append(std::move(target));
        for (const auto& target : std::as_const(targets)) {
            // A record deleted already needs nothing more.
            if (state(*target).isDeleted)
                continue;
            if (relationship.description.deleteRule == DeleteRule::Cascade)
                cascaded->append(target);
            else if (relationship.isToMany())
                removeFromMany(object, key, target);
            else
                setToOne(object, key, nullptr);
        }
    }
    // The rows of a deleted record's join tables go with it.
    joinChanges.removeIf(
        [&](const auto& entry) { return entry.key().source == s.id || entry.key().destination == s.id; });
    if (s.isInserted) {
        forgetChangedObject(s.id);
        detach(object);
    }
}
