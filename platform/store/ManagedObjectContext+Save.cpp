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
        const QList<ObjectID> ids =
            relationship.isToMany()
                ? toManyIDs(object, relationship)
                : QList<ObjectID>{
                      state(object).values.value(relationship.description.name).value<ObjectID>()};
        for (const ObjectID& id : ids) {
            const auto target = this->object(id, nullptr);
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
    QSet<ObjectID> toldWillSave;
    for (int pass = 0; pass < MaximumWillSavePasses; ++pass) {
        QList<std::shared_ptr<ManagedObject>> pending;
        for (const auto& object : std::as_const(changed))
            if (!object->isDeleted() && object->hasChanges() && !toldWillSave.contains(object->objectID()))
                pending.append(object);
        if (pending.isEmpty())
            break;
        for (const auto& object : std::as_const(pending)) {
            toldWillSave.insert(object->objectID());
            object->willSave();
        }
    }

    StoreChanges changes;
    ContextDidSaveInfo info;
    for (const auto& object : std::as_const(changed)) {
        ManagedObject::State& s = state(*object);
        if (s.isDeleted) {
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
        StoreRow row{s.id, {}};
        if (s.isInserted) {
            row.values = s.values;
            changes.inserted.append(row);
            info.inserted.append(s.id);
        } else if (s.isUpdated()) {
            for (auto it = s.savedValues.cbegin(); it != s.savedValues.cend(); ++it)
                row.values.insert(it.key(), s.values.value(it.key()));
            changes.updated.append(row);
            info.updated.append(s.id);
        } else {
            continue;
        }
        QVariantMap& saved = info.changedValues[s.id];
        for (auto it = row.values.cbegin(); it != row.values.cend(); ++it)
            saved.insert(it.key(), it.value());
    }
    for (const auto& [row, change] : orderedJoinChanges()) {
        if (!change.isAdded || change.replacesSavedRow)
            changes.joinsRemoved.append(row);
        if (change.isAdded)
            changes.joinsAdded.append(row);
    }

    if (info.inserted.isEmpty() && info.updated.isEmpty() && info.deleted.isEmpty() &&
        joinChanges.isEmpty()) {
        changed.clear();
        return true;
    }
    if (!coordinator->save(changes, error))
        return false;

    for (const auto& object : std::as_const(changed)) {
        ManagedObject::State& s = state(*object);
        if (s.isDeleted) {
            detach(*object);
            continue;
        }
        s.isInserted = false;
        s.savedValues.clear();
        s.hasToManyChanges = false;
    }
    changed.clear();
    joinChanges.clear();
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), q,
        {{QString::fromLatin1(ContextDidSaveInfoKey), QVariant::fromValue(info)}});
    return true;
}

void ManagedObjectContextPrivate::rollback()
{
    const auto objects = changed;
    changed.clear();
    joinChanges.clear();
    for (const auto& object : objects) {
        ManagedObject::State& s = state(*object);
        if (s.isInserted) {
            detach(*object);
            continue;
        }
        const QHash<QString, QVariant> saved = std::exchange(s.savedValues, {});
        s.isDeleted = false;
        s.hasToManyChanges = false;
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            s.values.insert(it.key(), it.value());
            object->didChangeValue(it.key());
        }
    }
    forgetToManyCaches();
}

// Store trump by property: a saved key replaces this context's value, unsaved changes of other keys stay.
void ManagedObjectContextPrivate::mergeChanges(const ContextDidSaveInfo& info)
{
    for (const ObjectID& id : info.deleted) {
        const auto object = registeredObject(id);
        if (!object)
            continue;
        changed.remove(id);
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
        for (auto value = it->cbegin(); value != it->cend(); ++value) {
            const QString& key = value.key();
            if (!s.values.contains(key))
                continue;
            if (s.savedValues.contains(key)) {
                if (mergePolicy == MergePolicy::ObjectTrump) {
                    if (isSameValue(s.values.value(key), value.value()))
                        s.savedValues.remove(key);
                    else
                        s.savedValues.insert(key, value.value());
                    continue;
                }
                s.savedValues.remove(key);
            }
            if (!isSameValue(s.values.value(key), value.value())) {
                s.values.insert(key, value.value());
                object->didChangeValue(key);
            }
        }
        if (!s.isInserted && !s.isUpdated())
            changed.remove(s.id);
    }
    // To-many relationships are read again on next use, now with the merged records.
    forgetToManyCaches();
}
