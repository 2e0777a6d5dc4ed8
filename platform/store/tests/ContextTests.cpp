/*
 * Runs managed object contexts against a store opened by a TestStore and checks inserting, change
 * tracking, saving, merging, rollback and background reading. The store's main and background
 * contexts take in each other's saves. A merge arrives later than its save, so a test saves, pumps
 * the main queue until merges() has reached the next number, and then compares. Work on the
 * background context runs inside performAndWait. Where a test needs to know what the store itself
 * holds, it creates another context over the same coordinator, which starts without loaded
 * objects.
 */
#include "StoreTestModel.h"

#include "MainQueuePump.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Gives null both when nothing matches and when the fetch fails, but a failed fetch also fails the
// test, with the error's description as message. The request carries no sort order, so when
// several records match, callers must not count on which one comes back.
std::shared_ptr<ManagedObject> fetchFirst(ManagedObjectContext& context, const QString& entity,
                                          const Predicate& predicate)
{
    FetchRequest request(entity, predicate);
    request.fetchLimit = 1;
    ErrorPtr error;
    // The result separates failure from emptiness: no list means the fetch failed, an empty list
    // means that nothing matched.
    const auto objects = context.execute(request, &error);
    EXPECT_TRUE(objects) << (error ? error->debugDescription().toStdString() : std::string());
    return objects && !objects->isEmpty() ? objects->first() : nullptr;
}

// A branch of that repository in the context, not yet saved.
std::shared_ptr<ManagedObject> insertBranch(ManagedObjectContext& context,
                                            const std::shared_ptr<ManagedObject>& repository, const QString& name)
{
    // The repository has to be an object of the same context. Callers working in another context
    // look it up there by its ID first, because the two ends of a relationship belong to one
    // context.
    auto branch = context.insertNewObject(QStringLiteral("Branch"));
    branch->setValue(QStringLiteral("name"), name);
    branch->setToOne(QStringLiteral("repository"), repository);
    return branch;
}

} // namespace

// Follows one record from its insert, through the hooks, to the save notification, and then to a
// second context that has to find the same values in the store.
TEST(ManagedObjectContext, insertAppliesDefaultsThenAwakeFromInsertAndSavesInOneGo)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    EXPECT_TRUE(repository->isInserted());
    // The test sets neither valid nor stars, so true and 7 can come from nowhere but the insert
    // itself.
    EXPECT_TRUE(repository->boolValue(QStringLiteral("valid")));
    EXPECT_EQ(repository->integerValue(QStringLiteral("stars")), 7);
    EXPECT_FALSE(repository->uuid().isEmpty());
    EXPECT_FALSE(repository->objectID().isNull());
    EXPECT_TRUE(repository->changedKeys.isEmpty()) << "setPrimitiveValue must not notify";

    repository->setName(QStringLiteral("velto"));
    // The insert left the list of notified keys empty, so one setter call has to add exactly one
    // entry.
    EXPECT_EQ(repository->changedKeys, QStringList{QStringLiteral("name")});
    // Kept so that the ID can be compared after the save, and used as the key into the save's
    // report.
    const ObjectID idBeforeSave = repository->objectID();

    // Optional, so that no notification at all can be told from a report with nothing in it. It is
    // declared before the observer token and so is destroyed after it, which matters because the
    // callback writes to it by reference.
    std::optional<ContextDidSaveInfo> posted;
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), test.main.get(),
        [&](const Notification& n) {
            posted = n.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
        });
    ErrorPtr error;
    ASSERT_TRUE(test.main->save(&error));
    // The hook itself sets a value during the save, as the fileURLString check below shows. One
    // call means that this extra change did not start another round of the hook.
    EXPECT_EQ(repository->willSaveCount, 1);
    EXPECT_FALSE(repository->hasChanges());
    EXPECT_EQ(repository->objectID(), idBeforeSave) << "IDs are permanent from insert";
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->inserted, QList<ObjectID>{idBeforeSave});
    EXPECT_EQ(posted->changedValues.value(idBeforeSave).value(QStringLiteral("fileURLString")).toString(),
              QStringLiteral("file:///velto"));

    // Cleared first, since the report of the earlier save would otherwise still be there and hide
    // whether the second save posted one.
    posted.reset();
    ASSERT_TRUE(test.main->save(&error));
    EXPECT_FALSE(posted) << "a save without changes posts nothing";

    // A fresh context reads what was written, including the value set in willSave.
    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    // The cast relies on the context creating a TestRepository for this entity. A failed lookup
    // stays null through the cast and is caught by the assertion that follows.
    auto loaded = std::static_pointer_cast<TestRepository>(other->existingObjectWithID(idBeforeSave, &error));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), QStringLiteral("velto"));
    EXPECT_EQ(loaded->stringValue(QStringLiteral("fileURLString")), QStringLiteral("file:///velto"));
    EXPECT_EQ(loaded->uuid(), repository->uuid());
}

// Makes two records from the same list of values, one with the list given to the insert and one
// with a setter call per value, and requires both to end up with the same changes.
TEST(ManagedObjectContext, insertWithValuesHoldsWhatSettingEachAfterTheInsertWould)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    // The time ends in 123 milliseconds, so a store that kept whole seconds would fail the date
    // comparison after the reload.
    const QDateTime opened = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    const QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("name"), QStringLiteral("velto")},
        {QStringLiteral("valid"), true}, // the default: no change
        {QStringLiteral("stars"), 9},    // an int, held as the store's integer
        {QStringLiteral("lastOpenedDate"), opened},
        {QStringLiteral("fileURLString"), QString()},
    };
    // Both records go through the insert defaults and the insert hook. They differ in when the
    // values arrive, which is what the comparisons below look at.
    auto together = test.main->insert<TestRepository>(values);
    auto oneByOne = test.main->insert<TestRepository>();
    for (const auto& [key, value] : values)
        oneByOne->setValue(key, value);
    ASSERT_TRUE(together);
    EXPECT_TRUE(together->isInserted());
    EXPECT_FALSE(together->uuid().isEmpty()) << "awakeFromInsert ran first";
    // Compares lists, so the keys must have been notified in the same order as well as being the
    // same keys.
    EXPECT_EQ(together->changedKeys, oneByOne->changedKeys);
    QVariantMap expected = oneByOne->changedValues();
    // Each of the two inserts made its own uuid, so the one key where the records rightly differ
    // is replaced before the maps are compared.
    expected.insert(QStringLiteral("uuid"), together->uuid());
    EXPECT_EQ(together->changedValues(), expected);
    // QVariant compares numbers by value across integer types, so an int 9 would pass the map
    // comparison above. The type is therefore checked on its own: the int handed in must be held
    // as a 64-bit integer.
    EXPECT_EQ(together->value(QStringLiteral("stars")).typeId(), QMetaType::LongLong);

    // A record made with its values joins a relationship whose members are looked up by value.
    const std::pair<QString, QVariant> named[] = {{QStringLiteral("name"), QStringLiteral("main")}};
    auto branch = test.main->insertNewObject(QStringLiteral("Branch"), named);
    // Looking the branch up before it joins has to find nothing. It also means that anything
    // remembered from this first lookup must be brought up to date by the join, or the same lookup
    // below would still give null.
    EXPECT_FALSE(together->toManyMemberWithValue(QStringLiteral("branches"), QStringLiteral("name"),
                                                 QStringLiteral("main")));
    branch->setToOne(QStringLiteral("repository"), together);
    EXPECT_EQ(together->toManyMemberWithValue(QStringLiteral("branches"), QStringLiteral("name"),
                                              QStringLiteral("main")),
              branch);

    ErrorPtr error;
    ASSERT_TRUE(test.main->save(&error));
    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    // Read through a context that has none of these objects loaded, so the values have to come
    // from what the save wrote and not from the two records in memory.
    const auto loaded = other->existingObjectWithID(together->objectID(), &error);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->stringValue(QStringLiteral("name")), QStringLiteral("velto"));
    EXPECT_EQ(loaded->integerValue(QStringLiteral("stars")), 9);
    EXPECT_EQ(loaded->dateValue(QStringLiteral("lastOpenedDate")), opened);
    EXPECT_EQ(loaded->toMany(QStringLiteral("branches")).size(), 1);
}

// Whether a record counts as changed is decided by comparing its values with the last saved ones,
// not by whether a setter ran. The test goes away from the saved values and back to them.
TEST(ManagedObjectContext, changeTrackingReportsOnlyRealChanges)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("a"));
    // A record that was not saved yet has no earlier value to report, so the variant is invalid
    // although the name is already set.
    EXPECT_FALSE(repository->committedValue(QStringLiteral("name")).isValid()) << "never saved";
    ASSERT_TRUE(test.main->save(nullptr));

    repository->setName(QStringLiteral("a"));
    EXPECT_FALSE(repository->isUpdated()) << "setting the same value is no change";
    repository->setName(QStringLiteral("b"));
    EXPECT_EQ(repository->committedValue(QStringLiteral("name")), QStringLiteral("a"));
    // A primitive set does not notify, as the first test shows, yet it has to count as a change
    // here, or the value would be missing from the next save.
    repository->setPrimitiveValue(QStringLiteral("valid"), false);
    EXPECT_TRUE(repository->isUpdated());
    const QVariantMap expected{{QStringLiteral("name"), QStringLiteral("b")},
                               {QStringLiteral("valid"), false}};
    EXPECT_EQ(repository->changedValues(), expected);
    // Two keys differ by now, name and valid, but they belong to one record, so the context lists
    // one updated object.
    EXPECT_EQ(test.main->updatedObjects().size(), 1);
    // Name goes from b to a and valid from false to true, both equal to what was saved. The record
    // must drop out of the updated state without a save or a rollback.
    repository->setName(QStringLiteral("a"));
    repository->setValue(QStringLiteral("valid"), true);
    EXPECT_FALSE(repository->isUpdated()) << "back to the saved values";
}

// Mixes updates of different key sets in one save and then checks every record, so that a value
// bound to the wrong statement, row or column shows up as a difference.
TEST(ManagedObjectContext, oneSaveWritesTheKeysEachRecordChanged)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    // A new record's changes are the keys that differ from what it started with.
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("velto"));
    // Valid moves to false and back to the true it started with, so it must be absent from the
    // changes. The uuid is listed below although the test did not set it, because it is given to
    // the record after the defaults. The map returns its keys sorted, which fixes the order name,
    // uuid.
    repository->setValue(QStringLiteral("valid"), false);
    repository->setValue(QStringLiteral("valid"), true);
    EXPECT_EQ(repository->changedValues().keys(),
              (QStringList{QStringLiteral("name"), QStringLiteral("uuid")}));

    // Branches and remotes share one table; rows that change the same keys share a statement. The
    // rows come in no set order, so each kind of change comes several times.
    struct Change {
        // An empty optional means that the second save leaves the key alone, so the record must
        // still hold the value it was inserted with.
        QString entity;
        std::optional<QString> name;
        std::optional<qint64> position;
        std::optional<QString> url;
    };
    // The kinds overlap on purpose: a branch may change its name, its position or both, a remote
    // its url, name and url, or its position. A position change thus occurs in both entities,
    // whose rows lie in the same table.
    const QList<Change> kinds{
        {QStringLiteral("Branch"), QStringLiteral("b"), {}, {}},
        {QStringLiteral("Branch"), {}, 2, {}},
        {QStringLiteral("Branch"), QStringLiteral("b"), 4, {}},
        {QStringLiteral("Remote"), {}, {}, QStringLiteral("u")},
        {QStringLiteral("Remote"), QStringLiteral("r"), {}, QStringLiteral("u")},
        {QStringLiteral("Remote"), {}, 7, {}},
    };
    // Four rounds of six kinds give 24 records. The same index is used for a change and for its
    // record in refs, so both lists must keep this order.
    QList<Change> changes;
    for (int round = 0; round < 4; ++round)
        changes += kinds;
    QList<std::shared_ptr<ManagedObject>> refs;
    for (const Change& change : changes) {
        auto ref = test.main->insertNewObject(change.entity);
        // These are the starting values that a key left alone must still have at the end. They
        // differ from the new ones, b, r and u, so a missing write and a stray write can both be
        // seen.
        ref->setValue(QStringLiteral("name"), QStringLiteral("ref"));
        if (change.entity == QLatin1String("Remote"))
            ref->setValue(QStringLiteral("url"), QStringLiteral("url"));
        refs.append(ref);
    }
    ErrorPtr error;
    // This save inserts the rows. Without it the changes below would become part of the inserts,
    // and no update would be tested.
    ASSERT_TRUE(test.main->save(&error));
    // Sets just the keys named by the change. For index 1, a branch with position 2, the name is
    // not touched, so the second save has one changed key for that record.
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (changes[i].name)
            refs[i]->setValue(QStringLiteral("name"), *changes[i].name);
        if (changes[i].position)
            refs[i]->setValue(QStringLiteral("position"), *changes[i].position);
        if (changes[i].url)
            refs[i]->setValue(QStringLiteral("url"), *changes[i].url);
    }
    ASSERT_TRUE(test.main->save(&error));

    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    for (qsizetype i = 0; i < changes.size(); ++i) {
        const auto loaded = other->existingObjectWithID(refs[i]->objectID(), &error);
        ASSERT_TRUE(loaded) << i;
        // The expected value is the change where there was one, else the starting value. Index 1
        // gives name ref and position 2; index 5, a remote, gives name ref, position 7 and url
        // url.
        EXPECT_EQ(loaded->stringValue(QStringLiteral("name")),
                  changes[i].name.value_or(QStringLiteral("ref")))
            << i;
        // No starting position was set, so records whose position was left alone are expected to
        // hold 0.
        EXPECT_EQ(loaded->integerValue(QStringLiteral("position")), changes[i].position.value_or(0)) << i;
        if (changes[i].entity == QLatin1String("Remote")) {
            EXPECT_EQ(loaded->stringValue(QStringLiteral("url")),
                      changes[i].url.value_or(QStringLiteral("url")))
                << i;
        }
    }
}

// Compares raw pointers rather than values: whichever way a record is reached within one context,
// the same object has to come back, or unsaved changes made through one would be missing from the
// other.
TEST(ManagedObjectContext, identityMapGivesOneObjectPerRecord)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("one"));
    ASSERT_TRUE(test.main->save(nullptr));
    const ObjectID id = repository->objectID();

    auto fetched = fetchFirst(*test.main, QStringLiteral("Repository"),
                              Predicate::equal(QStringLiteral("name"), QStringLiteral("one")));
    // The record is reached by a query, by its ID and by the lookup of registered objects, and all
    // three must lead to the object that the insert returned.
    EXPECT_EQ(fetched.get(), repository.get());
    EXPECT_EQ(test.main->existingObjectWithID(id, nullptr).get(), repository.get());
    EXPECT_EQ(test.main->registeredObject(id).get(), repository.get());

    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    // Held while the fetch below runs, so the context has the object at hand when the query meets
    // the same row. There is a single repository in the store, so matching all records is precise
    // enough.
    auto first = other->existingObjectWithID(id, nullptr);
    auto second = fetchFirst(*other, QStringLiteral("Repository"), Predicate::all());
    EXPECT_NE(first.get(), repository.get()) << "each context has its own objects";
    EXPECT_EQ(first.get(), second.get());
}

// Looks for records that cannot be had, first one whose deletion is still unsaved, then four IDs
// that lead to nothing, and expects the same error code throughout.
TEST(ManagedObjectContext, existingObjectWithIDFailsForDeletedAndUnknownRecords)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    ASSERT_TRUE(test.main->save(nullptr));
    const ObjectID id = repository->objectID();
    // The ID has to survive being turned into its URI form and back, with nothing lost on the way.
    EXPECT_EQ(ObjectID::fromURIRepresentation(id.uriRepresentation()), id);

    test.main->deleteObject(repository);
    ErrorPtr error;
    // The row is still in the store at this point, but the context that deleted the record must
    // already treat it as gone.
    EXPECT_FALSE(test.main->existingObjectWithID(id, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::ObjectNotFound)));
    ASSERT_TRUE(test.main->save(nullptr));

    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    // Four ways to miss: a row that was deleted, a key with no row in this small store, a valid
    // key under another store's identifier, and an ID that names nothing.
    const QList<ObjectID> missing{id, ObjectID(id.storeIdentifier(), id.entityName(), 999),
                                  ObjectID(QStringLiteral("other-store"), id.entityName(), id.primaryKey()),
                                  ObjectID()};
    for (const ObjectID& candidate : missing) {
        // Without the reset, the error left by the previous candidate would satisfy the assertion
        // even if this lookup reported none.
        error.reset();
        EXPECT_FALSE(other->existingObjectWithID(candidate, &error))
            << candidate.uriRepresentation().toString().toStdString();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(StoreErrorCode::ObjectNotFound));
    }
}

// Records asked for together come in the order asked, those at hand as they are and the others read
// from the store; what does not exist, or is deleted here, is left out.
TEST(ManagedObjectContext, existingObjectsWithIDsLeaveOutWhatIsGone)
{
    // The records are saved in one context and asked for in another, so that the second context
    // can have one at hand, one deleted and the rest not loaded.
    TestStore test;
    ASSERT_TRUE(test.open());
    auto first = test.main->insert<TestRepository>();
    auto second = test.main->insert<TestRepository>();
    auto branch = insertBranch(*test.main, first, QStringLiteral("b"));
    auto settings = test.main->insertNewObject(QStringLiteral("Settings"));
    ASSERT_TRUE(test.main->save(nullptr));

    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    // Holding this object keeps it at hand, so the request below has to mix it with records that
    // must be read.
    const auto atHand = other->existingObjectWithID(second->objectID(), nullptr);
    // The deletion stays unsaved and is known to this context alone. The row still exists, so
    // leaving the record out depends on the context's own state and not on the store.
    other->deleteObject(other->existingObjectWithID(settings->objectID(), nullptr));
    const ObjectID& id = first->objectID();
    // Of nine IDs, four lead to a record: the branch, the first repository, the second, and the
    // first again. Dropped are key 999, the deleted settings, the foreign store, the null ID and
    // the branch's key under the entity Remote. That last one has a row in the table both entities
    // share, but the row is no remote.
    const QList<ObjectID> asked{branch->objectID(),
                                id,
                                ObjectID(id.storeIdentifier(), id.entityName(), 999),
                                second->objectID(),
                                settings->objectID(),
                                ObjectID(QStringLiteral("other-store"), id.entityName(), id.primaryKey()),
                                ObjectID(id.storeIdentifier(), QStringLiteral("Remote"), branch->objectID().primaryKey()),
                                ObjectID(),
                                id};
    const auto found = other->existingObjectsWithIDs(asked, nullptr);
    ASSERT_TRUE(found);
    QList<ObjectID> foundIDs;
    for (const auto& object : *found)
        foundIDs.append(object->objectID());
    // The gaps close up without changing the order, and a repeated ID gives a repeated entry, so a
    // caller must not match results to the asked IDs by position.
    EXPECT_EQ(foundIDs, (QList<ObjectID>{branch->objectID(), id, second->objectID(), id}));
    // Index 2 is the second repository, and it must be the very object loaded earlier, not a
    // second copy.
    EXPECT_EQ(found->at(2), atHand);
    EXPECT_EQ(found->at(0)->stringValue(QStringLiteral("name")), QStringLiteral("b"));
}

// The main record has an unsaved change to one key while the background context saves another key
// and a new branch. The merge has to bring in the saved values and leave the unsaved one.
TEST(ManagedObjectContext, backgroundSaveReachesMainContextAfterTheMainQueueMerged)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("before"));
    ASSERT_TRUE(test.main->save(nullptr));
    const ObjectID id = repository->objectID();
    // The main context's own save counts as a merge too, the one into the background context. The
    // background block below needs it to have happened.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));

    // Left unsaved on purpose, and on a different key from the one the background changes, so the
    // two do not conflict.
    repository->setValue(QStringLiteral("lastOpenedDate"), QDateTime::currentDateTimeUtc());
    ObjectID branchID;
    test.background->performAndWait([&] {
        auto record = test.background->existingObjectWithID(id, nullptr);
        // An ASSERT inside a lambda leaves just the lambda. The rest of the test still runs, with
        // the failure already recorded.
        ASSERT_TRUE(record) << "the main context's insert was merged into the background context";
        record->setValue(QStringLiteral("name"), QStringLiteral("after"));
        auto branch = test.background->insertNewObject(QStringLiteral("Branch"));
        branch->setValue(QStringLiteral("name"), QStringLiteral("main"));
        branch->setToOne(QStringLiteral("repository"), record);
        // Taken before the save, which is sound because an ID given at the insert does not change
        // when the record is saved.
        branchID = branch->objectID();
        ASSERT_TRUE(test.background->save(nullptr));
    });
    EXPECT_EQ(repository->name(), QStringLiteral("before")) << "the merge waits for the main queue";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    EXPECT_EQ(repository->name(), QStringLiteral("after"));
    EXPECT_TRUE(repository->isUpdated()) << "the unsaved date stays";
    // The merged name counts as a saved value. If it were listed as a change of the main context,
    // that context's next save would write it again.
    EXPECT_FALSE(repository->changedValues().contains(QStringLiteral("name")));
    const auto branches = repository->toMany(QStringLiteral("branches"));
    ASSERT_EQ(branches.size(), 1);
    EXPECT_EQ(branches.first()->objectID(), branchID);
    // Following the branch back to its owner has to end at the object the test already holds, so
    // the merge connects existing objects and does not make new ones.
    EXPECT_EQ(branches.first()->toOne(QStringLiteral("repository")).get(), repository.get());
}

// A member the main context read from the store between another context's save and its merge
// already holds its new owner; the owner's loaded relationship, read before the save, gains it all the same.
TEST(ManagedObjectContext, aMemberReadBeforeItsSaveMergedJoinsTheRelationshipLoadedEarlier)
{
    // The order of steps is the point: the relationship is loaded while empty, the background
    // saves a member, the main context reads that member, and the merge comes last.
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    // This read loads the relationship. Without it, the first read after the merge would come from
    // the store and hold the branch whatever the merge did.
    ASSERT_TRUE(repository->toMany(QStringLiteral("branches")).isEmpty());

    ObjectID branchID;
    test.background->performAndWait([&] {
        auto record = test.background->existingObjectWithID(repository->objectID(), nullptr);
        branchID = insertBranch(*test.background, record, QStringLiteral("main"))->objectID();
        ASSERT_TRUE(test.background->save(nullptr));
    });
    // The main queue has not been pumped since the background save, so this read comes ahead of
    // the merge. The branch already points to the repository, and the merge sees no change of
    // owner on it.
    const auto early = test.main->existingObjectWithID(branchID, nullptr);
    ASSERT_TRUE(early);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    const auto branches = repository->toMany(QStringLiteral("branches"));
    // Exactly one: the branch must neither be missing nor be added once by the read and again by
    // the merge.
    ASSERT_EQ(branches.size(), 1);
    EXPECT_EQ(branches.first().get(), early.get());
}

// Once the relationship is loaded, the saved members have to come from the merge itself. The test
// proves it by removing the rows before it looks at the relationship again.
TEST(ManagedObjectContext, aLoadedRelationshipTakesASavesNewMembersWithoutReadingThemAgain)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    // Loads the empty relationship, so that there is something for the merge to add to.
    ASSERT_TRUE(repository->toMany(QStringLiteral("branches")).isEmpty());

    QStringList names;
    test.background->performAndWait([&] {
        auto record = test.background->existingObjectWithID(repository->objectID(), nullptr);
        for (int i = 0; i < 100; ++i) {
            // Pads the number to three digits, so 7 gives b007. The list grows in insert order,
            // which is the order the relationship is compared with at the end.
            names.append(QStringLiteral("b%1").arg(i, 3, 10, QLatin1Char('0')));
            insertBranch(*test.background, record, names.last());
        }
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    // Gone from the file behind the store's back: a read now would find none of them.
    sqlite3* db = nullptr;
    // A separate connection to the same file, so the contexts get no notice of the deletion. The
    // path is passed as UTF-8, which is what sqlite3_open expects.
    ASSERT_EQ(sqlite3_open(test.path().toUtf8().constData(), &db), SQLITE_OK);
    // Ref is the table that holds the branches. It is emptied after the merge has been counted, so
    // the merge itself ran with the rows in place.
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM \"Ref\"", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QStringList read;
    for (const auto& branch : repository->toMany(QStringLiteral("branches")))
        read.append(branch->stringValue(QStringLiteral("name")));
    // Comparing the joined names checks number, order and values in one step.
    EXPECT_EQ(read.join(QLatin1Char(' ')), names.join(QLatin1Char(' ')));
}

// The opposite direction to the test of background saves: an update, an insert and a deletion made
// in the main context have to reach an object that the background context holds.
TEST(ManagedObjectContext, mainSaveReachesBackgroundContextOnItsQueue)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    ObjectID id;
    std::shared_ptr<ManagedObject> backgroundRecord;
    test.background->performAndWait([&] {
        auto record = test.background->insertNewObject(QStringLiteral("Repository"));
        record->setValue(QStringLiteral("name"), QStringLiteral("one"));
        ASSERT_TRUE(test.background->save(nullptr));
        id = record->objectID();
        // Kept outside the block so that the object lives on. The merges then have to change this
        // object, which a fresh lookup would not show.
        backgroundRecord = record;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    auto record = test.main->existingObjectWithID(id, nullptr);
    ASSERT_TRUE(record);
    record->setValue(QStringLiteral("name"), QStringLiteral("two"));
    // A second new record, saved together with the update, to check that inserts arrive as well.
    // The record deleted further down is the other one.
    auto deleted = test.main->insertNewObject(QStringLiteral("Repository"));
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    // The record belongs to the background context, so it is read on that context's queue, after
    // the merge has been counted.
    test.background->performAndWait([&] {
        EXPECT_EQ(backgroundRecord->stringValue(QStringLiteral("name")), QStringLiteral("two"));
        EXPECT_TRUE(test.background->existingObjectWithID(deleted->objectID(), nullptr))
            << "inserted records are fetchable";
    });

    // After this merge the held object must report its deletion, be out of the context's register
    // and no longer be found by its ID.
    test.main->deleteObject(record);
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 3; }));
    test.background->performAndWait([&] {
        EXPECT_TRUE(backgroundRecord->isDeleted());
        EXPECT_FALSE(test.background->registeredObject(id));
        EXPECT_FALSE(test.background->existingObjectWithID(id, nullptr));
    });
}

// Saves merge between the store's own main and background contexts. Another context over the same
// coordinator writes to the store but must not change the objects those two have loaded.
TEST(ManagedObjectContext, saveOfAThirdContextMergesIntoNeither)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("kept"));
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));

    auto third =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, test.store->persistentStoreCoordinator());
    third->performAndWait([&] {
        third->existingObjectWithID(repository->objectID(), nullptr)
            ->setValue(QStringLiteral("name"), QStringLiteral("third"));
        ASSERT_TRUE(third->save(nullptr));
    });
    // There is no merge to wait for here, so the queue is emptied instead. A merge sent by mistake
    // would get its chance to run before the count is checked.
    drainMainQueue();
    EXPECT_EQ(test.merges(), 1);
    // The store now holds third, and the loaded object rightly still shows the value it had.
    EXPECT_EQ(repository->name(), QStringLiteral("kept"));
}

// Both contexts change the same key. With ObjectTrump the unsaved value of the main context has to
// win over the one that the merge brings.
TEST(ManagedObjectContext, mergeKeepsObjectTrumpValuesWhenAsked)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    test.main->setMergePolicy(MergePolicy::ObjectTrump);
    auto repository = test.main->insert<TestRepository>();
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    // Must stay unsaved until the merge arrives, since the policy matters just where an unsaved
    // value meets a saved one.
    repository->setName(QStringLiteral("mine"));
    test.background->performAndWait([&] {
        test.background->existingObjectWithID(repository->objectID(), nullptr)
            ->setValue(QStringLiteral("name"), QStringLiteral("theirs"));
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    EXPECT_EQ(repository->name(), QStringLiteral("mine"));
    // The name must also remain a pending change, so that a later save of the main context can
    // still write mine over theirs.
    EXPECT_EQ(repository->changedValues().value(QStringLiteral("name")), QStringLiteral("mine"));
}

// A save's report has to be a snapshot. The record is changed again before the merge runs, and
// neither the report nor the other context may pick up the later value.
TEST(ManagedObjectContext, aSavesChangedValuesStayAsSavedWhenTheRecordChangesAgain)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("a"));
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    // Loaded before the change and held, so the merge has an object to update in the background
    // context. Its values then show what the merge delivered.
    std::shared_ptr<ManagedObject> theirs;
    test.background->performAndWait(
        [&] { theirs = test.background->existingObjectWithID(repository->objectID(), nullptr); });
    ASSERT_TRUE(theirs);

    std::optional<ContextDidSaveInfo> posted;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), test.main.get(),
        [&](const Notification& n) {
            posted = n.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
        });
    repository->setName(QStringLiteral("b"));
    repository->setValue(QStringLiteral("stars"), 8);
    ASSERT_TRUE(test.main->save(nullptr));
    // The record changes again while the merge of that save may still be on its way.
    repository->setName(QStringLiteral("c"));
    ASSERT_TRUE(posted);
    // A copy, taken because the observer overwrites posted at the next save. It is compared again
    // at the end, after that save.
    const ChangedValues saved = posted->changedValues.value(repository->objectID());
    EXPECT_EQ(saved.size(), 2);
    EXPECT_EQ(saved.value(QStringLiteral("name")), QStringLiteral("b"));
    EXPECT_EQ(saved.value(QStringLiteral("stars")), 8);
    EXPECT_FALSE(saved.contains(QStringLiteral("valid"))) << "only the changed keys";
    // Three states are apart here: the record shows c, the last saved value is b, and the report
    // of the save also says b.
    EXPECT_EQ(repository->committedValue(QStringLiteral("name")), QStringLiteral("b"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    test.background->performAndWait([&] {
        // If the merge took its values from the live record and not from the report, this would
        // read c.
        EXPECT_EQ(theirs->stringValue(QStringLiteral("name")), QStringLiteral("b"));
        EXPECT_EQ(theirs->integerValue(QStringLiteral("stars")), 8);
    });

    ASSERT_TRUE(test.main->save(nullptr));
    // The second save reports the name alone. Stars has been 8 since the first save, so it is no
    // longer a change.
    const ChangedValues next = posted->changedValues.value(repository->objectID());
    EXPECT_EQ(next.size(), 1);
    EXPECT_EQ(next.value(QStringLiteral("name")), QStringLiteral("c"));
    EXPECT_EQ(saved.value(QStringLiteral("name")), QStringLiteral("b")) << "an earlier save's values stay";
}

// Applies a chain of background saves and compares the main context's loaded relationships, after
// each merge, with a written-out list and with a read by a fresh context.
TEST(ManagedObjectContext, mergedSavesReachLoadedRelationshipsAsAFreshReadSeesThem)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto alpha = test.main->insert<TestRepository>();
    auto beta = test.main->insert<TestRepository>();
    // Keyed by the name at the insert. The steps go on using these keys after a branch was renamed
    // or moved, since its ID stays the same.
    QHash<QString, ObjectID> ids;
    for (const QString& name : {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3")})
        ids.insert(name, insertBranch(*test.main, alpha, name)->objectID());
    insertBranch(*test.main, beta, QStringLiteral("b1"));
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));

    const auto names = [](const QList<std::shared_ptr<ManagedObject>>& records, const char* key) {
        QStringList result;
        for (const auto& record : records)
            result.append(record->stringValue(QString::fromLatin1(key)));
        return result;
    };
    // What each repository shows: its branches, then its labels.
    const auto shown = [&](const std::shared_ptr<ManagedObject>& repository) {
        return names(repository->toMany(QStringLiteral("branches")), "name") +
               names(repository->toMany(QStringLiteral("labels")), "title");
    };
    const auto freshlyRead = [&](const std::shared_ptr<ManagedObject>& repository) {
        // Made anew for each read, so that it has nothing loaded and has to take the members from
        // the store.
        auto other = ManagedObjectContext::create(ConcurrencyType::MainQueue,
                                                  test.store->persistentStoreCoordinator());
        return shown(other->existingObjectWithID(repository->objectID(), nullptr));
    };
    // Weak, so that the test itself does not keep the branch alive. If the merges dropped the
    // loaded members and read them again, this object would go and the pointer would have expired
    // by the end.
    const std::weak_ptr<ManagedObject> a3 = alpha->toMany(QStringLiteral("branches")).last();
    // Besides checking the start, these two calls load the relationships of both repositories. The
    // merges need them loaded, or the later reads would simply come from the store.
    EXPECT_EQ(shown(alpha), (QStringList{"a1", "a2", "a3"}));
    EXPECT_EQ(shown(beta), QStringList{"b1"});

    // Changes and saves in a single block on the background queue. Waiting for the merge is left
    // to the caller, who must note the count beforehand.
    const auto inBackground = [&](const std::function<void(ManagedObjectContext&)>& change) {
        test.background->performAndWait([&] {
            change(*test.background);
            ASSERT_TRUE(test.background->save(nullptr));
        });
    };
    const auto record = [](ManagedObjectContext& context, const ObjectID& id) {
        return context.existingObjectWithID(id, nullptr);
    };
    // The expected lists build on each other, so the steps cannot be reordered or left out: a2 can
    // be moved as it was not deleted before, and a4 from the first step is still there in the
    // last.
    const struct {
        const char* change;
        std::function<void(ManagedObjectContext&)> perform;
        QStringList alpha;
        QStringList beta;
    } steps[] = {
        {"a branch added",
         [&](ManagedObjectContext& context) {
             insertBranch(context, record(context, alpha->objectID()), "a4");
         },
         {"a1", "a2", "a3", "a4"},
         {"b1"}},
        {"a branch deleted",
         [&](ManagedObjectContext& context) { context.deleteObject(record(context, ids["a1"])); },
         {"a2", "a3", "a4"},
         {"b1"}},
        {"a branch moved to a repository whose branches come after it",
         [&](ManagedObjectContext& context) {
             // Both ends are looked up in the changing context, because alpha and beta themselves
             // are objects of the main one. The branch a2 was inserted before b1, so it is
             // expected ahead of it in beta and not at the end.
             record(context, ids["a2"])
                 ->setToOne(QStringLiteral("repository"), record(context, beta->objectID()));
         },
         {"a3", "a4"},
         {"a2", "b1"}},
        {"a branch renamed",
         [&](ManagedObjectContext& context) {
             record(context, ids["a3"])->setValue(QStringLiteral("name"), QStringLiteral("a3'"));
         },
         {"a3'", "a4"},
         {"a2", "b1"}},
        {"a label added",
         [&](ManagedObjectContext& context) {
             auto label = context.insertNewObject(QStringLiteral("Label"));
             label->setValue(QStringLiteral("title"), QStringLiteral("urgent"));
             // The label is joined from the repository's side, while the branches are joined by
             // setting their owner. Both ways have to reach the loaded relationship.
             record(context, alpha->objectID())->addToMany(QStringLiteral("labels"), label);
         },
         {"a3'", "a4", "urgent"},
         {"a2", "b1"}},
    };
    for (const auto& step : steps) {
        // Read before the save. Read afterwards, the count might already include the merge that is
        // waited for.
        const int merges = test.merges();
        inBackground(step.perform);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == merges + 1; })) << step.change;
        EXPECT_EQ(shown(alpha), step.alpha) << step.change;
        EXPECT_EQ(shown(beta), step.beta) << step.change;
        // The written-out list shows that the content is right, and the fresh read shows that the
        // order matches the one the store gives.
        EXPECT_EQ(shown(alpha), freshlyRead(alpha)) << step.change;
        EXPECT_EQ(shown(beta), freshlyRead(beta)) << step.change;
    }
    EXPECT_FALSE(a3.expired()) << "the loaded branches were never read again";

    // An unsaved branch of this context comes after the stored ones, also after one saved later.
    insertBranch(*test.main, alpha, QStringLiteral("unsaved"));
    // The unsaved branch was inserted in the main context before a5 was, yet a5 must come ahead of
    // it, since a5 is stored. The label urgent is last because shown lists labels after branches.
    const int merges = test.merges();
    inBackground([&](ManagedObjectContext& context) {
        insertBranch(context, record(context, alpha->objectID()), "a5");
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == merges + 1; }));
    EXPECT_EQ(shown(alpha), (QStringList{"a3'", "a4", "a5", "unsaved", "urgent"}));
}

// A member found by value is the one a pass over the loaded members finds, whatever changed them:
// unsaved changes, merged saves, a rollback; strings also in another Unicode form, an exact match first.
TEST(ManagedObjectContext, memberByValueAgreesWithAPassOverTheMembers)
{
    // Walks the records through a chain of changes and, after each one, asks both ways: the lookup
    // by value and a plain loop over the members.
    TestStore test;
    ASSERT_TRUE(test.open());
    // Both strings read as the same word, the first with one code point for the accented letter,
    // the second with a plain e and a combining accent. QString's own comparison holds them to be
    // different; in composed form they are equal.
    const QString composed = QStringLiteral("caf\u00e9");
    const QString decomposed = QStringLiteral("cafe\u0301");
    // No branch carries the composed form of this name, so a probe with that form can match by
    // normalization alone.
    const QString decomposedOnly = QStringLiteral("u\u0308ber");
    auto alpha = test.main->insert<TestRepository>();
    auto beta = test.main->insert<TestRepository>();
    for (const QString& name :
         {QStringLiteral("main"), QStringLiteral("feature/x"), composed, decomposed, decomposedOnly})
        insertBranch(*test.main, alpha, name);
    insertBranch(*test.main, beta, QStringLiteral("b1"))->setValue(QStringLiteral("isHead"), true);
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }, 30000));

    // The reference to compare with. The first loop looks for an equal value of any type, the
    // second compares strings in composed form. They must not be joined into one loop: while both
    // spellings are present, the probe for the decomposed one would stop at the composed branch,
    // which was inserted earlier.
    const auto passOver = [](const std::shared_ptr<ManagedObject>& repository, const QString& key,
                             const QVariant& value) -> std::shared_ptr<ManagedObject> {
        const auto members = repository->toMany(QStringLiteral("branches"));
        for (const auto& member : members)
            if (member->value(key) == value)
                return member;
        for (const auto& member : members)
            if (value.typeId() == QMetaType::QString &&
                member->stringValue(key).normalized(QString::NormalizationForm_C) ==
                    value.toString().normalized(QString::NormalizationForm_C))
                return member;
        return nullptr;
    };
    // Some names are there from the start, some come or go with the steps, and absent matches
    // nothing throughout. Looking for isHead false can match several members, so both ways must
    // also agree on which one is first.
    const QList<std::pair<QString, QVariant>> probes = {
        {"name", "main"},
        {"name", "trunk"},
        {"name", "feature/x"},
        {"name", "new"},
        {"name", "a4"},
        {"name", "b1"},
        {"name", composed},
        {"name", decomposed},
        {"name", decomposedOnly.normalized(QString::NormalizationForm_C)},
        {"name", "absent"},
        {"isHead", true},
        {"isHead", false},
    };
    // Finds a record by its current name, first in alpha and then in beta. It uses the plain loop,
    // so preparing a step does not depend on the lookup under test. It gives null if no branch has
    // the name.
    const auto named = [&](const QString& name) {
        for (const auto& repository : {alpha, beta})
            if (auto found = passOver(repository, QStringLiteral("name"), name))
                return found;
        return std::shared_ptr<ManagedObject>();
    };
    const auto inBackground = [&](const std::function<void(ManagedObjectContext&)>& change) {
        const int merges = test.merges();
        test.background->performAndWait([&] {
            change(*test.background);
            ASSERT_TRUE(test.background->save(nullptr));
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == merges + 1; }, 30000));
    };
    const auto record = [](ManagedObjectContext& context, const std::shared_ptr<ManagedObject>& object) {
        return context.existingObjectWithID(object->objectID(), nullptr);
    };
    // The steps depend on each other. Main becomes trunk, new is added to alpha and moved to beta,
    // and after the save the merged step turns trunk back into main. Removing one step leaves a
    // later one without its record.
    const struct {
        const char* change;
        std::function<void()> perform;
    } steps[] = {
        {"as saved", [] {}},
        {"renamed unsaved",
         [&] { named("main")->setValue(QStringLiteral("name"), QStringLiteral("trunk")); }},
        {"inserted unsaved", [&] { insertBranch(*test.main, alpha, QStringLiteral("new")); }},
        {"deleted unsaved", [&] { test.main->deleteObject(named("feature/x")); }},
        {"moved unsaved", [&] { named("new")->setToOne(QStringLiteral("repository"), beta); }},
        {"saved",
         [&] {
             // Merged into the background context before it changes the records.
             const int merges = test.merges();
             // The background context works on these records next, by ID, so it must have the
             // renamed and moved state before it changes them further.
             ASSERT_TRUE(test.main->save(nullptr));
             ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == merges + 1; }, 30000));
         }},
        {"merged: added, renamed, deleted, moved",
         [&] {
             // Looked up on the main thread before entering the background block, because named()
             // reads objects of the main context. Inside the block they serve to give the ID for
             // the lookup there.
             const auto trunk = named("trunk");
             const auto composedBranch = named(composed);
             const auto b1 = named("b1");
             inBackground([&](ManagedObjectContext& context) {
                 insertBranch(context, record(context, alpha), QStringLiteral("a4"));
                 // Sets a name that a branch had before the first rename, so an entry left over
                 // from that time and a correct one would look alike unless both old and new
                 // values are followed.
                 record(context, trunk)->setValue(QStringLiteral("name"), QStringLiteral("main"));
                 context.deleteObject(record(context, composedBranch));
                 record(context, b1)->setToOne(QStringLiteral("repository"), record(context, alpha));
             });
         }},
        {"merged: another head",
         [&] {
             const auto a4 = named("a4");
             const auto b1 = named("b1");
             inBackground([&](ManagedObjectContext& context) {
                 // Two records swap a flag in one save. Until then b1 was the match for true;
                 // afterwards it must be a4, with b1 among those for false.
                 record(context, b1)->setValue(QStringLiteral("isHead"), false);
                 record(context, a4)->setValue(QStringLiteral("isHead"), true);
             });
         }},
        {"rolled back",
         [&] {
             // A rename and an insert are undone before the comparison, so trunk must not be found
             // in alpha nor main in beta.
             named("a4")->setValue(QStringLiteral("name"), QStringLiteral("trunk"));
             insertBranch(*test.main, beta, QStringLiteral("main"));
             test.main->rollback();
         }},
    };
    for (const auto& step : steps) {
        step.perform();
        // Two repositories and twelve probes give 24 comparisons a step. Running them at the first
        // step, where nothing has changed yet, means that later steps meet lookups that were
        // already used.
        for (const auto& repository : {alpha, beta})
            for (const auto& [key, value] : probes)
                EXPECT_EQ(repository->toManyMemberWithValue(QStringLiteral("branches"), key, value),
                          passOver(repository, key, value))
                    << step.change << ": " << qPrintable(key) << " " << qPrintable(value.toString());
    }
    EXPECT_EQ(alpha->toManyMemberWithValue(QStringLiteral("branches"), QStringLiteral("name"), decomposed)
                  ->stringValue(QStringLiteral("name")),
              decomposed)
        << "an exact match before one equal in composed form";
}

// Makes three kinds of unsaved changes at once, a rename, an insert and a new member of a
// relationship, and undoes them together. A deletion is undone separately afterwards.
TEST(ManagedObjectContext, rollbackDiscardsInsertsChangesAndDeletes)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto kept = test.main->insert<TestRepository>();
    kept->setName(QStringLiteral("kept"));
    ASSERT_TRUE(test.main->save(nullptr));

    kept->setName(QStringLiteral("changed"));
    auto inserted = test.main->insert<TestRepository>();
    auto branch = test.main->insertNewObject(QStringLiteral("Branch"));
    branch->setToOne(QStringLiteral("repository"), kept);
    // Loads the relationship with the unsaved branch in it, so the rollback has to take the branch
    // out again and not merely forget it.
    EXPECT_EQ(kept->toMany(QStringLiteral("branches")).size(), 1);
    test.main->rollback();

    EXPECT_FALSE(test.main->hasChanges());
    EXPECT_EQ(kept->name(), QStringLiteral("kept"));
    EXPECT_TRUE(kept->toMany(QStringLiteral("branches")).isEmpty());
    // The test still holds the inserted object, so being unregistered is the work of the rollback
    // and not of the object's end.
    EXPECT_FALSE(test.main->registeredObject(inserted->objectID()));
    EXPECT_EQ(test.main->count(FetchRequest(QStringLiteral("Repository")), nullptr), 1);

    test.main->deleteObject(kept);
    test.main->rollback();
    // The object the test holds has to become usable again in place, so code that kept a pointer
    // to it need not fetch it anew.
    EXPECT_FALSE(kept->isDeleted());
    EXPECT_EQ(test.main->count(FetchRequest(QStringLiteral("Repository")), nullptr), 1);
}

// Branches and remotes share one table but not the places of their values: each record keeps every
// value in its own entity's place, read through the parent entity, merged from another context
// while still as read from the store, changed, matched unsaved and rolled back; the to-one that
// branches declare again over their parent's is one value.
TEST(ManagedObjectContext, recordsOfSiblingEntitiesKeepEachValueInItsOwnPlace)
{
    // The records are made in the background context, so the main context first meets them through
    // a merge and its own read.
    TestStore test;
    ASSERT_TRUE(test.open());
    ObjectID firstID, secondID;
    test.background->performAndWait([&] {
        auto first = test.background->insert<TestRepository>();
        auto second = test.background->insert<TestRepository>();
        firstID = first->objectID();
        secondID = second->objectID();
        auto branch = insertBranch(*test.background, first, QStringLiteral("b"));
        branch->setValue(QStringLiteral("isHead"), true);
        branch->setValue(QStringLiteral("position"), 2);
        auto remote = test.background->insertNewObject(QStringLiteral("Remote"));
        remote->setValue(QStringLiteral("name"), QStringLiteral("r"));
        remote->setValue(QStringLiteral("url"), QStringLiteral("u"));
        remote->setToOne(QStringLiteral("repository"), first);
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }, 30000));
    // Shows one record as five strings: name, position, isHead, url and its owner. A key that the
    // entity does not have reads as an empty string, so a branch has no url and a remote no
    // isHead. A value in the wrong place would appear under another key.
    const auto shown = [&](const std::shared_ptr<ManagedObject>& ref) {
        QStringList values;
        for (const char* key : {"name", "position", "isHead", "url"})
            values.append(ref->value(QString::fromLatin1(key)).toString());
        // The to-one is read here as the ID it holds, without going through the related object.
        const ObjectID repository = ref->value(QStringLiteral("repository")).value<ObjectID>();
        values.append(repository == firstID ? "first" : repository == secondID ? "second" : "none");
        return values;
    };
    // Fetches through the parent entity, which returns branches and remotes in one list, sorted by
    // name. A failed fetch becomes an empty list and is caught by the size check.
    const auto refs = [&] {
        FetchRequest request(QStringLiteral("Ref"));
        request.sortDescriptors = {{QStringLiteral("name"), true}};
        const auto objects = test.main->execute(request, nullptr);
        return objects.value_or(QList<std::shared_ptr<ManagedObject>>());
    };
    // Holding this list keeps both objects loaded, so the merge below has to update them and not
    // leave it to a later read. By name, b comes before r, which is why index 0 is the branch.
    const QList<std::shared_ptr<ManagedObject>> read = refs();
    ASSERT_EQ(read.size(), 2);
    const std::shared_ptr<ManagedObject> branch = read[0];
    const std::shared_ptr<ManagedObject> remote = read[1];
    EXPECT_EQ(shown(branch), (QStringList{"b", "2", "true", "", "first"}));
    // The remote's position was not set and reads 0, while isHead is empty as a remote lacks that
    // key.
    EXPECT_EQ(shown(remote), (QStringList{"r", "0", "", "u", "first"}));

    const int merges = test.merges();
    test.background->performAndWait([&] {
        auto second = test.background->existingObjectWithID(secondID, nullptr);
        auto changedBranch = test.background->existingObjectWithID(branch->objectID(), nullptr);
        // The background changes a flag and the owner on the branch, and the url on the remote.
        // The untouched values, such as position 2 and the names, must come through the merge as
        // they were.
        changedBranch->setValue(QStringLiteral("isHead"), false);
        changedBranch->setToOne(QStringLiteral("repository"), second);
        test.background->existingObjectWithID(remote->objectID(), nullptr)
            ->setValue(QStringLiteral("url"), QStringLiteral("u2"));
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == merges + 1; }, 30000));
    EXPECT_EQ(shown(branch), (QStringList{"b", "2", "false", "", "second"}));
    EXPECT_EQ(shown(remote), (QStringList{"r", "0", "", "u2", "first"}));
    EXPECT_EQ(branch->toOne(QStringLiteral("repository"))->objectID(), secondID);

    // The unsaved name a sorts before b, so the fetch that follows must put the remote first,
    // although the store still holds r.
    remote->setValue(QStringLiteral("name"), QStringLiteral("a"));
    branch->setToOne(QStringLiteral("repository"), nullptr);
    EXPECT_EQ(refs(), (QList<std::shared_ptr<ManagedObject>>{remote, branch})) << "sorted by the unsaved names";
    // The branch was moved to the second repository and is now without an owner, so the remote is
    // the one ref left that belongs to the first.
    EXPECT_EQ(fetchFirst(*test.main, QStringLiteral("Ref"),
                         Predicate::equal(QStringLiteral("repository"), QVariant::fromValue(firstID))),
              remote);
    EXPECT_EQ(remote->changedValues(), (QVariantMap{{QStringLiteral("name"), QStringLiteral("a")}}));
    // The current owner is none, while the last saved one is the second repository that the merge
    // brought in, not the first one the record was read with.
    EXPECT_EQ(branch->committedValue(QStringLiteral("repository")).value<ObjectID>(), secondID);
    test.main->rollback();
    // Rollback returns to the values as of the merge, so isHead stays false and the url stays u2.
    EXPECT_EQ(shown(branch), (QStringList{"b", "2", "false", "", "second"}));
    EXPECT_EQ(shown(remote), (QStringList{"r", "0", "", "u2", "first"}));
}

// Records the order in which blocks run. A nested performAndWait runs at once and adds 1, perform
// puts its block behind the current one, 2 follows, then the queued block adds 3, and the last
// call adds 4. Were the nested call to wait for its turn in the queue, it would wait for the block
// it is in.
TEST(ManagedObjectContext, privateQueuePerformAndWaitIsReentrantAndPerformRunsInOrder)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    QList<int> order;
    test.background->performAndWait([&] {
        EXPECT_TRUE(test.background->isOnQueue());
        test.background->performAndWait([&] { order.append(1); });
        test.background->perform([&] { order.append(3); });
        order.append(2);
    });
    // Also makes sure that the queued block has finished before the list is read, since that block
    // writes to a local variable by reference.
    test.background->performAndWait([&] { order.append(4); });
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 4}));
    // The answer depends on the calling thread: the test runs on the main queue, so it is on the
    // queue of the main context and not on that of the background one.
    EXPECT_FALSE(test.background->isOnQueue());
    EXPECT_TRUE(test.main->isOnQueue());
}

// A relationship read on a worker thread, in parts, holds what a read on the context's queue holds,
// also when the context saved changes to its members while the read ran.
TEST(ManagedObjectContext, aRelationshipReadInTheBackgroundHoldsChangesSavedMeanwhile)
{
    // The reader starts a read in parts and saves changes of its own before the answer can arrive.
    // The result must equal what a fresh context reads after those changes.
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("many"));
    // More members than one part of the read.
    for (int i = 0; i < 2500; ++i)
        insertBranch(*test.main, repository, QStringLiteral("b%1").arg(i, 4, 10, QLatin1Char('0')));
    ASSERT_TRUE(test.main->save(nullptr));
    const ObjectID id = repository->objectID();
    // Goes through the owner's ID, so the same function serves a context that has the relationship
    // loaded and one that has nothing loaded. The repository must exist in the store.
    const auto names = [&](ManagedObjectContext& context) {
        QStringList result;
        for (const auto& branch : context.existingObjectWithID(id, nullptr)->toMany(QStringLiteral("branches")))
            result.append(branch->stringValue(QStringLiteral("name")));
        return result;
    };

    // The first case is the plain read, the second changes the members meanwhile. The names b0007
    // and b2100 lie near the start and towards the end of the 2500, so changes fall on both early
    // and late members.
    const struct {
        const char* change;
        std::function<void(ManagedObjectContext&, const std::shared_ptr<ManagedObject>&)> make;
    } cases[] = {
        {"nothing", [](ManagedObjectContext&, const std::shared_ptr<ManagedObject>&) {}},
        {"a branch added, one renamed and one deleted",
         [](ManagedObjectContext& context, const std::shared_ptr<ManagedObject>& owner) {
             insertBranch(context, owner, QStringLiteral("added"));
             fetchFirst(context, QStringLiteral("Branch"), Predicate::equal(QStringLiteral("name"), "b0007"))
                 ->setValue(QStringLiteral("name"), QStringLiteral("renamed"));
             context.deleteObject(
                 fetchFirst(context, QStringLiteral("Branch"), Predicate::equal(QStringLiteral("name"), "b2100")));
             ASSERT_TRUE(context.save(nullptr));
         }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.change);
        // A new context for each case, so the relationship is not already loaded when the read is
        // started.
        const auto reader =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
        const auto owner = reader->existingObjectWithID(id, nullptr);
        // Stays empty until the callback has run, which keeps a read not yet answered apart from
        // one that answered with false.
        std::optional<bool> loaded;
        reader->prefetchInBackground(owner, {QStringLiteral("branches")}, [&](bool result) { loaded = result; });
        // Before the read's answer can reach this queue.
        testCase.make(*reader, owner);
        // The answer arrives through the main queue, which has not been pumped since the read was
        // started, so the changes above were saved before it.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return loaded.has_value(); }, 20000));
        EXPECT_TRUE(*loaded);
        const auto fresh =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
        const QStringList expected = names(*fresh);
        EXPECT_EQ(names(*reader), expected);
        // The second case adds one branch and deletes one, so both cases end with 2500. The check
        // guards against two lists that agree because both are short.
        EXPECT_GE(expected.size(), 2500);
    }
}

namespace {

// The record's values as a fresh read in the context gives them, the record let go afterwards.
QString readName(ManagedObjectContext& context, const ObjectID& id)
{
    // The pointer is local and is released on return, so this function does not keep the record
    // loaded between two calls.
    const auto record = context.existingObjectWithID(id, nullptr);
    return record ? record->stringValue(QStringLiteral("name")) : QStringLiteral("(gone)");
}

// A context over the test's store whose saves merge nowhere; its last save's report is kept.
struct LoneContext {
    // The callback holds a pointer to this object, so a LoneContext must stay where it was made: a
    // copy's observer would go on writing to the original.
    explicit LoneContext(TestStore& test)
        : context(ManagedObjectContext::create(ConcurrencyType::PrivateQueue,
                                               test.store->persistentStoreCoordinator()))
        , saved(NotificationCenter::defaultCenter().addObserver(
              QString::fromLatin1(ManagedObjectContextDidSaveNotification), context.get(),
              [this](const Notification& notification) {
                  // Overwritten by each save of this context, so a caller who needs a certain
                  // report must use it before the next save.
                  info = notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                             .value<ContextDidSaveInfo>();
              }))
    {
    }
    void rename(const ObjectID& id, const QString& name)
    {
        // The record has to exist in the store, since the result of the lookup is used directly.
        context->performAndWait([&] {
            context->existingObjectWithID(id, nullptr)->setValue(QStringLiteral("name"), name);
            ASSERT_TRUE(context->save(nullptr));
        });
    }
    ObjectID insert(const QString& name)
    {
        ObjectID id;
        context->performAndWait([&] {
            auto record = context->insertNewObject(QStringLiteral("Repository"));
            record->setValue(QStringLiteral("name"), name);
            // The ID is already final at the insert, so it can be taken before the save and handed
            // out afterwards.
            id = record->objectID();
            EXPECT_TRUE(context->save(nullptr));
        });
        return id;
    }

    // The order of these members matters. They are initialized from top to bottom, and the
    // observer needs both the context it watches and the info it writes to. They are destroyed
    // from bottom to top, so the token goes first.
    std::shared_ptr<ManagedObjectContext> context;
    ContextDidSaveInfo info;
    ObserverToken saved;
};

} // namespace

// Records another context saved are read in the main context as saved, with their members, their
// later changes and their deletion, whether the main context held them at the save or not.
TEST(ManagedObjectContext, recordsReadAfterAMergedSaveHoldWhatWasSaved)
{
    // Reads the same records after an insert, a rename and a deletion, all saved by the background
    // context and merged into the main one.
    TestStore test;
    ASSERT_TRUE(test.open());
    const QDateTime opened = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    ObjectID id;
    QList<ObjectID> branchIDs;
    test.background->performAndWait([&] {
        auto repository = test.background->insertNewObject(QStringLiteral("Repository"));
        repository->setValue(QStringLiteral("name"), QStringLiteral("saved"));
        repository->setValue(QStringLiteral("lastOpenedDate"), opened);
        for (const QString& name : {QStringLiteral("main"), QStringLiteral("next")})
            branchIDs.append(insertBranch(*test.background, repository, name)->objectID());
        id = repository->objectID();
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    {
        // The block limits the life of these objects. After it the test holds no main-context
        // record, so the rename that follows is merged with none held by the test, and the next
        // read must still give the new value.
        const auto repository = test.main->existingObjectWithID(id, nullptr);
        ASSERT_TRUE(repository);
        EXPECT_EQ(repository->stringValue(QStringLiteral("name")), QStringLiteral("saved"));
        EXPECT_EQ(repository->dateValue(QStringLiteral("lastOpenedDate")), opened);
        EXPECT_EQ(repository->dateValue(QStringLiteral("lastOpenedDate")).timeSpec(), Qt::UTC);
        // Stars and valid were not set by the test, so the values a record starts with must be
        // there as well as those that were set.
        EXPECT_EQ(repository->integerValue(QStringLiteral("stars")), 7);
        EXPECT_TRUE(repository->boolValue(QStringLiteral("valid")));
        EXPECT_EQ(repository->stringValue(QStringLiteral("fileURLString")), QStringLiteral("file:///saved"))
            << "as the hook wrote it in the save";
        EXPECT_FALSE(repository->toOne(QStringLiteral("settings")));
        const auto branches = repository->toMany(QStringLiteral("branches"));
        ASSERT_EQ(branches.size(), 2);
        // Members come in the order they were inserted, main and then next, so index 1 has to be
        // the second ID.
        EXPECT_EQ(branches[1]->objectID(), branchIDs[1]);
        EXPECT_EQ(branches[1]->stringValue(QStringLiteral("name")), QStringLiteral("next"));
        EXPECT_EQ(branches[1]->toOne(QStringLiteral("repository")).get(), repository.get());
    }

    test.background->performAndWait([&] {
        test.background->existingObjectWithID(id, nullptr)
            ->setValue(QStringLiteral("name"), QStringLiteral("renamed"));
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    EXPECT_EQ(readName(*test.main, id), QStringLiteral("renamed"));
    test.background->performAndWait([&] {
        EXPECT_EQ(readName(*test.background, id), QStringLiteral("renamed")) << "after its own save";
    });

    test.background->performAndWait([&] {
        test.background->deleteObject(test.background->existingObjectWithID(branchIDs[0], nullptr));
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 3; }));
    // The deleted branch must not be found, even though its values came here with the first merge.
    EXPECT_EQ(readName(*test.main, branchIDs[0]), QStringLiteral("(gone)"));
    const auto repository = test.main->existingObjectWithID(id, nullptr);
    // The repository is read again, and its relationship must have lost the deleted member and
    // kept the other.
    ASSERT_EQ(repository->toMany(QStringLiteral("branches")).size(), 1);
}

// Saves the main context never merged, or merged out of their order, leave no older value to read.
TEST(ManagedObjectContext, aReadAfterSavesNotMergedInOrderHoldsTheStoredValues)
{
    // The first save is merged and brings the name merged to the main context. The steps after it
    // change that name in the store without a merge.
    TestStore test;
    ASSERT_TRUE(test.open());
    ObjectID id;
    test.background->performAndWait([&] {
        auto repository = test.background->insertNewObject(QStringLiteral("Repository"));
        repository->setValue(QStringLiteral("name"), QStringLiteral("merged"));
        id = repository->objectID();
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));

    LoneContext lone(test);
    // Writes to the store without a merge into the main context, so the value that context took
    // from the first save is out of date from here on.
    lone.rename(id, QStringLiteral("lone"));
    EXPECT_EQ(readName(*test.main, id), QStringLiteral("lone")) << "a save not merged yet";
    test.background->performAndWait([&] {
        // An unrelated record. Its save is merged and comes after the one that was not, so having
        // merged the newest save must not be taken to mean that all earlier ones were merged too.
        test.background->insertNewObject(QStringLiteral("Repository"));
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    EXPECT_EQ(readName(*test.main, id), QStringLiteral("lone")) << "a later save merged, an earlier one not";

    // Two saves merged the other way round: the insert's values are older than the rename after it.
    LoneContext first(test);
    LoneContext second(test);
    const ObjectID inserted = first.insert(QStringLiteral("first"));
    second.rename(inserted, QStringLiteral("second"));
    // The reports are applied by hand and in reverse: the rename first, then the insert it
    // followed. The insert's report says first, which is older than what the store holds, and the
    // read below must not return it.
    test.main->mergeChanges(second.info);
    test.main->mergeChanges(first.info);
    EXPECT_EQ(readName(*test.main, inserted), QStringLiteral("second"));
    // The merges of the other record must not bring back an old value for this one either.
    EXPECT_EQ(readName(*test.main, id), QStringLiteral("lone"));
}

// A relationship whose members were saved partly by a save merged here and partly by one that was
// not reads every member in its order, whichever part is larger.
TEST(ManagedObjectContext, membersSavedInMergedAndOtherSavesReadInTheirOrder)
{
    // How many branches are saved by the context that merges nowhere, and how many by the
    // background context, whose save does reach the main one.
    struct Case {
        int notMerged;
        int merged;
    };
    // Covers equal parts, a much larger part on either side, and no unmerged branch at all. In the
    // last case the repository itself still comes from the save that was not merged.
    for (const Case& shape : {Case{1, 1}, Case{20, 1}, Case{1, 20}, Case{0, 3}}) {
        SCOPED_TRACE(testing::Message() << shape.notMerged << " not merged, " << shape.merged << " merged");
        // A new store for each shape, so the merge count starts again and no members are left from
        // the shape before.
        TestStore test;
        ASSERT_TRUE(test.open());
        LoneContext lone(test);
        ObjectID repositoryID;
        QStringList expected;
        lone.context->performAndWait([&] {
            auto repository = lone.context->insertNewObject(QStringLiteral("Repository"));
            repositoryID = repository->objectID();
            // The expected names grow in insert order, the unmerged ones ahead of the merged ones.
            // The shape 1 and 1 gives lone-0, merged-0.
            for (int i = 0; i < shape.notMerged; ++i)
                expected.append(insertBranch(*lone.context, repository, QStringLiteral("lone-%1").arg(i))
                                    ->stringValue(QStringLiteral("name")));
            ASSERT_TRUE(lone.context->save(nullptr));
        });
        test.background->performAndWait([&] {
            // The save of the lone context was not merged here either, so the background context
            // has to read the repository from the store.
            auto repository = test.background->existingObjectWithID(repositoryID, nullptr);
            for (int i = 0; i < shape.merged; ++i)
                expected.append(insertBranch(*test.background, repository, QStringLiteral("merged-%1").arg(i))
                                    ->stringValue(QStringLiteral("name")));
            ASSERT_TRUE(test.background->save(nullptr));
        });
        // One merge, not two: two contexts have saved, but the lone one does not count.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
        const auto repository = test.main->existingObjectWithID(repositoryID, nullptr);
        ASSERT_TRUE(repository);
        QStringList names;
        // The main context knows the merged branches from the merge and has to get the others from
        // the store. Putting one group behind the other without regard to their order would fail
        // the comparison below.
        for (const auto& branch : repository->toMany(QStringLiteral("branches")))
            names.append(branch->stringValue(QStringLiteral("name")));
        EXPECT_EQ(names, expected);
    }
}
