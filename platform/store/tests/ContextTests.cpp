#include "StoreTestModel.h"

#include "MainQueuePump.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<ManagedObject> fetchFirst(ManagedObjectContext& context, const QString& entity,
                                          const Predicate& predicate)
{
    FetchRequest request(entity, predicate);
    request.fetchLimit = 1;
    ErrorPtr error;
    const auto objects = context.execute(request, &error);
    EXPECT_TRUE(objects) << (error ? error->debugDescription().toStdString() : std::string());
    return objects && !objects->isEmpty() ? objects->first() : nullptr;
}

} // namespace

TEST(ManagedObjectContext, insertAppliesDefaultsThenAwakeFromInsertAndSavesInOneGo)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    EXPECT_TRUE(repository->isInserted());
    EXPECT_TRUE(repository->boolValue(QStringLiteral("valid")));
    EXPECT_EQ(repository->integerValue(QStringLiteral("stars")), 7);
    EXPECT_FALSE(repository->uuid().isEmpty());
    EXPECT_FALSE(repository->objectID().isNull());
    EXPECT_TRUE(repository->changedKeys.isEmpty()) << "setPrimitiveValue must not notify";

    repository->setName(QStringLiteral("velto"));
    EXPECT_EQ(repository->changedKeys, QStringList{QStringLiteral("name")});
    const ObjectID idBeforeSave = repository->objectID();

    std::optional<ContextDidSaveInfo> posted;
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), test.main.get(),
        [&](const Notification& n) {
            posted = n.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
        });
    ErrorPtr error;
    ASSERT_TRUE(test.main->save(&error));
    EXPECT_EQ(repository->willSaveCount, 1);
    EXPECT_FALSE(repository->hasChanges());
    EXPECT_EQ(repository->objectID(), idBeforeSave) << "IDs are permanent from insert";
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->inserted, QList<ObjectID>{idBeforeSave});
    EXPECT_EQ(posted->changedValues.value(idBeforeSave).value(QStringLiteral("fileURLString")).toString(),
              QStringLiteral("file:///velto"));

    posted.reset();
    ASSERT_TRUE(test.main->save(&error));
    EXPECT_FALSE(posted) << "a save without changes posts nothing";

    // A fresh context reads what was written, including the value set in willSave.
    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    auto loaded = std::static_pointer_cast<TestRepository>(other->existingObjectWithID(idBeforeSave, &error));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), QStringLiteral("velto"));
    EXPECT_EQ(loaded->stringValue(QStringLiteral("fileURLString")), QStringLiteral("file:///velto"));
    EXPECT_EQ(loaded->uuid(), repository->uuid());
}

TEST(ManagedObjectContext, changeTrackingReportsOnlyRealChanges)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("a"));
    EXPECT_FALSE(repository->committedValue(QStringLiteral("name")).isValid()) << "never saved";
    ASSERT_TRUE(test.main->save(nullptr));

    repository->setName(QStringLiteral("a"));
    EXPECT_FALSE(repository->isUpdated()) << "setting the same value is no change";
    repository->setName(QStringLiteral("b"));
    EXPECT_EQ(repository->committedValue(QStringLiteral("name")), QStringLiteral("a"));
    repository->setPrimitiveValue(QStringLiteral("valid"), false);
    EXPECT_TRUE(repository->isUpdated());
    const QVariantMap expected{{QStringLiteral("name"), QStringLiteral("b")},
                               {QStringLiteral("valid"), false}};
    EXPECT_EQ(repository->changedValues(), expected);
    EXPECT_EQ(test.main->updatedObjects().size(), 1);
    repository->setName(QStringLiteral("a"));
    repository->setValue(QStringLiteral("valid"), true);
    EXPECT_FALSE(repository->isUpdated()) << "back to the saved values";
}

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
    EXPECT_EQ(fetched.get(), repository.get());
    EXPECT_EQ(test.main->existingObjectWithID(id, nullptr).get(), repository.get());
    EXPECT_EQ(test.main->registeredObject(id).get(), repository.get());

    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    auto first = other->existingObjectWithID(id, nullptr);
    auto second = fetchFirst(*other, QStringLiteral("Repository"), Predicate::all());
    EXPECT_NE(first.get(), repository.get()) << "each context has its own objects";
    EXPECT_EQ(first.get(), second.get());
}

TEST(ManagedObjectContext, existingObjectWithIDFailsForDeletedAndUnknownRecords)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    ASSERT_TRUE(test.main->save(nullptr));
    const ObjectID id = repository->objectID();
    EXPECT_EQ(ObjectID::fromURIRepresentation(id.uriRepresentation()), id);

    test.main->deleteObject(repository);
    ErrorPtr error;
    EXPECT_FALSE(test.main->existingObjectWithID(id, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::ObjectNotFound)));
    ASSERT_TRUE(test.main->save(nullptr));

    auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    const QList<ObjectID> missing{id, ObjectID(id.storeIdentifier(), id.entityName(), 999),
                                  ObjectID(QStringLiteral("other-store"), id.entityName(), id.primaryKey()),
                                  ObjectID()};
    for (const ObjectID& candidate : missing) {
        error.reset();
        EXPECT_FALSE(other->existingObjectWithID(candidate, &error))
            << candidate.uriRepresentation().toString().toStdString();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(StoreErrorCode::ObjectNotFound));
    }
}

TEST(ManagedObjectContext, backgroundSaveReachesMainContextAfterTheMainQueueMerged)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insert<TestRepository>();
    repository->setName(QStringLiteral("before"));
    ASSERT_TRUE(test.main->save(nullptr));
    const ObjectID id = repository->objectID();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));

    repository->setValue(QStringLiteral("lastOpenedDate"), QDateTime::currentDateTimeUtc());
    ObjectID branchID;
    test.background->performAndWait([&] {
        auto record = test.background->existingObjectWithID(id, nullptr);
        ASSERT_TRUE(record) << "the main context's insert was merged into the background context";
        record->setValue(QStringLiteral("name"), QStringLiteral("after"));
        auto branch = test.background->insertNewObject(QStringLiteral("Branch"));
        branch->setValue(QStringLiteral("name"), QStringLiteral("main"));
        branch->setToOne(QStringLiteral("repository"), record);
        branchID = branch->objectID();
        ASSERT_TRUE(test.background->save(nullptr));
    });
    EXPECT_EQ(repository->name(), QStringLiteral("before")) << "the merge waits for the main queue";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    EXPECT_EQ(repository->name(), QStringLiteral("after"));
    EXPECT_TRUE(repository->isUpdated()) << "the unsaved date stays";
    EXPECT_FALSE(repository->changedValues().contains(QStringLiteral("name")));
    const auto branches = repository->toMany(QStringLiteral("branches"));
    ASSERT_EQ(branches.size(), 1);
    EXPECT_EQ(branches.first()->objectID(), branchID);
    EXPECT_EQ(branches.first()->toOne(QStringLiteral("repository")).get(), repository.get());
}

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
        backgroundRecord = record;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    auto record = test.main->existingObjectWithID(id, nullptr);
    ASSERT_TRUE(record);
    record->setValue(QStringLiteral("name"), QStringLiteral("two"));
    auto deleted = test.main->insertNewObject(QStringLiteral("Repository"));
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    test.background->performAndWait([&] {
        EXPECT_EQ(backgroundRecord->stringValue(QStringLiteral("name")), QStringLiteral("two"));
        EXPECT_TRUE(test.background->existingObjectWithID(deleted->objectID(), nullptr))
            << "inserted records are fetchable";
    });

    test.main->deleteObject(record);
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 3; }));
    test.background->performAndWait([&] {
        EXPECT_TRUE(backgroundRecord->isDeleted());
        EXPECT_FALSE(test.background->registeredObject(id));
        EXPECT_FALSE(test.background->existingObjectWithID(id, nullptr));
    });
}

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
    drainMainQueue();
    EXPECT_EQ(test.merges(), 1);
    EXPECT_EQ(repository->name(), QStringLiteral("kept"));
}

TEST(ManagedObjectContext, mergeKeepsObjectTrumpValuesWhenAsked)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    test.main->setMergePolicy(MergePolicy::ObjectTrump);
    auto repository = test.main->insert<TestRepository>();
    ASSERT_TRUE(test.main->save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));
    repository->setName(QStringLiteral("mine"));
    test.background->performAndWait([&] {
        test.background->existingObjectWithID(repository->objectID(), nullptr)
            ->setValue(QStringLiteral("name"), QStringLiteral("theirs"));
        ASSERT_TRUE(test.background->save(nullptr));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 2; }));
    EXPECT_EQ(repository->name(), QStringLiteral("mine"));
    EXPECT_EQ(repository->changedValues().value(QStringLiteral("name")), QStringLiteral("mine"));
}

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
    EXPECT_EQ(kept->toMany(QStringLiteral("branches")).size(), 1);
    test.main->rollback();

    EXPECT_FALSE(test.main->hasChanges());
    EXPECT_EQ(kept->name(), QStringLiteral("kept"));
    EXPECT_TRUE(kept->toMany(QStringLiteral("branches")).isEmpty());
    EXPECT_FALSE(test.main->registeredObject(inserted->objectID()));
    EXPECT_EQ(test.main->count(FetchRequest(QStringLiteral("Repository")), nullptr), 1);

    test.main->deleteObject(kept);
    test.main->rollback();
    EXPECT_FALSE(kept->isDeleted());
    EXPECT_EQ(test.main->count(FetchRequest(QStringLiteral("Repository")), nullptr), 1);
}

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
    test.background->performAndWait([&] { order.append(4); });
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 4}));
    EXPECT_FALSE(test.background->isOnQueue());
    EXPECT_TRUE(test.main->isOnQueue());
}
