#pragma once

#include "ChangedValues.h"
#include "ManagedObjectContext.h"
#include "PersistentStoreCoordinator.h"
#include "SavedRows.h"
#include "SerialQueue.h"
#include "StoreRow.h"
#include "StoreSchema.h"
#include "ToManyCaches.h"
#include "ToManyMembers.h"

#include <QSet>

// What a save reads of every changed record comes first: a save of thousands of records walks
// them several times, and each walk misses the cache once per line it reads.
struct ManagedObject::State {
    bool isInserted = false;
    bool isDeleted = false;
    bool hasToManyChanges = false;
    quint64 toldWillSave = 0;  // the context's count of the save that last told it willSave
    RecordValues values;       // attributes, and to-one relationships as ObjectID, in the entity's layout
    ChangedValues savedValues; // the saved value of each key changed since the last save
    const StoreEntity* entity = nullptr;
    ObjectID id;
    std::weak_ptr<ManagedObjectContext> context;
    std::shared_ptr<const StoreSchema> schema; // keeps `entity` alive
    ToManyCaches toMany;                       // to-many relationships loaded so far
    // Destinations of to-one relationships loaded by a prefetch, held as loaded to-many members are.
    QHash<QString, std::shared_ptr<ManagedObject>> prefetchedToOne;

    bool isUpdated() const
    {
        return !isInserted && !isDeleted && (!savedValues.isEmpty() || hasToManyChanges);
    }
    // The value of a key of the record's entity; none for any other key.
    const QVariant& value(const QString& key) const
    {
        static const QVariant none;
        const qsizetype position = entity ? entity->valuePosition(key) : -1;
        return position >= 0 && position < values.size() ? values.at(position) : none;
    }
};

class ManagedObjectContextPrivate {
public:
    ManagedObjectContextPrivate(ConcurrencyType type,
                                std::shared_ptr<PersistentStoreCoordinator> coordinator);

    static ManagedObjectContextPrivate* of(ManagedObjectContext& context) { return context.d.get(); }
    static ManagedObject::State& state(ManagedObject& object) { return *object.d; }
    static const ManagedObject::State& state(const ManagedObject& object) { return *object.d; }
    static bool isSameValue(const QVariant& a, const QVariant& b);

    void assertOnQueue() const;
    std::shared_ptr<ManagedObject> registeredObject(const ObjectID& id) const;
    // The registered object, else the one loaded from the store; null when there is none.
    std::shared_ptr<ManagedObject> object(const ObjectID& id, ErrorPtr* error);
    std::shared_ptr<ManagedObject> objectForRow(const StoreRow& row);
    // The record of a row of that entity that has none registered here yet.
    std::shared_ptr<ManagedObject> newObjectForRow(const StoreRow& row, const StoreEntity& entity);

    // Values: record the change of the key at its position in the record's values for the next
    // save; `notify` runs didChangeValue.
    bool recordValue(ManagedObject& object, qsizetype position, const QString& key, const QVariant& value,
                     bool notify);
    // As above, for a key of the record's entity found by name.
    bool recordValue(ManagedObject& object, const QString& key, const QVariant& value, bool notify);
    void setToOne(ManagedObject& object, const QString& key, const std::shared_ptr<ManagedObject>& target);
    // The members of a to-many relationship: read from the store with this context's unsaved
    // changes on first use, then kept up to date by the changes.
    const ToManyMembers& toManyMembers(ManagedObject& object, const StoreRelationship& relationship);
    // The members' records in order, deleted ones included.
    QList<std::shared_ptr<ManagedObject>> relatedObjects(ManagedObject& object,
                                                         const StoreRelationship& relationship);
    // The first member, in the relationship's order, whose attribute holds the value: one equal to
    // it exactly, else one equal in composed Unicode form. Found through the members' value index.
    std::shared_ptr<ManagedObject> relatedObjectWithValue(ManagedObject& object,
                                                          const StoreRelationship& relationship,
                                                          const QString& attribute, const QVariant& value);
    // Loads the relationship of every owner that has not loaded it, in one read of the store.
    bool loadToMany(const QList<ManagedObject*>& owners, const StoreRelationship& relationship,
                    ErrorPtr* error);
    // The stored members read for the owners (by primary key), with this context's unsaved changes.
    void takeStoredMembers(const StoreRelationship& relationship, const QHash<qint64, ManagedObject*>& owners,
                           const QList<std::pair<qint64, StoreRow>>& rows);
    bool loadToOne(const QList<ManagedObject*>& owners, const StoreRelationship& relationship,
                   ErrorPtr* error);
    // Loads the relationships of the key paths ("remotes.branches") for all the objects at once.
    bool prefetch(const QList<std::shared_ptr<ManagedObject>>& objects, const QStringList& keyPaths,
                  ErrorPtr* error);
    void addToMany(ManagedObject& object, const QString& key, const std::shared_ptr<ManagedObject>& member);
    void removeFromMany(ManagedObject& object, const QString& key,
                        const std::shared_ptr<ManagedObject>& member);
    // Marks the records deleted, with the records their cascades reach, and lets go of the others
    // their relationships reach.
    void deleteObjects(QList<std::shared_ptr<ManagedObject>> objects);

    std::optional<QList<std::shared_ptr<ManagedObject>>> execute(const FetchRequest& request,
                                                                 ErrorPtr* error);
    bool hasChangesOfKind(const QStringList& kinds) const;

    bool save(ErrorPtr* error);
    void rollback();
    void mergeChanges(const ContextDidSaveInfo& info);

    ManagedObjectContext* q = nullptr;
    ConcurrencyType type;
    std::shared_ptr<PersistentStoreCoordinator> coordinator;
    std::shared_ptr<const StoreSchema> schema;
    QString name;
    MergePolicy mergePolicy = MergePolicy::StoreTrump;
    std::unique_ptr<SerialQueue> queue; // private-queue contexts only
    // What this context's saves and merges wrote, for its reads right after them.
    SavedRows savedRows;

    // The identity map holds objects weakly; objects with unsaved changes are also held here.
    QHash<ObjectID, std::weak_ptr<ManagedObject>> registered;
    QHash<ObjectID, std::shared_ptr<ManagedObject>> changed;
    // The IDs in `changed` of records not deleted, by entity: a relationship's unsaved members are
    // looked for among them alone, since a cascade of deletions would otherwise walk every change
    // (the deleted records too) for each record it deletes.
    QHash<const StoreEntity*, QSet<ObjectID>> liveChangedByEntity;
    void noteChangedObject(const std::shared_ptr<ManagedObject>& object);
    void forgetLiveChange(const ManagedObject::State& s);
    void forgetChangedObject(const ObjectID& id);
    void forgetChangedObjects();
    // A pending row of a join table. Rows are read back in the order they were written, so an
    // added row that replaces a saved one (removed and added again) is written anew at the end.
    struct JoinChange {
        bool isAdded = false;
        bool replacesSavedRow = false;
        quint64 sequence = 0; // order of the additions
    };
    QHash<JoinRow, JoinChange> joinChanges;
    quint64 nextJoinSequence = 0;
    // The pending changes in the order they were made.
    QList<std::pair<JoinRow, JoinChange>> orderedJoinChanges() const;
    // Bumped by every recorded change, so that a save sees whether willSave changed anything.
    quint64 changeCount = 0;
    quint64 saveCount = 0;
    QDateTime saveDate; // while the save tells its records willSave
    // For each attribute some loaded relationship is indexed by, bumped whenever a record's value of
    // it changes here: an index of an older generation is built again on its next use.
    QHash<QString, quint64> valueGenerations;
    void noteValueChanged(const QString& key)
    {
        if (const auto generation = valueGenerations.find(key); generation != valueGenerations.end())
            ++*generation;
    }

    void registerObject(const std::shared_ptr<ManagedObject>& object);

    // Per entity, moved on by every save and merge here that inserts, updates or deletes one of its
    // records: members read away from this queue are taken in only while theirs has not moved.
    QHash<QString, quint64> storedChangeGenerations;
    void noteStoredChanges(const ContextDidSaveInfo& info);
    quint64 storedChangeGeneration(const StoreEntity& owner, const StoreRelationship& relationship) const;
    // Reads of prefetchInBackground, made on first use.
    std::unique_ptr<SerialQueue> readQueue;
    void prefetchInBackground(const ObjectID& owner, const QStringList& keys, int attempts,
                              std::function<void(bool)> completion);

private:
    void noteChanged(ManagedObject& object);
    void noteToManyChanged(ManagedObject& object, const QString& key, ManagedObject& member, bool isAdded);
    void addUnsavedMembers(const StoreRelationship& relationship, const QHash<qint64, ManagedObject*>& owners,
                           QHash<qint64, ToManyMembers>* loaded);
    std::optional<QList<std::shared_ptr<ManagedObject>>>
    prefetchRelationship(const QList<std::shared_ptr<ManagedObject>>& objects, const QString& key,
                         ErrorPtr* error);
    void recordJoin(const StoreRelationship& relationship, const ObjectID& object, const ObjectID& member,
                    bool isAdded);
    void forgetToManyCaches();
    // Merging: loaded to-many relationships take the saved changes, read before the values change.
    void mergeIntoToManyCaches(const ContextDidSaveInfo& info);
    void removeCachedMember(const ObjectID& owner, const QString& key, const ObjectID& member);
    // `record` is the member's registered record, or null; it is the one made for it after.
    void addCachedMember(const ObjectID& owner, const StoreRelationship& relationship, const ObjectID& member,
                         const StoreEntity& memberEntity, const ChangedValues& savedValues,
                         std::shared_ptr<ManagedObject>& record);
    // One record of a wave of deletions; the records it cascades to join the next wave.
    void deleteObject(ManagedObject& object, QList<std::shared_ptr<ManagedObject>>* cascaded);
    // Reads what the relationships of a wave reach, for all its records at once: to-many members are
    // kept with their owners; to-one destinations are held by the answer.
    QList<std::shared_ptr<ManagedObject>>
    readDeletionTargets(const QList<std::shared_ptr<ManagedObject>>& wave);
    void detach(ManagedObject& object);
    bool denyingRelationship(ManagedObject& object, QString* key);
    QVariant keyValue(ManagedObject& object, const QString& key, const StoreRelationship** toMany);
    bool matches(ManagedObject& object, const Predicate& predicate);
    bool isOrderedBefore(ManagedObject& a, ManagedObject& b, const QList<SortDescriptor>& sort);

    qsizetype m_sweepThreshold = 1024;
};
