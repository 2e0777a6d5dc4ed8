/*
 * Keeps one context's live records and the unsaved changes made to them. A record comes from a
 * stored row or an insert and is registered weakly, so looking up its ID gives the same object for
 * as long as somebody holds it. Setters for values, to-one targets and to-many members keep both
 * sides of a relationship in step and leave their traces in shared tables: the saved values by
 * key, the strongly held changed records and the pending join rows, which saving, rolling back and
 * merging work from. The public class mostly checks the queue and forwards to the private one,
 * which refers back to it through q.
 */
#include "ManagedObjectContextPrivate.h"

#include "Assert.h"
#include "KDCoreDataStore.h"
#include "MainQueue.h"
#include "StoreError.h"

#include <QDateTime>
#include <algorithm>

// The schema is read through this->coordinator because the parameter of the same name has already
// been moved from; coordinator must therefore be declared before schema. Nothing here may use q,
// which create sets only after construction.
ManagedObjectContextPrivate::ManagedObjectContextPrivate(
    ConcurrencyType type, std::shared_ptr<PersistentStoreCoordinator> coordinator)
    : type(type)
    , coordinator(std::move(coordinator))
    , schema(this->coordinator->schema())
{
    // A context without a queue of its own runs on the main queue: perform, performAndWait and
    // isOnQueue all choose by testing this pointer.
    if (type == ConcurrencyType::PrivateQueue)
        queue = std::make_unique<SerialQueue>(QStringLiteral("ManagedObjectContext"));
}

// Decides what counts as a change, both when values are set and when rows or merges bring new
// ones. Two invalid values are the same, and an invalid one never equals a valid one, so a cleared
// key is stored as an invalid QVariant.
bool ManagedObjectContextPrivate::isSameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    const int type = a.typeId();
    // QVariant's own == converts between number types, so without this test an int 1 and a
    // qlonglong 1 would pass as equal and the type held would not change.
    if (type != b.typeId())
        return false;
    // Every value set is compared with the one held: the stored types are compared in place.
    switch (type) {
    case QMetaType::QString:
        return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
    case QMetaType::Bool:
        return *static_cast<const bool*>(a.constData()) == *static_cast<const bool*>(b.constData());
    case QMetaType::QDateTime:
        // QDateTime compares instants: the same moment given in another time zone is no change.
        return *static_cast<const QDateTime*>(a.constData()) == *static_cast<const QDateTime*>(b.constData());
    default:
        break;
    }
    // The number of this type is given at run time, so it cannot be a case label above.
    if (type == qMetaTypeId<ObjectID>())
        return *static_cast<const ObjectID*>(a.constData()) == *static_cast<const ObjectID*>(b.constData());
    return a == b;
}

void ManagedObjectContextPrivate::assertOnQueue() const
{
    VL_ASSERT(q->isOnQueue(), QStringLiteral("A managed object context was used outside its queue."));
}

// Null means either that the ID is unknown or that its record is gone: expired entries stay in the
// table until a sweep.
std::shared_ptr<ManagedObject> ManagedObjectContextPrivate::registeredObject(const ObjectID& id) const
{
    const auto it = registered.constFind(id);
    return it == registered.cend() ? nullptr : it->lock();
}

// A registered record is returned without a read, even when it is marked deleted, so callers have
// to test isDeleted themselves. Null IDs and IDs of another store give null and leave error
// untouched.
std::shared_ptr<ManagedObject> ManagedObjectContextPrivate::object(const ObjectID& id, ErrorPtr* error)
{
    if (id.isNull())
        return nullptr;
    if (auto found = registeredObject(id))
        return found;
    if (id.storeIdentifier() != coordinator->storeIdentifier())
        return nullptr;
    const std::optional<StoreRow> row = coordinator->fetchRow(id, error, &savedRows);
    return row ? objectForRow(*row) : nullptr;
}

std::shared_ptr<ManagedObject> ManagedObjectContextPrivate::objectForRow(const StoreRow& row)
{
    if (auto existing = registeredObject(row.id)) {
        // Keys without unsaved changes take the stored values, which may come from a context not merged here.
        ManagedObject::State& s = state(*existing);
        // A pending delete is left alone: its record takes no values and gets no change calls.
        if (s.isDeleted)
            return existing;
        const RecordLayout& layout = *s.entity->layout;
        for (qsizetype i = 0; i < row.values.size() && i < s.values.size(); ++i) {
            // A key in savedValues has an unsaved value that must survive the read. If name was
            // "A" in the store and "B" was set here, a row with name "C" leaves "B", while a
            // changed rank in the same row is taken over.
            if (isSameValue(s.values.at(i), row.values.at(i)) || s.savedValues.contains(layout.key(i)))
                continue;
            // Written directly rather than through recordValue, which would mark the record as
            // changed by values that are already stored. The write comes before didChangeValue, so
            // that the hook reads the new value.
            s.values[i] = row.values.at(i);
            noteValueChanged(layout.key(i));
            existing->didChangeValue(layout.key(i));
        }
        return existing;
    }
    // The entity is dereferenced untested: the row has to be of an entity this schema knows.
    return newObjectForRow(row, *schema->entity(row.id.entityName()));
}

// The registry holds the new record only weakly, so the returned pointer is what keeps it alive; a
// caller that drops it loses the record. The row's ID must not belong to a live registered record,
// whose entry would be replaced.
std::shared_ptr<ManagedObject> ManagedObjectContextPrivate::newObjectForRow(const StoreRow& row,
                                                                            const StoreEntity& entity)
{
    std::shared_ptr<ManagedObject> created =
        entity.factory ? entity.factory() : std::make_shared<ManagedObject>();
    ManagedObject::State& s = state(*created);
    s.context = q->weak_from_this();
    s.schema = schema;
    s.entity = &entity;
    s.id = row.id;
    s.values = row.values;
    // Only after the state is filled, because the registry takes its key from the state's ID. The
    // hook follows last and finds a complete record that can be looked up.
    registerObject(created);
    created->awakeFromFetch();
    return created;
}

// Sweeps expired entries now and then instead of at each insert. The next sweep waits until the
// table has doubled, with 1024 as the least: 3000 survivors set the threshold to 6000, 200
// survivors to 1024. The cost per registration thus stays small on average.
void ManagedObjectContextPrivate::registerObject(const std::shared_ptr<ManagedObject>& object)
{
    registered.insert(state(*object).id, object);
    if (registered.size() < m_sweepThreshold)
        return;
    registered.removeIf([](const auto& entry) { return entry.value().expired(); });
    m_sweepThreshold = qMax<qsizetype>(1024, registered.size() * 2);
}

void ManagedObjectContextPrivate::noteChanged(ManagedObject& object)
{
    ManagedObject::State& s = state(object);
    // Counted before the return below, since save compares this number to learn whether a willSave
    // hook changed anything, inserted records included.
    ++changeCount;
    // A record inserted here is among the changes from its insert until its save or rollback.
    if (s.isInserted)
        return;
    // A detached record has no context any more and must not enter the table of changes.
    if (s.context.lock().get() == q && !changed.contains(s.id))
        noteChangedObject(object.shared_from_this());
}

// The table holds the record strongly, so unsaved changes survive when nobody else keeps the
// record. The index by entity takes only records that are not deleted.
void ManagedObjectContextPrivate::noteChangedObject(const std::shared_ptr<ManagedObject>& object)
{
    const ManagedObject::State& s = state(*object);
    changed.insert(s.id, object);
    if (!s.isDeleted)
        liveChangedByEntity[s.entity].insert(s.id);
}

void ManagedObjectContextPrivate::forgetLiveChange(const ManagedObject::State& s)
{
    if (const auto ids = liveChangedByEntity.find(s.entity); ids != liveChangedByEntity.end()) {
        ids->remove(s.id);
        // Empty sets are dropped, so an entity is listed only while it has live changes.
        if (ids->isEmpty())
            liveChangedByEntity.erase(ids);
    }
}

void ManagedObjectContextPrivate::forgetChangedObject(const ObjectID& id)
{
    const auto found = changed.constFind(id);
    if (found == changed.cend())
        return;
    // The index goes first: it needs the record's state, and the erase may release the last strong
    // reference to the record.
    forgetLiveChange(state(**found));
    changed.erase(found);
}

void ManagedObjectContextPrivate::forgetChangedObjects()
{
    // Records held nowhere else are destroyed here, so rollback copies the table before it calls
    // this.
    changed.clear();
    liveChangedByEntity.clear();
}

bool ManagedObjectContextPrivate::recordValue(ManagedObject& object, const QString& key,
                                              const QVariant& value, bool notify)
{
    const qsizetype position = state(object).entity->valuePosition(key);
    VL_ASSERT(position >= 0, QStringLiteral("%1 is no value of %2").arg(key, state(object).entity->name));
    // The position is tested again so that an unknown key is refused even where the assertion does
    // not stop the program.
    return position >= 0 && recordValue(object, position, key, value, notify);
}

// Returns whether the value changed; setToOne stops on false. The first change of a key keeps its
// saved value, and later ones leave that alone. With a saved rank of 1, setting 2 keeps the 1,
// setting 3 changes nothing in savedValues, and setting 1 again removes the key, so the rank no
// longer counts as changed.
bool ManagedObjectContextPrivate::recordValue(ManagedObject& object, qsizetype position, const QString& key,
                                              const QVariant& value, bool notify)
{
    ManagedObject::State& s = state(object);
    // Read in place: most values set are the ones the record holds, and a copy would be thrown away.
    const QVariant& current = s.values.at(position);
    if (isSameValue(current, value))
        return false;
    // A record never saved has no saved values to go back to: all of its values are written.
    if (!s.isInserted) {
        const QVariant* saved = s.savedValues.find(key);
        if (!saved)
            s.savedValues.insert(key, current);
        else if (isSameValue(*saved, value))
            s.savedValues.remove(key);
    }
    // current refers into s.values, so the old value had to be kept before this write.
    s.values[position] = value;
    noteValueChanged(key);
    // A target prefetched for the old value would otherwise be handed out for the new one.
    if (!s.prefetchedToOne.isEmpty())
        s.prefetchedToOne.remove(key);
    // Also called when the value went back to the saved one. The record then stays in the table of
    // changes, which is why save and hasChanges ask each record instead of trusting its presence
    // there.
    noteChanged(object);
    if (notify)
        object.didChangeValue(key);
    return true;
}

void ManagedObjectContextPrivate::noteToManyChanged(ManagedObject& object, const QString& key,
                                                    ManagedObject& member, bool isAdded)
{
    ManagedObject::State& s = state(object);
    // Only a loaded list is changed. One that is not loaded stays so, since starting it with this
    // single member would make it look complete.
    if (ToManyMembers* cached = s.toMany.find(key)) {
        if (isAdded)
            cached->append(state(member).id, member.shared_from_this());
        else
            cached->remove(state(member).id);
    }
    s.hasToManyChanges = true;
    noteChanged(object);
    object.didChangeValue(key);
}

// Sets one side of a relationship and brings the inverse side in line. Every to-one change goes
// through here, also those that addToMany and removeFromMany start from the other end.
void ManagedObjectContextPrivate::setToOne(ManagedObject& object, const QString& key,
                                           const std::shared_ptr<ManagedObject>& target)
{
    ManagedObject::State& s = state(object);
    const StoreRelationship* relationship = s.entity->relationship(key);
    VL_ASSERT(relationship && !relationship->isToMany(),
              QStringLiteral("%1 is not a to-one relationship of %2").arg(key, s.entity->name));
    if (!relationship || relationship->isToMany())
        return;
    VL_ASSERT(!target || state(*target).context.lock().get() == q,
              QStringLiteral("Related records must belong to the same context."));
    // Read before recordValue overwrites it: the old partner is found by this ID.
    const ObjectID oldID = s.values.at(relationship->valuePosition).value<ObjectID>();
    const ObjectID newID = target ? state(*target).id : ObjectID();
    // No target is stored as an invalid value, not as a null ObjectID, which isSameValue would
    // take for a different value. An unchanged target ends here, before any inverse is touched.
    if (!recordValue(object, relationship->valuePosition, key,
                     newID.isNull() ? QVariant() : QVariant::fromValue(newID), true))
        return;
    if (!relationship->inverse)
        return;
    const QString inverse = relationship->inverse->name;
    // The link is stored in this record's row alone, so the other side has only loaded lists to
    // update. An old owner that is not registered has none and is not read. In the one-to-one case
    // below both rows hold an ID, so partners are read from the store when needed.
    if (relationship->inverse->isToMany) {
        if (auto old = registeredObject(oldID))
            noteToManyChanged(*old, inverse, object, false);
        if (target)
            noteToManyChanged(*target, inverse, object, true);
        return;
    }
    // One-to-one: the old partner lets go, and the new partner's previous partner loses it.
    if (auto old = this->object(oldID, nullptr);
        old && isSameValue(state(*old).value(inverse), QVariant::fromValue(s.id)))
        recordValue(*old, inverse, QVariant(), true);
    if (!target)
        return;
    // Has to be read before the last line overwrites it. With A-X and B-Y paired, setting A to Y
    // first clears X, then B, and finally points Y at A.
    const ObjectID previousID = state(*target).value(inverse).value<ObjectID>();
    if (auto previous = this->object(previousID, nullptr); previous && previous.get() != &object)
        recordValue(*previous, key, QVariant(), true);
    recordValue(*target, inverse, QVariant::fromValue(s.id), true);
}

// Folds a change into the one already pending for the same row. The caller must have checked
// membership, so that an add never follows an add. A saved row that is removed and added again
// becomes a removal plus an add; removing it once more leaves the plain removal.
void ManagedObjectContextPrivate::recordJoin(const StoreRelationship& relationship, const ObjectID& object,
                                             const ObjectID& member, bool isAdded)
{
    // The source always comes first, so a change made from either end of the relationship meets
    // the same key.
    const JoinRow row = relationship.isJoinSource ? JoinRow{relationship.joinTable, object, member}
                                                  : JoinRow{relationship.joinTable, member, object};
    const auto pending = joinChanges.find(row);
    if (pending == joinChanges.end()) {
        joinChanges.insert(row, {isAdded, false, nextJoinSequence++});
    } else if (isAdded) {
        *pending = {true, true, nextJoinSequence++};
    } else if (pending->replacesSavedRow) {
        *pending = {false, false, pending->sequence};
    } else {
        // The row was added here and never saved, so adding and removing cancel out and nothing is
        // written.
        joinChanges.erase(pending);
    }
}

// The hash has no useful order, so the sequence numbers restore the order of the changes. They are
// unique, so the sort needs no tie-break; a row added again moves to its new place.
QList<std::pair<JoinRow, ManagedObjectContextPrivate::JoinChange>>
ManagedObjectContextPrivate::orderedJoinChanges() const
{
    QList<std::pair<JoinRow, JoinChange>> changes;
    changes.reserve(joinChanges.size());
    for (auto it = joinChanges.cbegin(); it != joinChanges.cend(); ++it)
        changes.append({it.key(), it.value()});
    std::sort(changes.begin(), changes.end(),
              [](const auto& a, const auto& b) { return a.second.sequence < b.second.sequence; });
    return changes;
}

void ManagedObjectContextPrivate::addToMany(ManagedObject& object, const QString& key,
                                            const std::shared_ptr<ManagedObject>& member)
{
    ManagedObject::State& s = state(object);
    const StoreRelationship* relationship = s.entity->relationship(key);
    VL_ASSERT(relationship && relationship->isToMany(),
              QStringLiteral("%1 is not a to-many relationship of %2").arg(key, s.entity->name));
    if (!relationship || !relationship->isToMany() || !member)
        return;
    // With a to-one inverse the member's own row holds the link and there is no join row. setToOne
    // also takes the member out of its previous owner's list.
    if (relationship->hasToOneInverse()) {
        setToOne(*member, relationship->inverse->name, object.shared_from_this());
        return;
    }
    VL_ASSERT(state(*member).context.lock().get() == q,
              QStringLiteral("Related records must belong to the same context."));
    const ObjectID memberID = state(*member).id;
    // Adding a member twice must not reach recordJoin, which would take the second add for the
    // return of a removed row.
    if (toManyMembers(object, *relationship).contains(memberID))
        return;
    recordJoin(*relationship, s.id, memberID, true);
    noteToManyChanged(object, key, *member, true);
    if (relationship->inverse)
        noteToManyChanged(*member, relationship->inverse->name, object, true);
}

void ManagedObjectContextPrivate::removeFromMany(ManagedObject& object, const QString& key,
                                                 const std::shared_ptr<ManagedObject>& member)
{
    ManagedObject::State& s = state(object);
    const StoreRelationship* relationship = s.entity->relationship(key);
    VL_ASSERT(relationship && relationship->isToMany(),
              QStringLiteral("%1 is not a to-many relationship of %2").arg(key, s.entity->name));
    if (!relationship || !relationship->isToMany() || !member)
        return;
    if (relationship->hasToOneInverse()) {
        // Cleared only if the member really points here; otherwise removing it from the wrong
        // owner would cut its link to the right one.
        if (isSameValue(state(*member).value(relationship->inverse->name), QVariant::fromValue(s.id)))
            setToOne(*member, relationship->inverse->name, nullptr);
        return;
    }
    const ObjectID memberID = state(*member).id;
    // Without this test, removing a record that is no member would leave a removal pending for a
    // join row that does not exist.
    if (!toManyMembers(object, *relationship).contains(memberID))
        return;
    recordJoin(*relationship, s.id, memberID, false);
    noteToManyChanged(object, key, *member, false);
    if (relationship->inverse)
        noteToManyChanged(*member, relationship->inverse->name, object, false);
}

// Cuts a record loose while its values stay readable and isDeleted keeps its state. The table of
// changes is not touched: callers clear it themselves, and save does so only afterwards, because
// that table may hold the last reference to the record.
void ManagedObjectContextPrivate::detach(ManagedObject& object)
{
    ManagedObject::State& s = state(object);
    registered.remove(s.id);
    s.isInserted = false;
    s.savedValues.clear();
    s.toMany.clear();
    s.prefetchedToOne.clear();
    s.hasToManyChanges = false;
    s.context.reset();
}

void ManagedObjectContextPrivate::forgetToManyCaches()
{
    // Loaded members are held by their owners: they go with the caches, unless held elsewhere.
    QList<std::shared_ptr<ManagedObject>> owners;
    // All live records are held during the walk, so clearing one list cannot destroy a record that
    // is still to be visited.
    for (const auto& entry : std::as_const(registered))
        if (auto object = entry.lock())
            owners.append(std::move(object));
    for (const auto& owner : std::as_const(owners)) {
        state(*owner).toMany.clear();
        state(*owner).prefetchedToOne.clear();
    }
    // Released before the sweep, so that records which only the caches held have expired by then
    // and leave the registry too.
    owners.clear();
    registered.removeIf([](const auto& entry) { return entry.value().expired(); });
}

// Deleted records count as well, and so do those whose values went back to the saved ones. In
// count such a needless yes only costs the slower path.
bool ManagedObjectContextPrivate::hasChangesOfKind(const QStringList& kinds) const
{
    return std::any_of(changed.cbegin(), changed.cend(),
                       [&](const auto& object) { return kinds.contains(state(*object).entity->name); });
}

std::shared_ptr<ManagedObjectContext>
ManagedObjectContext::create(ConcurrencyType type, std::shared_ptr<PersistentStoreCoordinator> coordinator)
{
    VL_PARAMETER_ASSERT(coordinator, "coordinator");
    if (!coordinator)
        return nullptr;
    std::shared_ptr<ManagedObjectContext> context(new ManagedObjectContext(type, std::move(coordinator)));
    // Set once the object exists; the private half depends on it for queue checks, for ownership
    // tests and for the weak pointer it gives to records.
    context->d->q = context.get();
    return context;
}

ManagedObjectContext::ManagedObjectContext(ConcurrencyType type,
                                           std::shared_ptr<PersistentStoreCoordinator> coordinator)
    : d(std::make_unique<ManagedObjectContextPrivate>(type, std::move(coordinator)))
{
}

ManagedObjectContext::~ManagedObjectContext()
{
    // Objects still held elsewhere outlive their context without it, and without the members they
    // held, which may hold them in turn.
    for (const auto& entry : std::as_const(d->registered)) {
        // The lock holds the record through this step, so clearing lists that may lead back to it
        // cannot destroy its state in use.
        if (auto object = entry.lock()) {
            ManagedObject::State& s = ManagedObjectContextPrivate::state(*object);
            s.context.reset();
            s.toMany.clear();
            s.prefetchedToOne.clear();
        }
    }
}

// Null when there is no default store.
std::shared_ptr<ManagedObjectContext> ManagedObjectContext::mainContext()
{
    const auto store = KDCoreDataStoreManager::sharedManager().defaultStore();
    return store ? store->managedObjectContext(QString::fromLatin1(KDCoreDataStoreContextMainContextName))
                 : nullptr;
}

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::backgroundContext()
{
    const auto store = KDCoreDataStoreManager::sharedManager().defaultStore();
    return store
               ? store->managedObjectContext(QString::fromLatin1(KDCoreDataStoreContextBackgroundContextName))
               : nullptr;
}

ConcurrencyType ManagedObjectContext::concurrencyType() const
{
    return d->type;
}

std::shared_ptr<PersistentStoreCoordinator> ManagedObjectContext::persistentStoreCoordinator() const
{
    return d->coordinator;
}

QString ManagedObjectContext::name() const
{
    return d->name;
}

void ManagedObjectContext::setName(const QString& name)
{
    d->name = name;
}

MergePolicy ManagedObjectContext::mergePolicy() const
{
    return d->mergePolicy;
}

// Read at each merge, so a new policy holds from the next mergeChanges on.
void ManagedObjectContext::setMergePolicy(MergePolicy policy)
{
    d->mergePolicy = policy;
}

// Nothing here keeps the context alive for the block, which has to hold whatever it uses.
void ManagedObjectContext::perform(std::function<void()> block)
{
    if (d->queue)
        d->queue->async(std::move(block));
    else
        MainQueue::async(std::move(block));
}

void ManagedObjectContext::performAndWait(const std::function<void()>& block)
{
    if (d->queue)
        d->queue->sync(block);
    else
        MainQueue::sync(block);
}

bool ManagedObjectContext::isOnQueue() const
{
    return d->queue ? d->queue->isCurrent() : MainQueue::isMainThread();
}

// The record has its ID at once, so others can refer to it before it is saved. It is registered
// and listed as changed before awakeFromInsert runs, so the hook can already set values and
// relationships.
std::shared_ptr<ManagedObject> ManagedObjectContext::insertNewObject(const QString& entityName)
{
    d->assertOnQueue();
    const StoreEntity* entity = d->schema->entity(entityName);
    VL_ASSERT(entity, QStringLiteral("Unknown entity %1").arg(entityName));
    if (!entity)
        return nullptr;
    std::shared_ptr<ManagedObject> object =
        entity->factory ? entity->factory() : std::make_shared<ManagedObject>();
    ManagedObject::State& s = ManagedObjectContextPrivate::state(*object);
    s.context = weak_from_this();
    s.schema = d->schema;
    s.entity = entity;
    s.id = d->coordinator->newObjectID(*entity);
    // Told by the ID rather than by asking the connection, which a save on another thread holds.
    VL_ASSERT(!s.id.storeIdentifier().isEmpty(),
              QStringLiteral("Records can be inserted only into an open store."));
    // Tells recordValue to keep no saved values and noteChanged that the record is already listed.
    s.isInserted = true;
    s.values = entity->initialValues;
    // A new record has no members yet: known from the start, its to-many relationships are never
    // looked for among all the context's unsaved changes, and every change of them keeps them.
    s.toMany = entity->initialToMany;
    d->registerObject(object);
    d->noteChangedObject(object);
    // Lets save notice that a willSave hook inserted a record, which then gets its own willSave in
    // a further pass.
    ++d->changeCount;
    object->awakeFromInsert();
    return object;
}

// The values are applied after awakeFromInsert and so replace what the hook set for the same keys.
// Only attributes are taken: a relationship key is skipped, since writing it here would leave its
// inverse behind.
std::shared_ptr<ManagedObject>
ManagedObjectContext::insertNewObject(const QString& entityName,
                                      std::span<const std::pair<QString, QVariant>> values)
{
    std::shared_ptr<ManagedObject> object = insertNewObject(entityName);
    if (!object)
        return nullptr;
    ManagedObject::State& s = ManagedObjectContextPrivate::state(*object);
    // A record never saved writes all of its values: nothing but the values themselves to keep.
    for (const auto& [key, value] : values) {
        const qsizetype position = s.entity->attributePosition(key);
        VL_ASSERT(position >= 0, QStringLiteral("%1 is not an attribute of %2").arg(key, entityName));
        if (position < 0)
            continue;
        const AttributeType type = s.entity->attributes[position].type;
        const bool isCanonical = StoreSchema::isCanonical(type, value);
        // Converted only when needed, so a value already in its stored form is not copied.
        // canonical refers to one or the other, so converted has to live as long as it does.
        const QVariant converted = isCanonical ? QVariant() : StoreSchema::canonicalValue(type, value);
        const QVariant& canonical = isCanonical ? value : converted;
        if (ManagedObjectContextPrivate::isSameValue(s.values.at(position), canonical))
            continue;
        s.values[position] = canonical;
        d->noteValueChanged(key);
        // Only the count is raised, since the insert has already put the record in the table of
        // changes.
        ++d->changeCount;
        object->didChangeValue(key);
    }
    return object;
}

// Keeps a failed read apart from a missing record: the first passes on the store's error, the
// second reports ObjectNotFound. A record deleted here but not yet saved counts as missing.
std::shared_ptr<ManagedObject> ManagedObjectContext::existingObjectWithID(const ObjectID& id, ErrorPtr* error)
{
    d->assertOnQueue();
    auto notFound = [&] {
        setError(error,
                 storeError(StoreErrorCode::ObjectNotFound,
                            QStringLiteral("No record %1 exists.").arg(id.uriRepresentation().toString())));
        return nullptr;
    };
    if (id.isNull() || !d->schema->entity(id.entityName()) ||
        id.storeIdentifier() != d->coordinator->storeIdentifier())
        return notFound();
    // A local error, because the caller may pass none and the two cases could then not be told
    // apart.
    ErrorPtr readError;
    std::shared_ptr<ManagedObject> object = d->object(id, &readError);
    if (readError) {
        setError(error, readError);
        return nullptr;
    }
    if (!object || object->isDeleted())
        return notFound();
    return object;
}

// Answers in the order of the IDs with one read per table for the records not at hand. IDs without
// a live record are left out and repeated ones repeat: for a, b, a with b deleted the answer is a,
// a. A failed read gives nullopt, not a partial list.
std::optional<QList<std::shared_ptr<ManagedObject>>>
ManagedObjectContext::existingObjectsWithIDs(const QList<ObjectID>& ids, ErrorPtr* error)
{
    d->assertOnQueue();
    QHash<QString, QList<qint64>> missing; // primary keys of the records not at hand, by table
    for (const ObjectID& id : ids) {
        const StoreEntity* entity = id.isNull() ? nullptr : d->schema->entity(id.entityName());
        if (entity && id.storeIdentifier() == d->coordinator->storeIdentifier() && !d->registeredObject(id))
            missing[entity->table].append(id.primaryKey());
    }
    QList<std::shared_ptr<ManagedObject>> read; // held until the answer holds them
    for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
        const auto rows = d->coordinator->fetchRows(it.key(), it.value(), error, &d->savedRows);
        if (!rows)
            return std::nullopt;
        for (const StoreRow& row : *rows)
            read.append(d->objectForRow(row));
    }
    QList<std::shared_ptr<ManagedObject>> objects;
    objects.reserve(ids.size());
    for (const ObjectID& id : ids)
        if (auto object = d->registeredObject(id); object && !object->isDeleted())
            objects.append(std::move(object));
    return objects;
}

std::shared_ptr<ManagedObject> ManagedObjectContext::registeredObject(const ObjectID& id) const
{
    return d->registeredObject(id);
}

void ManagedObjectContext::deleteObject(const std::shared_ptr<ManagedObject>& object)
{
    d->assertOnQueue();
    VL_PARAMETER_ASSERT(object, "object");
    if (object)
        d->deleteObjects({object});
}

void ManagedObjectContext::deleteObjects(const QList<std::shared_ptr<ManagedObject>>& objects)
{
    d->assertOnQueue();
    d->deleteObjects(objects);
}

void ManagedObjectContext::prefetchInBackground(const std::shared_ptr<ManagedObject>& object,
                                                const QStringList& keys, std::function<void(bool)> completion)
{
    d->assertOnQueue();
    VL_PARAMETER_ASSERT(object, "object");
    // Reads that keep meeting saves of their records give up; the relationship is then read on first use.
    constexpr int Attempts = 3;
    d->prefetchInBackground(object->objectID(), keys, Attempts, std::move(completion));
}

std::optional<QList<std::shared_ptr<ManagedObject>>>
ManagedObjectContext::execute(const FetchRequest& request, ErrorPtr* error)
{
    d->assertOnQueue();
    return d->execute(request, error);
}

// The store can count only what is saved. When the table of changes holds records of the kinds
// asked for, the request is executed here and its objects are counted; otherwise the cheaper count
// in the store is enough.
std::optional<qint64> ManagedObjectContext::count(const FetchRequest& request, ErrorPtr* error)
{
    d->assertOnQueue();
    const StoreEntity* entity = d->schema->entity(request.entityName);
    if (entity &&
        d->hasChangesOfKind(request.includesSubentities ? entity->kinds : QStringList{entity->name})) {
        const auto objects = d->execute(request, error);
        return objects ? std::optional<qint64>(objects->size()) : std::nullopt;
    }
    return d->coordinator->countRows(request, error);
}

bool ManagedObjectContext::hasChanges() const
{
    // Join changes are tested on their own, and each listed record is asked, because one whose
    // values went back to the saved ones is still in the table.
    return !d->joinChanges.isEmpty() || std::any_of(d->changed.cbegin(), d->changed.cend(),
                                                    [](const auto& object) { return object->hasChanges(); });
}

// The records come in the order of the hash, which callers must not rely on.
template <class Objects>
QList<std::shared_ptr<ManagedObject>> changedObjectsWhere(const Objects& changed,
                                                          bool (ManagedObject::*test)() const)
{
    QList<std::shared_ptr<ManagedObject>> objects;
    for (const auto& object : changed)
        if (((*object).*test)())
            objects.append(object);
    return objects;
}

QList<std::shared_ptr<ManagedObject>> ManagedObjectContext::insertedObjects() const
{
    return changedObjectsWhere(d->changed, &ManagedObject::isInserted);
}

QList<std::shared_ptr<ManagedObject>> ManagedObjectContext::updatedObjects() const
{
    return changedObjectsWhere(d->changed, &ManagedObject::isUpdated);
}

QList<std::shared_ptr<ManagedObject>> ManagedObjectContext::deletedObjects() const
{
    return changedObjectsWhere(d->changed, &ManagedObject::isDeleted);
}

// Unfiltered, so a record whose values went back to the saved ones can be among these while
// updatedObjects leaves it out.
QList<std::shared_ptr<ManagedObject>> ManagedObjectContext::changedObjects() const
{
    return d->changed.values();
}

// On false all unsaved changes stay pending, including those made by willSave hooks, so the caller
// can save again or roll back.
bool ManagedObjectContext::save(ErrorPtr* error)
{
    d->assertOnQueue();
    return d->save(error);
}

// Records inserted since the last save are detached and stay without a context even if they are
// still held; deleted ones become live again with their saved values.
void ManagedObjectContext::rollback()
{
    d->assertOnQueue();
    d->rollback();
}

// Takes what another context saved and has to run on this context's queue, not on that of the
// context that saved. Where both changed the same key, the merge policy decides.
void ManagedObjectContext::mergeChanges(const ContextDidSaveInfo& info)
{
    d->assertOnQueue();
    d->mergeChanges(info);
}
