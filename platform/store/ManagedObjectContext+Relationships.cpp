/*
 * Loads the relationships of a context's records, caches them in each record's state and keeps
 * those caches right as saves come in. Synchronous loads read the store for many owners at once;
 * stored members are then corrected by this context's unsaved deletions, moves and additions
 * before they are cached. A background load reads on its own queue and is taken over on the
 * context's queue only if no save has touched the entities involved since it was asked for.
 * Merging a save either patches a loaded relationship or drops it, and a dropped one is loaded
 * again at its next use.
 */
#include "ManagedObjectContextPrivate.h"

#include "Assert.h"

#include <algorithm>

// Returns a reference into the record's cache, loading it first if needed. Anything that changes
// the relationship can invalidate it, so a caller that may run hooks has to copy the members or
// look them up again.
const ToManyMembers& ManagedObjectContextPrivate::toManyMembers(ManagedObject& object,
                                                                const StoreRelationship& relationship)
{
    ManagedObject::State& s = state(object);
    const QString& key = relationship.description.name;
    const ToManyMembers* cached = std::as_const(s.toMany).find(key);
    if (!cached) {
        loadToMany({&object}, relationship, nullptr);
        // The load puts its result into the record's state, so it is found by a second look-up.
        cached = std::as_const(s.toMany).find(key);
    }
    static const ToManyMembers none;
    return cached ? *cached : none;
}

QList<std::shared_ptr<ManagedObject>>
ManagedObjectContextPrivate::relatedObjects(ManagedObject& object, const StoreRelationship& relationship)
{
    // A copy: reading a member's record may run hooks that touch the relationship.
    const QList<ToManyMembers::Member> members = toManyMembers(object, relationship).members();
    QList<std::shared_ptr<ManagedObject>> objects;
    objects.reserve(members.size());
    // A member without an object is known by ID only and is read here one at a time; one that
    // cannot be found is left out of the result.
    for (const ToManyMembers::Member& member : members)
        if (auto found = member.object ? member.object : this->object(member.id, nullptr))
            objects.append(std::move(found));
    return objects;
}

// Looks the value up in an index kept with the loaded relationship, building it when there is none
// for the attribute's present generation. The index gives candidates only; each is checked against
// the value its record holds now.
std::shared_ptr<ManagedObject>
ManagedObjectContextPrivate::relatedObjectWithValue(ManagedObject& object,
                                                    const StoreRelationship& relationship,
                                                    const QString& attribute, const QVariant& value)
{
    const QString& key = relationship.description.name;
    // An attribute is entered at its first search, with generation 0, so that the index can be
    // tied to a number that is there to be raised.
    if (!valueGenerations.contains(attribute))
        valueGenerations.insert(attribute, 0);
    // Read after the load, which may bring stored values to records at hand.
    const ToManyMembers& loaded = toManyMembers(object, relationship);
    if (!loaded.hasValueIndex(attribute, valueGenerations.value(attribute))) {
        // Records not at hand are read before the index is built: reading one may run hooks that
        // touch the relationship.
        QHash<ObjectID, std::shared_ptr<ManagedObject>> found;
        // A copy again, since the reads in this loop may change the relationship being walked.
        const QList<ToManyMembers::Member> members = loaded.members();
        for (const ToManyMembers::Member& member : members)
            if (!member.object)
                if (auto record = this->object(member.id, nullptr))
                    found.insert(member.id, std::move(record));
        ManagedObject::State& s = state(object);
        // Hooks run by the reads above may have dropped or replaced the cache, so the earlier
        // reference is not used any more.
        ToManyMembers* cached = s.toMany.find(key);
        if (!cached)
            return nullptr;
        cached->buildValueIndex(attribute, valueGenerations.value(attribute), found);
    }
    // Looked up once more so that both ways here, with a new index or one at hand, go on from the
    // present cache.
    const ToManyMembers* cached = std::as_const(state(object).toMany).find(key);
    if (!cached)
        return nullptr;
    const QString valueKey = ToManyMembers::valueKey(value);
    std::shared_ptr<ManagedObject> composedMatch;
    // Candidates come in the relationship's order, and an exact match ends the search at once. If
    // the search is for a composed "é", a member that spells it as "e" plus an accent is only
    // remembered, and returned if no exact "é" follows.
    for (const ObjectID& id : cached->indexedMembers(attribute, valueKey)) {
        const std::shared_ptr<ManagedObject> member = registeredObject(id);
        // The index may still name a record that has been deleted in this context.
        if (!member || state(*member).isDeleted)
            continue;
        const QVariant& memberValue = state(*member).value(attribute);
        if (isSameValue(memberValue, value))
            return member;
        if (!composedMatch && ToManyMembers::valueKey(memberValue) == valueKey)
            composedMatch = member;
    }
    return composedMatch;
}

// Fills the cache of each owner that lacks it, with one read for all of them. False means that the
// store read failed; nothing to load counts as success.
bool ManagedObjectContextPrivate::loadToMany(const QList<ManagedObject*>& owners,
                                             const StoreRelationship& relationship, ErrorPtr* error)
{
    const QString& key = relationship.description.name;
    // Owners of one relationship lie in one table, where a primary key names one record.
    QHash<qint64, ManagedObject*> pending;
    QList<qint64> storedKeys;
    for (ManagedObject* owner : owners) {
        const ManagedObject::State& s = state(*owner);
        // An owner already loaded is left alone, since its cache holds this context's unsaved
        // changes. An owner given twice is taken once.
        if (s.toMany.contains(key) || pending.contains(s.id.primaryKey()))
            continue;
        pending.insert(s.id.primaryKey(), owner);
        // An unsaved owner has no rows to read but stays in pending, so that it still gets its
        // unsaved members and a cache entry.
        if (!s.isInserted)
            storedKeys.append(s.id.primaryKey());
    }
    if (pending.isEmpty())
        return true;

    bool isRead = true;
    std::optional<QList<std::pair<qint64, StoreRow>>> rows;
    if (!storedKeys.isEmpty()) {
        // A failed read leaves the stored members out, as if there were none.
        rows = coordinator->fetchDestinationRows(storedKeys, relationship, error, 0, &savedRows);
        isRead = rows.has_value();
    }
    // Runs after a failed read too: each owner then has an entry with its unsaved members only,
    // and is not read again until that entry is dropped.
    takeStoredMembers(relationship, pending, rows.value_or(QList<std::pair<qint64, StoreRow>>()));
    return isRead;
}

void ManagedObjectContextPrivate::takeStoredMembers(const StoreRelationship& relationship,
                                                    const QHash<qint64, ManagedObject*>& owners,
                                                    const QList<std::pair<qint64, StoreRow>>& rows)
{
    QHash<qint64, ToManyMembers> loaded;
    // Left empty for a join table, where members do not name their owner; the check for a moved
    // member is then skipped.
    const QString inverse = relationship.hasToOneInverse() ? relationship.inverse->name : QString();
    for (const auto& [ownerKey, row] : rows) {
        // Say a row names member 7 under owner 1, but this context has moved 7 to owner 2. The
        // value read from the member is then 2, so it is skipped here; addUnsavedMembers() puts it
        // under owner 2 if that owner is being loaded.
        std::shared_ptr<ManagedObject> member = objectForRow(row);
        const ManagedObject::State& m = state(*member);
        // A record this context deleted or moved to another owner is no member any more.
        if (m.isDeleted ||
            (!inverse.isEmpty() && m.value(inverse).value<ObjectID>() != owners.value(ownerKey)->objectID()))
            continue;
        loaded[ownerKey].append(m.id, std::move(member));
    }
    // Unsaved members go behind the stored ones, an order that addCachedMember() relies on.
    addUnsavedMembers(relationship, owners, &loaded);
    // An owner without members gets an empty entry, which marks the relationship as loaded and
    // spares another read.
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        state(*it.value()).toMany.insert(relationship.description.name, loaded.take(it.key()));
}

// Raises a counter for each record a save names, under the record's entity. Three inserted and two
// updated records of one entity raise its counter by 5, which tells a background read that its
// rows may be out of date.
void ManagedObjectContextPrivate::noteStoredChanges(const ContextDidSaveInfo& info)
{
    // IDs of one entity come in runs and share its name: one look-up per run.
    for (const QList<ObjectID>* ids : {&info.inserted, &info.updated, &info.deleted}) {
        const QString* entity = nullptr;
        quint64* generation = nullptr;
        for (const ObjectID& id : *ids) {
            if (!entity || *entity != id.entityName()) {
                entity = &id.entityName();
                // Fetched anew for each run because adding an entity can move the hash's values;
                // within a run nothing is added, so the pointer stays good.
                generation = &storedChangeGenerations[*entity];
            }
            ++*generation;
        }
    }
}

quint64 ManagedObjectContextPrivate::storedChangeGeneration(const StoreEntity& owner,
                                                            const StoreRelationship& relationship) const
{
    // Members kept in a join table also change with their owners' records.
    QStringList entities = schema->entity(relationship.description.destinationEntity)->kinds;
    if (relationship.usesJoinTable())
        entities += owner.kinds;
    // The counters only go up, so an equal sum means that none has moved: 4 + 2 = 6 becomes 7
    // after one more change on either side. An entity that is both owner and destination counts
    // twice, alike in each sum compared.
    quint64 generation = 0;
    for (const QString& entity : std::as_const(entities))
        generation += storedChangeGenerations.value(entity);
    return generation;
}

// Loads to-many relationships of one record without holding up the context's queue for the store
// read. The completion gets true once all are loaded, and false if the record is gone or deleted,
// a read failed or the attempts are used up; if the context itself is gone by the time the read
// ends, it is not called.
void ManagedObjectContextPrivate::prefetchInBackground(const ObjectID& owner, const QStringList& keys,
                                                       int attempts, std::function<void(bool)> completion)
{
    const std::shared_ptr<ManagedObject> object = registeredObject(owner);
    if (!object || state(*object).isDeleted) {
        completion(false);
        return;
    }
    // One relationship to load, with the change count noted before its read and the rows that came
    // back.
    struct Read {
        const StoreRelationship* relationship = nullptr;
        quint64 generation = 0;
        std::optional<QList<std::pair<qint64, StoreRow>>> rows;
    };
    // Shared by the two steps below, which run one after the other: the read queue fills in the
    // rows, then the context's queue takes them.
    auto reads = std::make_shared<QList<Read>>();
    const ManagedObject::State& s = state(*object);
    for (const QString& key : keys) {
        const StoreRelationship* relationship = s.entity->relationship(key);
        VL_ASSERT(relationship && relationship->isToMany(),
                  QStringLiteral("%1 is not a to-many relationship of %2").arg(key, s.entity->name));
        // The generation is noted before the read is queued, so a save that lands before or during
        // the read shows up as a difference afterwards.
        if (relationship && relationship->isToMany() && !s.toMany.contains(key))
            reads->append({relationship, storedChangeGeneration(*s.entity, *relationship), std::nullopt});
    }
    // A record never saved has no stored members to read.
    if (reads->isEmpty() || s.isInserted) {
        // The list has entries here only for a record never saved; loadToMany() then gathers
        // unsaved members without going to the store.
        for (const Read& read : std::as_const(*reads))
            loadToMany({object.get()}, *read.relationship, nullptr);
        completion(true);
        return;
    }
    // Made at the first background read and kept, so the reads of one context run one after
    // another.
    if (!readQueue)
        readQueue = std::make_unique<SerialQueue>(QStringLiteral("ManagedObjectContext reads"));
    // The schema holds the relationships the reads name.
    readQueue->async([reads, owner, keys, attempts, completion = std::move(completion), schema = schema,
                      coordinator = coordinator, context = q->weak_from_this()]() mutable {
        // Saves and the context's own reads wait for one part at most.
        constexpr qsizetype RowsPerLock = 1000;
        // Runs off the context's queue and so works on captured values only; the context's
        // savedRows, which the synchronous reads pass along, is left out.
        for (Read& read : *reads)
            read.rows = coordinator->fetchDestinationRows({owner.primaryKey()}, *read.relationship, nullptr,
                                                          RowsPerLock);
        // Held weakly until now, so that a waiting read does not keep a context alive that nobody
        // else needs.
        const std::shared_ptr<ManagedObjectContext> target = context.lock();
        if (!target)
            return;
        // Records and caches may be touched only on the context's queue, so the rows are handed
        // over there. The closure holds the context weakly as well, since work waiting in its own
        // queue would otherwise keep it alive.
        target->perform(
            [reads, owner, keys, attempts, completion = std::move(completion), schema, context]() mutable {
                const std::shared_ptr<ManagedObjectContext> target = context.lock();
                if (!target)
                    return;
                ManagedObjectContextPrivate& d = *of(*target);
                // Looked up again because the record may have been deleted or let go while the
                // read ran.
                const std::shared_ptr<ManagedObject> object = d.registeredObject(owner);
                if (!object || state(*object).isDeleted) {
                    completion(false);
                    return;
                }
                // One stale relationship discards all the rows of this round, so the relationships
                // taken over belong to the same state of the store.
                const bool isCurrent = std::all_of(reads->cbegin(), reads->cend(), [&](const Read& read) {
                    return d.storedChangeGeneration(*state(*object).entity, *read.relationship) ==
                           read.generation;
                });
                if (!isCurrent) {
                    // The count includes the read just made: with 3 attempts at the start, at most
                    // two more follow. The new call notes new generations and skips what has been
                    // loaded in the meantime.
                    if (attempts > 1)
                        d.prefetchInBackground(owner, keys, attempts - 1, std::move(completion));
                    else
                        completion(false);
                    return;
                }
                bool isRead = true;
                for (const Read& read : std::as_const(*reads)) {
                    // One failed read makes the result false, but the relationships that were read
                    // are still taken over.
                    isRead = isRead && read.rows.has_value();
                    // Loaded here meanwhile, by a reader that could not wait.
                    if (!read.rows || state(*object).toMany.contains(read.relationship->description.name))
                        continue;
                    // Applies the unsaved changes as they stand now, not as they were when the
                    // read began.
                    d.takeStoredMembers(*read.relationship, {{owner.primaryKey(), object.get()}}, *read.rows);
                }
                completion(isRead);
            });
    });
}

// Unsaved changes of this context count as if they were saved.
void ManagedObjectContextPrivate::addUnsavedMembers(const StoreRelationship& relationship,
                                                    const QHash<qint64, ManagedObject*>& owners,
                                                    QHash<qint64, ToManyMembers>* loaded)
{
    // With a to-one inverse each member names its owner, so changed records of the destination's
    // kinds are searched. Otherwise the pending rows of the join table tell who was added or
    // removed.
    if (relationship.hasToOneInverse()) {
        const StoreEntity* destination = schema->entity(relationship.description.destinationEntity);
        for (const QString& kind : destination->kinds) {
            const auto ids = liveChangedByEntity.constFind(schema->entity(kind));
            if (ids == liveChangedByEntity.cend())
                continue;
            for (const ObjectID& id : *ids) {
                // Each ID in liveChangedByEntity has to be in changed as well, since the result is
                // used without a check.
                const std::shared_ptr<ManagedObject>& other = *changed.constFind(id);
                const ManagedObject::State& o = state(*other);
                const ObjectID owner = o.value(relationship.inverse->name).value<ObjectID>();
                const auto found = owners.constFind(owner.primaryKey());
                // The hash is keyed by primary key alone, so the full ID is compared too: an owner
                // with key 5 in another table must not match this one.
                if (!owner.isNull() && found != owners.cend() && (*found)->objectID() == owner)
                    (*loaded)[owner.primaryKey()].append(o.id, other);
            }
        }
        return;
    }
    // The pending rows of these owners alone, in the order they were written.
    QList<std::pair<JoinRow, JoinChange>> ownersChanges;
    // The hash has no useful order, so the rows are collected first and then sorted by the
    // sequence in which they were written.
    for (auto it = joinChanges.cbegin(); it != joinChanges.cend(); ++it) {
        const JoinRow& row = it.key();
        if (row.table != relationship.joinTable)
            continue;
        // The same join row serves both sides of the relationship; isJoinSource tells which end is
        // the owner here.
        const ObjectID& mine = relationship.isJoinSource ? row.source : row.destination;
        const auto found = owners.constFind(mine.primaryKey());
        if (found != owners.cend() && (*found)->objectID() == mine)
            ownersChanges.append({row, it.value()});
    }
    std::sort(ownersChanges.begin(), ownersChanges.end(),
              [](const auto& a, const auto& b) { return a.second.sequence < b.second.sequence; });
    QSet<qint64> changedOwners;
    for (const auto& [row, change] : std::as_const(ownersChanges)) {
        const ObjectID& mine = relationship.isJoinSource ? row.source : row.destination;
        const ObjectID& other = relationship.isJoinSource ? row.destination : row.source;
        ToManyMembers& members = (*loaded)[mine.primaryKey()];
        // Removed in either case: for a removal that is all, and for an addition it keeps a stored
        // member from appearing twice and moves it to the end.
        members.remove(other);
        if (change.isAdded)
            members.append(other, object(other, nullptr));
        changedOwners.insert(mine.primaryKey());
    }
    // Adding a join row can bring in a record deleted in this context, so the owners touched above
    // are checked once more.
    for (const qint64 ownerKey : std::as_const(changedOwners)) {
        ToManyMembers& members = (*loaded)[ownerKey];
        // A copy, because the loop removes from the list it came from.
        const QList<ToManyMembers::Member> added = members.members();
        for (const ToManyMembers::Member& member : added)
            if (member.object && state(*member.object).isDeleted)
                members.remove(member.id);
    }
}

// Finds the destinations of a to-one for many owners with at most one read, and keeps each in its
// owner's prefetchedToOne. If 50 owners point at 3 records not at hand, one read asks for 3 keys.
bool ManagedObjectContextPrivate::loadToOne(const QList<ManagedObject*>& owners,
                                            const StoreRelationship& relationship, ErrorPtr* error)
{
    const QString& key = relationship.description.name;
    QHash<qint64, QList<ManagedObject*>> waiting; // by the destination's primary key
    for (ManagedObject* owner : owners) {
        ManagedObject::State& s = state(*owner);
        const ObjectID id = s.values.at(relationship.valuePosition).value<ObjectID>();
        // Owners without a destination, or with one already kept, need nothing.
        if (id.isNull() || s.prefetchedToOne.contains(key))
            continue;
        // A record at hand is used as it is. Only IDs of this coordinator's own store can be read;
        // an ID of another store is passed over without an error.
        if (auto found = registeredObject(id))
            s.prefetchedToOne.insert(key, std::move(found));
        else if (id.storeIdentifier() == coordinator->storeIdentifier())
            waiting[id.primaryKey()].append(owner);
    }
    if (waiting.isEmpty())
        return true;
    const auto rows =
        coordinator->fetchRows(relationship.destinationTable, waiting.keys(), error, &savedRows);
    if (!rows)
        return false;
    // A destination the store does not return leaves its owners without an entry; that is no
    // failure.
    for (const StoreRow& row : *rows) {
        std::shared_ptr<ManagedObject> destination = objectForRow(row);
        for (ManagedObject* owner : waiting.value(row.id.primaryKey()))
            state(*owner).prefetchedToOne.insert(key, destination);
    }
    return true;
}

// Loads one relationship for a mixed list of records and returns the records it leads to, on which
// the next step of a key path goes on. A record reached from several owners is returned once for
// each; nullopt means that a read failed.
std::optional<QList<std::shared_ptr<ManagedObject>>>
ManagedObjectContextPrivate::prefetchRelationship(const QList<std::shared_ptr<ManagedObject>>& objects,
                                                  const QString& key, ErrorPtr* error)
{
    // Records of one entity share one description of the relationship.
    QHash<const StoreEntity*, QList<ManagedObject*>> byEntity;
    for (const auto& object : objects)
        if (!state(*object).isDeleted)
            byEntity[state(*object).entity].append(object.get());
    QList<std::shared_ptr<ManagedObject>> destinations;
    for (auto it = byEntity.cbegin(); it != byEntity.cend(); ++it) {
        const StoreRelationship* relationship = it.key()->relationship(key);
        VL_ASSERT(relationship, QStringLiteral("%1 is not a relationship of %2").arg(key, it.key()->name));
        if (!relationship)
            continue;
        // The two loaders share one meaning of false, a failed read, which ends the prefetch.
        if (relationship->isToMany() ? !loadToMany(it.value(), *relationship, error)
                                     : !loadToOne(it.value(), *relationship, error))
            return std::nullopt;
        for (ManagedObject* owner : it.value()) {
            const ManagedObject::State& s = state(*owner);
            if (!relationship->isToMany()) {
                // The entry is missing for an owner whose to-one is empty or was not found.
                if (auto destination = s.prefetchedToOne.value(key))
                    destinations.append(std::move(destination));
                continue;
            }
            // value() returns a copy: iterating its members() directly would read a destroyed temporary.
            const auto members = s.toMany.value(key);
            for (const ToManyMembers::Member& member : members.members())
                if (member.object)
                    destinations.append(member.object);
        }
    }
    return destinations;
}

// Follows each key path step by step. For "items.owner" the first step loads items for all
// objects, the second loads owner for all the items found, so the number of reads grows with the
// steps and entities, not with the records.
bool ManagedObjectContextPrivate::prefetch(const QList<std::shared_ptr<ManagedObject>>& objects,
                                           const QStringList& keyPaths, ErrorPtr* error)
{
    for (const QString& keyPath : keyPaths) {
        // Each path starts from the objects again. A first step shared with an earlier path costs
        // no second read, as the loaders skip what is loaded.
        QList<std::shared_ptr<ManagedObject>> level = objects;
        for (const QString& key : keyPath.split(QLatin1Char('.'))) {
            auto next = prefetchRelationship(level, key, error);
            // What was loaded before the failure stays cached.
            if (!next)
                return false;
            level = std::move(*next);
        }
    }
    return true;
}

// Brings the loaded to-many relationships of this context in line with a save. Join-table
// relationships of the records named are dropped; those with a to-one inverse are patched, first
// by taking out deleted members, then by moving saved ones from their former owner to the saved
// one.
void ManagedObjectContextPrivate::mergeIntoToManyCaches(const ContextDidSaveInfo& info)
{
    // A relationship with a to-one inverse follows the members' saved owners. One kept in a join
    // table is read again, on the records the save names: both ends of a changed join row are among them.
    const auto forgetJoinedRelationships = [this](const ObjectID& id) {
        // Only a record at hand can have a loaded relationship.
        const auto object = registeredObject(id);
        if (!object)
            return;
        ManagedObject::State& s = state(*object);
        if (s.toMany.isEmpty())
            return;
        for (const StoreRelationship& relationship : s.entity->relationships)
            if (relationship.usesJoinTable())
                s.toMany.remove(relationship.description.name);
    };
    for (const QList<ObjectID>* ids : {&info.inserted, &info.updated, &info.deleted})
        for (const ObjectID& id : *ids)
            forgetJoinedRelationships(id);

    // Picks the to-one side of a one-to-many relationship, where the member's own value names the
    // owner whose cache is concerned.
    const auto isOwnedByToMany = [](const StoreRelationship& relationship) {
        return !relationship.isToMany() && relationship.inverse && relationship.inverse->isToMany;
    };
    for (const ObjectID& id : info.deleted) {
        const auto member = registeredObject(id);
        if (!member)
            continue; // loaded members are held, so a record not at hand is none
        const ManagedObject::State& m = state(*member);
        for (const StoreRelationship& relationship : m.entity->relationships)
            if (isOwnedByToMany(relationship))
                removeCachedMember(m.values.at(relationship.valuePosition).value<ObjectID>(),
                                   relationship.inverse->name, id);
    }
    // In key order: a loaded relationship takes new members only after its last one, as a read would
    // give them, so a save's members in the hash's order would drop it after the first.
    QList<QHash<ObjectID, ChangedValues>::const_iterator> saved;
    // Iterators are sorted in place of copied entries; they stay valid because info is not changed
    // here.
    saved.reserve(info.changedValues.size());
    for (auto it = info.changedValues.cbegin(); it != info.changedValues.cend(); ++it)
        saved.append(it);
    std::sort(saved.begin(), saved.end(),
              [](const auto& a, const auto& b) { return a.key().primaryKey() < b.key().primaryKey(); });
    // A save names thousands of records of one or two entities: an entity is looked up only when the
    // next record is of another.
    const StoreEntity* entity = nullptr;
    for (const auto& it : std::as_const(saved)) {
        const ObjectID& id = it.key();
        if (!entity || entity->name != id.entityName())
            entity = schema->entity(id.entityName());
        if (!entity)
            continue;
        const auto member = registeredObject(id);
        if (member && state(*member).isDeleted)
            continue; // its unsaved deletion stands, as its values do
        // Looked up once for all its owners: a record made for the first is the one the next take.
        std::shared_ptr<ManagedObject> record = member;
        for (const StoreRelationship& relationship : entity->relationships) {
            if (!isOwnedByToMany(relationship))
                continue;
            const QString& key = relationship.description.name;
            // Nothing found means that the save did not touch this relationship, so the member
            // keeps its owner.
            const QVariant* saved = it->find(key, relationship.valuePosition);
            if (!saved)
                continue;
            const ObjectID owner = saved->value<ObjectID>();
            if (member) {
                const ManagedObject::State& m = state(*member);
                // This context's own unsaved owner stands, and the caches already show it.
                if (m.savedValues.contains(key) && mergePolicy == MergePolicy::ObjectTrump)
                    continue;
                // A member read from the store after the save already holds its new owner, whose
                // relationship loaded before the save still lacks it.
                const ObjectID former = m.values.at(relationship.valuePosition).value<ObjectID>();
                // With the owner unchanged the member stays where it is, and addCachedMember()
                // then finds it there and adds nothing.
                if (former != owner)
                    removeCachedMember(former, relationship.inverse->name, id);
            }
            addCachedMember(owner, relationship, id, *entity, *it, record);
        }
    }
}

// Acts only if the owner is at hand and the relationship loaded; otherwise a later read gives the
// right members by itself.
void ManagedObjectContextPrivate::removeCachedMember(const ObjectID& owner, const QString& key,
                                                     const ObjectID& member)
{
    const auto object = registeredObject(owner);
    if (!object)
        return;
    ManagedObject::State& s = state(*object);
    if (ToManyMembers* cached = s.toMany.find(key))
        cached->remove(member);
}

// Adds a member to its owner's loaded relationship if it belongs at the end, and drops the whole
// relationship if it does not or its record cannot be had. The record is passed by reference so
// that one made here serves the member's other owners too.
void ManagedObjectContextPrivate::addCachedMember(const ObjectID& owner,
                                                  const StoreRelationship& relationship,
                                                  const ObjectID& member, const StoreEntity& memberEntity,
                                                  const ChangedValues& savedValues,
                                                  std::shared_ptr<ManagedObject>& record)
{
    const auto object = registeredObject(owner);
    if (!object)
        return;
    ManagedObject::State& s = state(*object);
    const QString& key = relationship.inverse->name;
    const ToManyMembers* cached = std::as_const(s.toMany).find(key);
    // A relationship not loaded needs no patch, and a member already in it must not be added
    // twice.
    if (!cached || cached->contains(member))
        return;
    // A read gives the stored members in key order, then this context's unsaved ones: a member that
    // would not come last waits for the next read.
    if (const ToManyMembers::Member* last = cached->lastMember()) {
        // Behind a last member with key 12, member 15 is added and member 7 drops the cache. It is
        // dropped as well if the last member is unsaved or has an unsaved owner, as stored members
        // belong before it, or if its record is not at hand to tell. An empty relationship takes
        // any member.
        const ManagedObject::State* l = last->object ? &state(*last->object) : nullptr;
        if (!l || l->isInserted || l->savedValues.contains(relationship.description.name) ||
            last->id.primaryKey() > member.primaryKey()) {
            s.toMany.remove(key);
            return;
        }
    }
    // An inserted record's saved values are all of its values.
    if (!record && savedValues.isWholeRecord(*memberEntity.layout))
        record =
            newObjectForRow(StoreRow{member, savedValues.valuesInLayout(*memberEntity.layout)}, memberEntity);
    else if (!record)
        record = this->object(member, nullptr);
    // Without a record the member cannot be held, so the next read has to settle the relationship.
    if (!record) {
        s.toMany.remove(key);
        return;
    }
    // Looked up again, not reached through cached, since getting the record may have run hooks
    // that touch the relationship.
    s.toMany[key].append(member, record);
}
