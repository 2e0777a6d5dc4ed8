#include "ManagedObjectContextPrivate.h"

#include "NotificationCenter.h"
#include "StoreError.h"

namespace {
// willSave may change records and insert new ones; this bounds a hook that never settles.
constexpr int MaximumWillSavePasses = 100;
} // namespace

bool ManagedObjectContextPrivate::denyingRelationship(ManagedObject& object, QString* key)
{
    for (const StoreRelationship& relationship : state(object).entity->relationships) {
        if (relationship.description.deleteRule != DeleteRule::Deny)
            continue;
        QList<std::shared_ptr<ManagedObject>> targets;
        if (relationship.isToMany())
            targets = relatedObjects(object, relationship);
        else
            targets.append(
                this->object(state(object).values.at(relationship.valuePosition).value<ObjectID>(), nullptr));
        for (const auto& target : std::as_const(targets)) {
            if (target && !target->isDeleted()) {
                *key = relationship.description.name;
                return true;
            }
        }
    }
    return false;
}

bool ManagedObjectContextPrivate::save(ErrorPtr* error)
{
    // The records told willSave in this save carry its number.
    const quint64 saveNumber = ++saveCount;
    saveDate = QDateTime::currentDateTimeUtc();
    for (int pass = 0; pass < MaximumWillSavePasses; ++pass) {
        QList<std::shared_ptr<ManagedObject>> pending;
        for (const auto& object : std::as_const(changed))
            if (!object->isDeleted() && object->hasChanges() && state(*object).toldWillSave != saveNumber)
                pending.append(object);
        if (pending.isEmpty())
            break;
        const quint64 changesBefore = changeCount;
        // Marked as each is told: a hook that changes its own record or one told before it tells
        // nobody again.
        for (const auto& object : std::as_const(pending)) {
            state(*object).toldWillSave = saveNumber;
            object->willSave();
        }
        // Most hooks change nothing; then nobody is left to tell, and no further walk is needed.
        if (changeCount == changesBefore)
            break;
    }
    saveDate = QDateTime();

    StoreChanges changes;
    ContextDidSaveInfo info;
    // Growing the lists would copy every row once more.
    changes.inserted.reserve(changed.size());
    changes.updated.reserve(changed.size());
    info.updated.reserve(changed.size());
    info.inserted.reserve(changed.size());
    info.changedValues.reserve(changed.size());
    // The records to settle once written, so that the walk after the write goes straight to them.
    QList<ManagedObject::State*> kept;
    QList<ManagedObject*> deleted;
    kept.reserve(changed.size());
    for (const auto& object : std::as_const(changed)) {
        ManagedObject::State& s = state(*object);
        if (s.isDeleted) {
            deleted.append(object.get());
            QString key;
            if (denyingRelationship(*object, &key)) {
                setError(error,
                         storeError(StoreErrorCode::DeleteDenied,
                                    QStringLiteral("%1 still has records in %2.").arg(s.entity->name, key)));
                return false;
            }
            changes.deleted.append(s.id);
            info.deleted.append(s.id);
            continue;
        }
        kept.append(&s);
        // The notification shares the record's values; nothing is copied.
        if (s.isInserted) {
            changes.inserted.append(StoreInsert{s.entity, &s.id, &s.values});
            info.inserted.append(s.id);
            info.changedValues.emplace(s.id, ChangedValues(s.entity->layout, s.values));
        } else if (s.isUpdated()) {
            changes.updated.append(StoreUpdate{s.entity, &s.id, &s.values, &s.savedValues});
            info.updated.append(s.id);
        }
    }
    for (const auto& [row, change] : orderedJoinChanges()) {
        if (!change.isAdded || change.replacesSavedRow)
            changes.joinsRemoved.append(row);
        if (change.isAdded)
            changes.joinsAdded.append(row);
    }

    if (info.inserted.isEmpty() && info.updated.isEmpty() && info.deleted.isEmpty() &&
        joinChanges.isEmpty()) {
        forgetChangedObjects();
        return true;
    }
    if (!coordinator->save(changes, &info.write, error))
        return false;

    for (ManagedObject* object : std::as_const(deleted))
        detach(*object);
    for (ManagedObject::State* s : std::as_const(kept)) {
        if (s->isUpdated()) {
            // The changed keys, with the record's values shared: nothing is copied.
            info.changedValues.emplace(
                s->id, ChangedValues(std::exchange(s->savedValues, {}), s->entity->layout, s->values));
        }
        s->isInserted = false;
        s->savedValues.clear();
        s->hasToManyChanges = false;
    }
    forgetChangedObjects();
    joinChanges.clear();
    noteStoredChanges(info);
    savedRows.take(info, *schema);
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), q,
        {{QString::fromLatin1(ContextDidSaveInfoKey), QVariant::fromValue(info)}});
    return true;
}

void ManagedObjectContextPrivate::rollback()
{
    const auto objects = changed;
    forgetChangedObjects();
    joinChanges.clear();
    for (const auto& object : objects) {
        ManagedObject::State& s = state(*object);
        if (s.isInserted) {
            detach(*object);
            continue;
        }
        const ChangedValues saved = std::exchange(s.savedValues, {});
        s.isDeleted = false;
        s.hasToManyChanges = false;
        saved.forEach([&](const QString& key, const QVariant& value) {
            if (const qsizetype position = s.entity->valuePosition(key); position >= 0)
                s.values[position] = value;
            object->didChangeValue(key);
        });
    }
    forgetToManyCaches();
}

// Store trump by property: a saved key replaces this context's value, unsaved changes of other keys stay.
void ManagedObjectContextPrivate::mergeChanges(const ContextDidSaveInfo& info)
{
    // First, so that whatever the merge reads of the saved records it already has.
    savedRows.take(info, *schema);
    // Loaded relationships take the changes rather than being read again on next use: thousands of
    // members would be read again by every reader after every save.
    mergeIntoToManyCaches(info);
    noteStoredChanges(info);
    for (const ObjectID& id : info.deleted) {
        const auto object = registeredObject(id);
        if (!object)
            continue;
        forgetChangedObject(id);
        state(*object).isDeleted = true;
        detach(*object);
        joinChanges.removeIf(
            [&](const auto& entry) { return entry.key().source == id || entry.key().destination == id; });
    }
    for (auto it = info.changedValues.cbegin(); it != info.changedValues.cend(); ++it) {
        const auto object = registeredObject(it.key());
        if (!object || object->isDeleted())
            continue;
        ManagedObject::State& s = state(*object);
        // A record the merge made from these very values (a loaded relationship's new member) has
        // nothing to take.
        const bool isMadeFromThem =
            it->isWholeRecord(*s.entity->layout) &&
            s.values.constData() == it->valuesInLayout(*s.entity->layout).constData();
        if (!isMadeFromThem)
            it->forEach([&](const QString& key, const QVariant& value) {
                const qsizetype position = s.entity->valuePosition(key);
                if (position < 0)
                    return;
                if (s.savedValues.contains(key)) {
                    if (mergePolicy == MergePolicy::ObjectTrump) {
                        if (isSameValue(s.values.at(position), value))
                            s.savedValues.remove(key);
                        else
                            s.savedValues.insert(key, value);
                        return;
                    }
                    s.savedValues.remove(key);
                }
                if (!isSameValue(s.values.at(position), value)) {
                    s.values[position] = value;
                    noteValueChanged(key);
                    s.prefetchedToOne.remove(key);
                    object->didChangeValue(key);
                }
            });
        if (!s.isInserted && !s.isUpdated())
            forgetChangedObject(s.id);
    }
}
