/*
 * Exercises fetching, relationships and delete rules of the object store through real contexts and
 * a real coordinator. The tests follow a common path: records are made in a store's main context,
 * saved, and then read again through a fresh context on the same coordinator, which holds no
 * records yet and so has to answer from the store. Comparing that answer with the one of the
 * context that made the change shows whether unsaved state and stored state agree. Object IDs are
 * what carries a record from one context to another; the record pointers belong to the context
 * that gave them out. Helpers build a small set of sample records and turn results into string
 * lists, so a failed comparison can be read directly.
 */
#include "PersistentStoreCoordinator.h"
#include "StoreRow.h"
#include "StoreTestModel.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the results, so sorted fetches can be compared as they are. A fetch that
// failed gives an empty list just like one that found nothing, so a test that needs to tell them
// apart must look at the optional itself.
QStringList names(const std::optional<QList<std::shared_ptr<ManagedObject>>>& objects)
{
    QStringList result;
    for (const auto& object : objects.value_or(QList<std::shared_ptr<ManagedObject>>()))
        result.append(object->stringValue(QStringLiteral("name")));
    return result;
}

// Holds the repositories alone. The branches and the remote made along with them are reached
// through the relationships.
struct Sample {
    std::shared_ptr<ManagedObject> alpha;
    std::shared_ptr<ManagedObject> beta;
    std::shared_ptr<ManagedObject> gamma;
};

// Three repositories; "alpha" has two branches, "beta" a remote.
Sample insertSample(ManagedObjectContext& context)
{
    Sample sample;
    // Counts up over the loop, so alpha gets 1, beta 2 and gamma 3. The predicates on "stars"
    // depend on these numbers.
    int stars = 1;
    // Iterates over pointers to the members, so that each new record lands in the struct itself
    // and not in a copy.
    for (auto* slot : {&sample.alpha, &sample.beta, &sample.gamma}) {
        *slot = context.insertNewObject(QStringLiteral("Repository"));
        (*slot)->setValue(QStringLiteral("stars"), stars++);
    }
    sample.alpha->setValue(QStringLiteral("name"), QStringLiteral("alpha"));
    sample.alpha->setValue(QStringLiteral("uuid"), QStringLiteral("u-alpha"));
    sample.beta->setValue(QStringLiteral("name"), QStringLiteral("beta"));
    sample.beta->setValue(QStringLiteral("uuid"), QStringLiteral("u-beta"));
    // The other two keep whatever the model gives a new record; the case for "valid" equal to true
    // expects them to match.
    sample.beta->setValue(QStringLiteral("valid"), false);
    // The capital letter is deliberate data: a search for "gam" must not find this name, which
    // pins that "contains" minds the case.
    sample.gamma->setValue(QStringLiteral("name"), QStringLiteral("Gamma"));
    // An explicit null, for the cases that compare a missing value with a present one.
    sample.gamma->setValue(QStringLiteral("uuid"), QVariant());
    // The one record with a date, given in UTC so that comparisons don't shift with the time zone
    // of the machine.
    sample.gamma->setValue(QStringLiteral("lastOpenedDate"),
                           QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
    for (const QString& name : {QStringLiteral("main"), QStringLiteral("feature/x")}) {
        auto branch = context.insertNewObject(QStringLiteral("Branch"));
        branch->setValue(QStringLiteral("name"), name);
        // The branches are linked from the to-many side and the remote below from the to-one side,
        // so both ways of making a link feed the tests that use the sample.
        sample.alpha->addToMany(QStringLiteral("branches"), branch);
    }
    auto remote = context.insertNewObject(QStringLiteral("Remote"));
    remote->setValue(QStringLiteral("name"), QStringLiteral("origin"));
    remote->setToOne(QStringLiteral("repository"), sample.beta);
    return sample;
}

} // namespace

// Each predicate gives the same answer from the store's SQL and from the context's unsaved state.
TEST(FetchRequest, predicatesAgreeBetweenStoreAndUnsavedChanges)
{
    // Two stores with the same records: the first gets them saved, the second keeps them as
    // unsaved inserts. A predicate then has to be answered once from stored rows and once from
    // memory.
    TestStore test;
    TestStore empty;
    ASSERT_TRUE(test.open());
    ASSERT_TRUE(empty.open());
    const Sample saved = insertSample(*test.main);
    ASSERT_TRUE(test.main->save(nullptr));
    const auto& unsaved = empty.main;
    // The returned sample is dropped at once, so the test itself holds none of these records; the
    // context has to keep its unsaved inserts for the cases below to find them.
    insertSample(*unsaved);
    auto fresh =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());

    const QString repository = QStringLiteral("Repository");
    const QString ref = QStringLiteral("Ref");
    const QString branch = QStringLiteral("Branch");
    // One predicate with the names it must find; the order of the expected names doesn't matter,
    // as both lists are sorted before they are compared.
    struct Case {
        QString entity;
        Predicate predicate;
        QStringList expected;
    };
    // Null counts as a plain value that differs from every string: Gamma, with its null uuid,
    // matches "not equal to u-alpha", where a bare SQL comparison would give neither true nor
    // false. Null is also not less than "u-b", so the negated predicate includes Gamma. For the
    // others, "u-alpha" sorts before "u-b" and "u-beta" after it, being longer with the same
    // start. A fetch of "Ref" gives branches and remotes together, and a dotted key such as
    // "repository.name" compares an attribute of the related record.
    const QList<Case> cases{
        {repository, Predicate::all(), {"alpha", "beta", "Gamma"}},
        {repository, Predicate::equal("name", "beta"), {"beta"}},
        {repository, Predicate::notEqual("uuid", "u-alpha"), {"beta", "Gamma"}},
        {repository, Predicate::equal("uuid", QVariant()), {"Gamma"}},
        {repository, Predicate::isNull("lastOpenedDate"), {"alpha", "beta"}},
        {repository, Predicate::notEqual("lastOpenedDate", QVariant()), {"Gamma"}},
        {repository,
         Predicate::greater("lastOpenedDate", QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)),
         {"Gamma"}},
        {repository, Predicate::greater("stars", 1) && Predicate::lessOrEqual("stars", 3), {"beta", "Gamma"}},
        {repository, Predicate::less("uuid", "u-b"), {"alpha"}},
        {repository, !Predicate::less("uuid", "u-b"), {"beta", "Gamma"}},
        {repository, Predicate::in("name", {"alpha", "Gamma", "nope"}), {"alpha", "Gamma"}},
        {repository, Predicate::contains("name", "ta"), {"beta"}},
        {repository, Predicate::contains("name", "gam"), {}},
        {repository, Predicate::equal("valid", true), {"alpha", "Gamma"}},
        {repository, Predicate::equal("stars", 1) || Predicate::equal("valid", false), {"alpha", "beta"}},
        {repository, Predicate::isNull("settings"), {"alpha", "beta", "Gamma"}},
        {ref, Predicate::all(), {"main", "feature/x", "origin"}},
        {ref, Predicate::equal("repository.name", "beta"), {"origin"}},
        {branch, Predicate::equal("repository.uuid", "u-alpha"), {"main", "feature/x"}},
        {branch, Predicate::contains("name", "/"), {"feature/x"}},
        {QStringLiteral("Remote"), Predicate::all(), {"origin"}},
    };
    for (auto* context : {fresh.get(), unsaved.get()}) {
        for (const Case& c : cases) {
            ErrorPtr error;
            const auto objects = context->execute(FetchRequest(c.entity, c.predicate), &error);
            // The error is read only when the assertion fails, since the streamed message is not
            // evaluated otherwise. A failure here also ends the whole test, so the remaining cases
            // don't run.
            ASSERT_TRUE(objects) << error->debugDescription().toStdString();
            QStringList found = names(objects);
            QStringList expected = c.expected;
            // The requests name no sort order, so the test doesn't pin one and compares sorted
            // lists.
            found.sort();
            expected.sort();
            EXPECT_EQ(found, expected)
                << (context == fresh.get() ? "store: " : "unsaved: ") << found.join(',').toStdString()
                << " instead of " << expected.join(',').toStdString();
            // Counting may take another way than fetching, so it is held to the same answer for
            // each case.
            EXPECT_EQ(context->count(FetchRequest(c.entity, c.predicate), nullptr), expected.size());
        }
    }

    // Relationship keys compare with IDs, from either side.
    const auto alphaBranches = fresh->execute(
        FetchRequest(branch, Predicate::relatedTo(QStringLiteral("repository"), saved.alpha->objectID())),
        nullptr);
    // The ID comes from a record of another context; it identifies the same stored record here
    // because both contexts share one coordinator.
    EXPECT_EQ(alphaBranches->size(), 2);
    const ObjectID branchID = saved.alpha->toMany(QStringLiteral("branches")).first()->objectID();
    // The same link asked from the other end: the key is now the to-many side, and the predicate
    // matches a repository that has the branch among its members.
    EXPECT_EQ(
        names(fresh->execute(
            FetchRequest(repository, Predicate::relatedTo(QStringLiteral("branches"), branchID)), nullptr)),
        QStringList{QStringLiteral("alpha")});
    FetchRequest onlyRefs(ref);
    // The store holds two branches and a remote but no record that is a plain "Ref". With
    // sub-entities the same request finds three, as the cases above show; without them it must
    // find none.
    onlyRefs.includesSubentities = false;
    EXPECT_EQ(fresh->count(onlyRefs, nullptr), 0);
}

// The store still holds alpha, beta and Gamma while the context says beta, delta and zeta. Each
// result here must follow the context, so rows read from the store have to be merged with the
// pending changes before order and limits are applied.
TEST(FetchRequest, unsavedInsertsDeletesAndChangesShapeSortedLimitedResults)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    const Sample sample = insertSample(*test.main);
    ASSERT_TRUE(test.main->save(nullptr));

    // One change of each kind: a rename that moves a record to the other end of the order, a
    // delete and an insert.
    sample.alpha->setValue(QStringLiteral("name"), QStringLiteral("zeta"));
    test.main->deleteObject(sample.gamma);
    auto added = test.main->insertNewObject(QStringLiteral("Repository"));
    added->setValue(QStringLiteral("name"), QStringLiteral("delta"));

    const QList<SortDescriptor> byName{{QStringLiteral("name"), true}};
    EXPECT_EQ(names(test.main->execute(FetchRequest(QStringLiteral("Repository"), Predicate::all(), byName),
                                       nullptr)),
              (QStringList{"beta", "delta", "zeta"}));
    // In descending order the merged set is zeta, delta, beta. Skipping one and taking two leaves
    // delta and beta. Applying offset and limit to the saved rows alone would choose among alpha,
    // beta and Gamma and lose the insert.
    FetchRequest limited(QStringLiteral("Repository"), Predicate::all(), {{QStringLiteral("name"), false}});
    limited.fetchLimit = 2;
    limited.fetchOffset = 1;
    EXPECT_EQ(names(test.main->execute(limited, nullptr)), (QStringList{"delta", "beta"}));
    // A count obeys offset and limit as well: three records match, one is skipped, and the
    // remaining two fit the limit.
    EXPECT_EQ(test.main->count(limited, nullptr), 2);
    // The saved row still says "alpha", so a query to the store alone would match it. The unsaved
    // name "zeta" must win.
    EXPECT_TRUE(
        names(test.main->execute(
                  FetchRequest(QStringLiteral("Repository"), Predicate::equal("name", "alpha")), nullptr))
            .isEmpty())
        << "the stored name no longer counts";

    ASSERT_TRUE(test.main->save(nullptr));
    // The same request again, now with nothing pending: saving must not change the answer.
    EXPECT_EQ(names(test.main->execute(limited, nullptr)), (QStringList{"delta", "beta"}));
}

// Either side of the link may be set, and the other has to follow without a save. The second half
// checks the same in a context that read the link from the store.
TEST(Relationships, toManyWithToOneInverseStaysInStepOnBothSides)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto first = test.main->insertNewObject(QStringLiteral("Repository"));
    auto second = test.main->insertNewObject(QStringLiteral("Repository"));
    auto branch = test.main->insertNewObject(QStringLiteral("Branch"));
    first->addToMany(QStringLiteral("branches"), branch);
    EXPECT_EQ(branch->toOne(QStringLiteral("repository")).get(), first.get());
    // Setting the to-one side has to do two things on the far side: take the branch out of the old
    // owner's list and put it into the new one's.
    branch->setToOne(QStringLiteral("repository"), second);
    EXPECT_TRUE(first->toMany(QStringLiteral("branches")).isEmpty());
    EXPECT_EQ(second->toMany(QStringLiteral("branches")).size(), 1);
    // The pending change of a relationship is reported as the ID of the target, not as a record
    // pointer.
    EXPECT_EQ(branch->changedValues().value(QStringLiteral("repository")).value<ObjectID>(),
              second->objectID());
    ASSERT_TRUE(test.main->save(nullptr));

    auto fresh =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    auto loaded = fresh->existingObjectWithID(second->objectID(), nullptr);
    // Reads the members from the store before the link is changed, so the check after the change
    // can't pass merely because the list was empty all along.
    ASSERT_EQ(loaded->toMany(QStringLiteral("branches")).size(), 1);
    // A change to the to-one side while the other side is not loaded still shows on the to-many side.
    auto loadedBranch = fresh->existingObjectWithID(branch->objectID(), nullptr);
    auto loadedFirst = fresh->existingObjectWithID(first->objectID(), nullptr);
    // Gives up the reference the test holds to the old owner in this context, so that the move
    // below is made while the test isn't keeping that record alive.
    loaded.reset();
    loadedBranch->setToOne(QStringLiteral("repository"), loadedFirst);
    EXPECT_EQ(loadedFirst->toMany(QStringLiteral("branches")).size(), 1);
    // Nothing has been saved here, so the stored row still names the second repository as the
    // owner. The list comes out empty only if the pending change is applied over what the store
    // says.
    EXPECT_TRUE(fresh->existingObjectWithID(second->objectID(), nullptr)
                    ->toMany(QStringLiteral("branches"))
                    .isEmpty());
}

// Covers the two kinds of link where both sides have the same shape: one-to-one, where a new
// partner drives out the old one, and many-to-many, where each side holds a list.
TEST(Relationships, oneToOneAndManyToManyKeepTheirInverses)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insertNewObject(QStringLiteral("Repository"));
    auto other = test.main->insertNewObject(QStringLiteral("Repository"));
    auto settings = test.main->insertNewObject(QStringLiteral("Settings"));
    settings->setToOne(QStringLiteral("repository"), repository);
    EXPECT_EQ(repository->toOne(QStringLiteral("settings")).get(), settings.get());
    // The settings already belong to the first repository. Taking them over from the other end
    // must clear the old owner's side too, or two repositories would claim the same record.
    other->setToOne(QStringLiteral("settings"), settings);
    EXPECT_FALSE(repository->toOne(QStringLiteral("settings")));
    EXPECT_EQ(settings->toOne(QStringLiteral("repository")).get(), other.get());

    auto label = test.main->insertNewObject(QStringLiteral("Label"));
    repository->addToMany(QStringLiteral("labels"), label);
    other->addToMany(QStringLiteral("labels"), label);
    EXPECT_EQ(label->toMany(QStringLiteral("repositories")).size(), 2);
    ASSERT_TRUE(test.main->save(nullptr));

    auto fresh =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    auto loadedLabel = fresh->existingObjectWithID(label->objectID(), nullptr);
    EXPECT_EQ(loadedLabel->toMany(QStringLiteral("repositories")).size(), 2);
    auto loadedOther = fresh->existingObjectWithID(other->objectID(), nullptr);
    EXPECT_EQ(loadedOther->toOne(QStringLiteral("settings"))->objectID(), settings->objectID());
    // Removes the link from the label's side, though it was added from the repository's side.
    loadedLabel->removeFromMany(QStringLiteral("repositories"), loadedOther);
    EXPECT_TRUE(loadedOther->toMany(QStringLiteral("labels")).isEmpty());
    ASSERT_TRUE(fresh->save(nullptr));
    // The first repository's link to the label was not touched, so it must still be there after
    // the other context saved its removal.
    EXPECT_EQ(test.main->existingObjectWithID(repository->objectID(), nullptr)
                  ->toMany(QStringLiteral("labels"))
                  .size(),
              1);
    // A third context has none of the earlier records, so this checks what was written and not
    // what a context remembers.
    auto third =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    EXPECT_EQ(third->existingObjectWithID(label->objectID(), nullptr)
                  ->toMany(QStringLiteral("repositories"))
                  .size(),
              1);
}

// Members of a many-to-many come back in the order they were added, on both sides, in the context
// that made the change and in one that reads the store; removing and adding again moves to the end.
TEST(Relationships, manyToManyKeepsTheOrderOfAdding)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto branch = test.main->insertNewObject(QStringLiteral("Branch"));
    auto other = test.main->insertNewObject(QStringLiteral("Branch"));
    // Remotes stand on one side and branches on the other. The list keeps the order of insertion,
    // r0 to r3, for the reversed adding below.
    QList<std::shared_ptr<ManagedObject>> refs;
    for (const char* name : {"r0", "r1", "r2", "r3"}) {
        refs.append(test.main->insertNewObject(QStringLiteral("Remote")));
        refs.last()->setValue(QStringLiteral("name"), QString::fromLatin1(name));
    }
    // Object IDs grow with insertion, so adding in reverse shows that the order is not by key.
    for (qsizetype i = refs.size() - 1; i >= 0; --i)
        branch->addToMany(QStringLiteral("trackedRefs"), refs[i]);
    // The first branch already reached this list as the inverse of its own adding, so the second
    // one comes after it.
    refs[0]->addToMany(QStringLiteral("trackingRefs"), other);
    ASSERT_TRUE(test.main->save(nullptr));

    const auto namesOf = [](const QList<std::shared_ptr<ManagedObject>>& objects) {
        QStringList result;
        for (const auto& object : objects)
            result.append(object->stringValue(QStringLiteral("name")));
        return result;
    };
    // Makes a new context for each call, so the order comes from the store and not from a list
    // some context already holds.
    const auto reread = [&](const std::shared_ptr<ManagedObject>& object, const char* key) {
        auto fresh = ManagedObjectContext::create(ConcurrencyType::MainQueue,
                                                  test.store->persistentStoreCoordinator());
        return fresh->existingObjectWithID(object->objectID(), nullptr)->toMany(QString::fromLatin1(key));
    };
    const QStringList reversed{"r3", "r2", "r1", "r0"};
    EXPECT_EQ(namesOf(branch->toMany(QStringLiteral("trackedRefs"))), reversed);
    EXPECT_EQ(namesOf(reread(branch, "trackedRefs")), reversed);
    const QList<ObjectID> trackers{branch->objectID(), other->objectID()};
    QList<ObjectID> loaded;
    for (const auto& tracker : reread(refs[0], "trackingRefs"))
        loaded.append(tracker->objectID());
    EXPECT_EQ(loaded, trackers) << "the inverse side keeps its own order of adding";

    auto fresh =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    auto loadedBranch = fresh->existingObjectWithID(branch->objectID(), nullptr);
    auto r2 = fresh->existingObjectWithID(refs[2]->objectID(), nullptr);
    auto r1 = fresh->existingObjectWithID(refs[1]->objectID(), nullptr);
    // Traced from r3, r2, r1, r0: removing r2 leaves r3, r1, r0; adding it again gives r3, r1, r0,
    // r2; removing r1 leaves r3, r0, r2. The order must hold both before the save and when read
    // back, including where a member was taken out of the middle.
    loadedBranch->removeFromMany(QStringLiteral("trackedRefs"), r2);
    loadedBranch->addToMany(QStringLiteral("trackedRefs"), r2);
    loadedBranch->removeFromMany(QStringLiteral("trackedRefs"), r1);
    const QStringList moved{"r3", "r0", "r2"};
    EXPECT_EQ(namesOf(loadedBranch->toMany(QStringLiteral("trackedRefs"))), moved);
    ASSERT_TRUE(fresh->save(nullptr));
    EXPECT_EQ(namesOf(reread(branch, "trackedRefs")), moved);
}

// The steps build on each other in one store: what an earlier part deletes is gone for the later
// counts. The first two rules act as soon as a record is deleted, while the denial shows up at the
// save.
TEST(Relationships, deleteRulesCascadeNullifyAndDeny)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    const Sample sample = insertSample(*test.main);
    auto settings = test.main->insertNewObject(QStringLiteral("Settings"));
    sample.alpha->setToOne(QStringLiteral("settings"), settings);
    auto label = test.main->insertNewObject(QStringLiteral("Label"));
    sample.alpha->addToMany(QStringLiteral("labels"), label);
    ASSERT_TRUE(test.main->save(nullptr));

    // Cascade: branches and settings go with their repository; Nullify: the label stays, without it.
    test.main->deleteObject(sample.alpha);
    // Checked before the save: the cascade reaches the settings at once and doesn't wait for the
    // store.
    EXPECT_TRUE(settings->isDeleted());
    EXPECT_TRUE(label->toMany(QStringLiteral("repositories")).isEmpty());
    ASSERT_TRUE(test.main->save(nullptr));
    auto fresh =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    // Alpha owned the two branches of the sample and no other repository had one, so the cascade
    // must leave none.
    EXPECT_EQ(fresh->count(FetchRequest(QStringLiteral("Branch")), nullptr), 0);
    EXPECT_EQ(fresh->count(FetchRequest(QStringLiteral("Settings")), nullptr), 0);
    EXPECT_TRUE(fresh->existingObjectWithID(label->objectID(), nullptr)
                    ->toMany(QStringLiteral("repositories"))
                    .isEmpty());

    // Nullify from the to-one side: a deleted branch leaves its repository's list.
    auto branch = test.main->insertNewObject(QStringLiteral("Branch"));
    branch->setToOne(QStringLiteral("repository"), sample.gamma);
    ASSERT_TRUE(test.main->save(nullptr));
    test.main->deleteObject(branch);
    EXPECT_TRUE(sample.gamma->toMany(QStringLiteral("branches")).isEmpty());
    ASSERT_TRUE(test.main->save(nullptr));

    // Deny: a repository with remotes cannot go; nothing is written and the changes stay.
    sample.gamma->setValue(QStringLiteral("name"), QStringLiteral("renamed"));
    // Beta still has the remote "origin" from the sample. The delete itself is accepted; it is the
    // save that refuses it.
    test.main->deleteObject(sample.beta);
    ErrorPtr error;
    EXPECT_FALSE(test.main->save(&error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::DeleteDenied)));
    // After the refusal the context keeps its pending state, so the caller can remove the obstacle
    // and save again, as is done below.
    EXPECT_TRUE(sample.beta->isDeleted());
    EXPECT_TRUE(test.main->hasChanges());
    // The rename of gamma was allowed by itself but shared the save with the denied delete.
    // Finding no such name in the store shows that a save is all or nothing.
    EXPECT_EQ(fresh->count(FetchRequest(QStringLiteral("Repository"), Predicate::equal("name", "renamed")),
                           nullptr),
              0);
    // The deleted repository still lists its remotes, since the denied delete didn't let them go.
    // With them deleted too, nothing blocks the same pending delete.
    for (const auto& remote : sample.beta->toMany(QStringLiteral("remotes")))
        test.main->deleteObject(remote);
    EXPECT_TRUE(test.main->save(&error));
    // Alpha went with the cascade and beta with this save, so gamma alone is left.
    EXPECT_EQ(fresh->count(FetchRequest(QStringLiteral("Repository")), nullptr), 1);
}

namespace {

// What a context answers of each repository's relationships and each branch's tracked refs.
QStringList relationshipsOf(const QList<std::shared_ptr<ManagedObject>>& repositories)
{
    const auto namesOf = [](const QList<std::shared_ptr<ManagedObject>>& objects, const char* key) {
        QStringList result;
        for (const auto& object : objects)
            result.append(object->stringValue(QString::fromLatin1(key)));
        return result.join(QLatin1Char(','));
    };
    // One line for each repository, followed by an indented line for each of its branches. Members
    // are listed as the relationship gives them, unsorted, so comparing two such lists compares
    // the order as well.
    QStringList lines;
    for (const auto& repository : repositories) {
        // The settings may be missing; a dash then stands in their place, which keeps "none" apart
        // from settings with an empty draft.
        const auto settings = repository->toOne(QStringLiteral("settings"));
        lines.append(repository->stringValue(QStringLiteral("name")) + QStringLiteral(": settings ") +
                     (settings ? settings->stringValue(QStringLiteral("draft")) : QStringLiteral("-")) +
                     QStringLiteral("; labels ") +
                     namesOf(repository->toMany(QStringLiteral("labels")), "title"));
        for (const auto& branch : repository->toMany(QStringLiteral("branches")))
            lines.append(QStringLiteral("  ") + branch->stringValue(QStringLiteral("name")) +
                         QStringLiteral(" tracks ") +
                         namesOf(branch->toMany(QStringLiteral("trackedRefs")), "name"));
    }
    return lines;
}

} // namespace

// A prefetch reads each relationship for all the results at once and answers what reading each
// record's relationships one by one answers, unsaved changes and the order of adding included;
// what it read stays loaded.
TEST(FetchRequest, prefetchedRelationshipsAnswerAsLazyReads)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    // Maps each record's name to its ID, so that other contexts can look up the same records.
    QHash<QString, ObjectID> ids;
    {
        ManagedObjectContext& context = *test.main;
        auto make = [&](const char* entity, const char* key, const char* name) {
            auto object = context.insertNewObject(QString::fromLatin1(entity));
            object->setValue(QString::fromLatin1(key), QString::fromLatin1(name));
            // The ID is noted before the save and used after it in other contexts, so the test
            // relies on a record keeping the ID it was inserted with.
            ids.insert(QString::fromLatin1(name), object->objectID());
            return object;
        };
        auto alpha = make("Repository", "name", "alpha");
        auto beta = make("Repository", "name", "beta");
        make("Repository", "name", "gamma");
        make("Settings", "draft", "draft")->setToOne(QStringLiteral("repository"), alpha);
        for (const char* name : {"a1", "a2", "a3"})
            make("Branch", "name", name)->setToOne(QStringLiteral("repository"), alpha);
        make("Branch", "name", "b1")->setToOne(QStringLiteral("repository"), beta);
        auto shared = make("Label", "title", "shared");
        alpha->addToMany(QStringLiteral("labels"), shared);
        beta->addToMany(QStringLiteral("labels"), shared);
        beta->addToMany(QStringLiteral("labels"), make("Label", "title", "own"));
        auto a1 = context.existingObjectWithID(ids["a1"], nullptr);
        // The order of adding, a3, a2, b1, differs from the order in which the branches were made,
        // so a prefetch that returned members by key would be noticed.
        for (const char* name : {"a3", "a2", "b1"})
            a1->addToMany(QStringLiteral("trackedRefs"), context.existingObjectWithID(ids[name], nullptr));
        ASSERT_TRUE(context.save(nullptr));
    }

    // The same unsaved changes in two fresh contexts, made without reading the relationships
    // that are compared (each change goes through the other side).
    const auto changed = [&] {
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
        const auto object = [&](const char* name) { return context->existingObjectWithID(ids[name], nullptr); };
        auto added = context->insertNewObject(QStringLiteral("Branch"));
        added->setValue(QStringLiteral("name"), QStringLiteral("a4"));
        added->setToOne(QStringLiteral("repository"), object("alpha"));
        object("b1")->setToOne(QStringLiteral("repository"), object("gamma"));
        context->deleteObject(object("a2"));
        // Taking a1 out and adding it again moves a3 to the end of what a1 tracks. From a3, a2, b1
        // the deletion of a2 leaves a3, b1; this turns it into b1, a3; and the new branch a4
        // follows, giving b1, a3, a4.
        object("a3")->removeFromMany(QStringLiteral("trackingRefs"), object("a1"));
        object("a3")->addToMany(QStringLiteral("trackingRefs"), object("a1"));
        added->addToMany(QStringLiteral("trackingRefs"), object("a1"));
        object("own")->addToMany(QStringLiteral("repositories"), object("alpha"));
        return context;
    };
    const FetchRequest all(QStringLiteral("Repository"), Predicate::all(), {{QStringLiteral("name")}});
    const auto lazy = changed();
    const QStringList expected = relationshipsOf(lazy->execute(all, nullptr).value());
    // Pins the lazy answer to written-out values first, so that the comparison with the prefetch
    // can't pass with both being wrong in the same way.
    ASSERT_EQ(expected, (QStringList{"alpha: settings draft; labels shared,own", "  a1 tracks b1,a3,a4",
                                     "  a3 tracks ", "  a4 tracks ", "beta: settings -; labels shared,own",
                                     "gamma: settings -; labels ", "  b1 tracks "}));

    FetchRequest prefetching = all;
    // The dotted path covers two levels: the branches of all the repositories, and then the refs
    // that those branches track.
    prefetching.relationshipKeyPathsForPrefetching = {QStringLiteral("branches.trackedRefs"),
                                                      QStringLiteral("labels"), QStringLiteral("settings")};
    const auto prefetched = changed();
    ErrorPtr error;
    const auto repositories = prefetched->execute(prefetching, &error);
    ASSERT_TRUE(repositories);
    EXPECT_EQ(relationshipsOf(*repositories), expected);

    // Without unsaved changes too; the records read along are held by the results alone.
    auto fresh =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    const auto saved = fresh->execute(prefetching, &error);
    ASSERT_TRUE(saved);
    // Must come before the relationships are read below, since reading them would load the records
    // anyway. The names stand for records reached through each of the prefetched relationships:
    // branches, settings and labels.
    for (const char* name : {"a2", "b1", "draft", "own"})
        EXPECT_TRUE(fresh->registeredObject(ids[name])) << name;
    auto unprefetched =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    EXPECT_EQ(relationshipsOf(*saved), relationshipsOf(unprefetched->execute(all, nullptr).value()));
}

// A values fetch answers what the members hold, sub-entities each from their own layout, and makes
// no record of any.
TEST(Relationships, memberValuesAreReadWithoutMakingRecords)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    const Sample saved = insertSample(*test.main);
    // A branch with an attribute set beyond its name, so that a value which isn't text is read
    // too.
    auto head = test.main->insertNewObject(QStringLiteral("Branch"));
    head->setValue(QStringLiteral("name"), QStringLiteral("develop"));
    head->setValue(QStringLiteral("isHead"), true);
    head->setToOne(QStringLiteral("repository"), saved.beta);
    ASSERT_TRUE(test.main->save(nullptr));
    auto fresh =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
    PersistentStoreCoordinator& coordinator = *test.store->persistentStoreCoordinator();

    // Turns each row into one line: the entity name, then the values in the order in which the
    // keys were asked for.
    const auto read = [&](const std::shared_ptr<ManagedObject>& owner, const QString& relationship,
                          const QStringList& keys) {
        QStringList rows;
        ErrorPtr error;
        const auto values = coordinator.fetchMemberValues(owner->objectID(), relationship, keys, &error);
        EXPECT_TRUE(values) << (error ? error->debugDescription().toStdString() : std::string());
        for (const StoreValues& row : values.value_or(QList<StoreValues>())) {
            QStringList texts{row.id.entityName()};
            // A relationship comes back as the ID of its target. It is resolved to a name here for
            // the comparison, which loads the target, for instance the owner, but not the member
            // the row describes.
            for (const QVariant& value : row.values)
                texts.append(value.metaType() == QMetaType::fromType<ObjectID>()
                                 ? fresh->existingObjectWithID(value.value<ObjectID>(), nullptr)
                                       ->stringValue(QStringLiteral("name"))
                                 : value.toString());
            rows.append(texts.join(QLatin1Char(' ')));
            // The member's own record must not turn up in the context as a result of reading its
            // values.
            EXPECT_FALSE(fresh->registeredObject(row.id)) << rows.last().toStdString();
        }
        return rows;
    };
    EXPECT_EQ(read(saved.alpha, QStringLiteral("branches"), {QStringLiteral("name"), QStringLiteral("repository")}),
              (QStringList{"Branch main alpha", "Branch feature/x alpha"}));
    EXPECT_EQ(read(saved.beta, QStringLiteral("branches"), {QStringLiteral("isHead"), QStringLiteral("name")}),
              QStringList{"Branch true develop"});
    // The remote was given no url, so its text is empty and the line ends with the space that
    // joins it on.
    EXPECT_EQ(read(saved.beta, QStringLiteral("remotes"), {QStringLiteral("name"), QStringLiteral("url")}),
              QStringList{"Remote origin "});
    // An owner without members gives an empty list and no error; the helper has already checked
    // that the optional holds a value.
    EXPECT_EQ(read(saved.gamma, QStringLiteral("branches"), {QStringLiteral("name")}), QStringList());
}

// Records deleted together reach by their rules what they reach deleted one at a time: cascades
// over several levels, let-go members on both sides of a many-to-many, an unsaved record among the
// cascaded ones, and a record listed twice or reached both ways.
TEST(Relationships, recordsDeletedTogetherFollowTheRulesAsOneAtATime)
{
    // The same scenario runs once for each way, in a store of its own, against the same
    // expectations; this is what makes the two ways equivalent.
    const struct {
        const char* way;
        bool together;
    } ways[] = {{"one at a time", false}, {"together", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        TestStore test;
        ASSERT_TRUE(test.open());
        ManagedObjectContext& context = *test.main;
        // Keeps each record alive for the length of the run, so its state can still be asked after
        // it was deleted.
        QHash<QString, std::shared_ptr<ManagedObject>> records;
        const auto make = [&](const char* entity, const char* key, const char* name) {
            auto object = context.insertNewObject(QString::fromLatin1(entity));
            object->setValue(QString::fromLatin1(key), QString::fromLatin1(name));
            records.insert(QString::fromLatin1(name), object);
            return object;
        };
        for (const char* name : {"alpha", "beta", "gamma"})
            make("Repository", "name", name);
        make("Settings", "draft", "draft")->setToOne(QStringLiteral("repository"), records["alpha"]);
        for (const char* name : {"a1", "a2"})
            make("Branch", "name", name)->setToOne(QStringLiteral("repository"), records["alpha"]);
        make("Branch", "name", "b1")->setToOne(QStringLiteral("repository"), records["beta"]);
        make("Branch", "name", "g1")->setToOne(QStringLiteral("repository"), records["gamma"]);
        make("Label", "title", "shared");
        for (const char* name : {"alpha", "beta"})
            records[name]->addToMany(QStringLiteral("labels"), records["shared"]);
        // The surviving b1 is linked to doomed branches from both sides: it tracks a1 and is
        // tracked by a2. Both of its lists must end up empty.
        records["b1"]->addToMany(QStringLiteral("trackedRefs"), records["a1"]);
        records["a2"]->addToMany(QStringLiteral("trackedRefs"), records["b1"]);
        ASSERT_TRUE(context.save(nullptr));
        // Made after the save, so gamma's cascade meets one branch that the store knows and one
        // that it doesn't.
        make("Branch", "name", "g2")->setToOne(QStringLiteral("repository"), records["gamma"]);

        // Alpha is listed twice, and a1 is reached both by alpha's cascade and by its own entry
        // after it, so deleting an already deleted record must do no harm.
        const QList<std::shared_ptr<ManagedObject>> doomed{records["alpha"], records["gamma"], records["a1"],
                                                            records["alpha"]};
        if (way.together) {
            context.deleteObjects(doomed);
        } else {
            for (const auto& record : doomed)
                context.deleteObject(record);
        }
        for (const char* name : {"alpha", "gamma", "draft", "a1", "a2", "g1", "g2"})
            EXPECT_TRUE(records[name]->isDeleted()) << name;
        EXPECT_FALSE(context.registeredObject(records["g2"]->objectID())) << "never saved, so gone at once";
        EXPECT_TRUE(records["b1"]->toMany(QStringLiteral("trackedRefs")).isEmpty());
        EXPECT_TRUE(records["b1"]->toMany(QStringLiteral("trackingRefs")).isEmpty());
        // The label outlives alpha and keeps its link to beta: nullify takes out the deleted
        // member and leaves the rest.
        EXPECT_EQ(records["shared"]->toMany(QStringLiteral("repositories")),
                  (QList<std::shared_ptr<ManagedObject>>{records["beta"]}));
        ASSERT_TRUE(context.save(nullptr));

        auto fresh =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, test.store->persistentStoreCoordinator());
        // The request gives no sort order, which is fine as beta is the one repository left.
        EXPECT_EQ(relationshipsOf(fresh->execute(FetchRequest(QStringLiteral("Repository")), nullptr).value()),
                  (QStringList{"beta: settings -; labels shared", "  b1 tracks "}));
        // One ref remains, the branch b1, and one label; the settings went with alpha.
        for (const char* entity : {"Ref", "Settings", "Label"})
            EXPECT_EQ(fresh->count(FetchRequest(QString::fromLatin1(entity)), nullptr),
                      QString::fromLatin1(entity) == QStringLiteral("Settings") ? 0 : 1)
                << entity;
        EXPECT_TRUE(fresh->existingObjectWithID(records["b1"]->objectID(), nullptr)
                        ->toMany(QStringLiteral("trackingRefs"))
                        .isEmpty());
    }
}
