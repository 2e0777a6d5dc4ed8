/*
 * Drives the real start-up of the model store through its outcomes: a normal opening, a forced
 * restore, a fail-over to an empty store and a refusal. The fixture gives each test its own
 * folder; a test prepares that folder if needed, calls initializeStore and then looks at the
 * default store and at the main and background contexts. Those are reached through static
 * accessors, so they are shared state that a new initialization replaces. A successful
 * initializeStore has to come before mainContext(), which dereferences the context. The last two
 * tests follow saves from one context to another.
 */
#include "StoreFixture.h"

#include "KDCoreDataStore.h"
#include "MainQueuePump.h"
#include "VLBookmarkContextManager.h"
#include "VLCoreDataStore.h"
#include "VLGitContextManager.h"
#include "VLGitRepository.h"
#include "VLServiceContextManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using StoreInitializer = StoreFixture;

// Serves as the key of a repository record; nothing here creates a folder at this path.
const QUrl RepositoryURL = QUrl::fromLocalFile(QStringLiteral("/tmp/velto-store-test/repo"));

// Saves before handing out the ID, so that other contexts on the same store can look the record up
// by it. A failed save is reported with EXPECT_TRUE because the ASSERT macros can only be used in
// functions that return void.
ObjectID insertRepository(ManagedObjectContext& context)
{
    const auto repository = VLGitRepository::repositoryWithFileURL(RepositoryURL, context);
    ErrorPtr error;
    EXPECT_TRUE(context.save(&error)) << (error ? error->debugDescription().toStdString() : "");
    return repository->objectID();
}

} // namespace

TEST_F(StoreInitializer, opensAHealthyStoreNamedForTheDebugBuildWithoutFailOver)
{
    ErrorPtr error;
    ASSERT_TRUE(initializeStore(false, &error)) << (error ? error->debugDescription().toStdString() : "");
    {
        // The inner braces end the life of this local handle before the store is opened again
        // below. Moving it to the outer scope would carry the first store object into the second
        // initialization.
        const auto store = VLCoreDataStore::defaultStore();
        ASSERT_EQ(store, initializer->coreDataStore());
        EXPECT_EQ(QFileInfo(store->filePath()).fileName(), QStringLiteral("Velto-Debug.sqlite3"));
        EXPECT_EQ(QFileInfo(store->filePath()).absolutePath(),
                  QFileInfo(storeDirectory()).absoluteFilePath());
        EXPECT_TRUE(store->isOpen());
        EXPECT_FALSE(store->failOver());
    }

    // Reopening a store that holds records keeps them and needs no fail-over (the old store object
    // is gone by then: one store object holds the file at a time).
    insertRepository(mainContext());
    ASSERT_TRUE(initializeStore());
    EXPECT_FALSE(VLCoreDataStore::defaultStore()->failOver());
    // The context is asked for again instead of being kept from before the reopening, so the
    // record is read through the new store.
    EXPECT_TRUE(VLGitRepository::fetchRepositoryWithFileURL(RepositoryURL, mainContext(), &error));
}

TEST_F(StoreInitializer, registersBothContextsAndHandsTheBackgroundContextToTheContextManagers)
{
    ASSERT_TRUE(initializeStore());
    // The contexts are fetched from the store by name first. The static accessors and the three
    // context managers must then return these very objects, since an equally configured second
    // context would not do.
    const auto store = initializer->coreDataStore();
    const auto main = store->managedObjectContext(QString::fromLatin1(KDCoreDataStoreContextMainContextName));
    const auto background =
        store->managedObjectContext(QString::fromLatin1(KDCoreDataStoreContextBackgroundContextName));
    ASSERT_TRUE(main);
    ASSERT_TRUE(background);
    EXPECT_NE(main, background);
    EXPECT_EQ(main->concurrencyType(), ConcurrencyType::MainQueue);
    EXPECT_EQ(background->concurrencyType(), ConcurrencyType::PrivateQueue);
    EXPECT_EQ(main->mergePolicy(), MergePolicy::StoreTrump);
    EXPECT_EQ(background->mergePolicy(), MergePolicy::StoreTrump);
    EXPECT_EQ(main->name(), QString::fromLatin1(KDCoreDataStoreContextMainContextName));
    EXPECT_EQ(background->name(), QString::fromLatin1(KDCoreDataStoreContextBackgroundContextName));
    // One shared coordinator is what puts both contexts on the same store.
    EXPECT_EQ(main->persistentStoreCoordinator(), background->persistentStoreCoordinator());
    EXPECT_EQ(ManagedObjectContext::mainContext(), main);
    EXPECT_EQ(ManagedObjectContext::backgroundContext(), background);
    EXPECT_EQ(VLGitContextManager::sharedManager().backgroundContext(), background);
    EXPECT_EQ(VLBookmarkContextManager::defaultManager().backgroundContext(), background);
    EXPECT_EQ(VLServiceContextManager::sharedManager().backgroundContext(), background);
}

TEST_F(StoreInitializer, forcedRestoreRebuildsAHealthyStoreEmpty)
{
    ASSERT_TRUE(initializeStore());
    // The record is there so that the empty result at the end proves a rebuild; without it, an
    // untouched store would pass as well.
    insertRepository(mainContext());

    ErrorPtr error;
    ASSERT_TRUE(initializeStore(true, &error)) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(VLCoreDataStore::defaultStore()->failOver());
    ASSERT_TRUE(ManagedObjectContext::mainContext());
    ASSERT_TRUE(ManagedObjectContext::backgroundContext());
    const auto all = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(mainContext(), &error);
    // A fetch that failed and a fetch that found nothing are different answers: the result itself
    // must be present before its list is checked for emptiness.
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->isEmpty());
}

TEST_F(StoreInitializer, aFileThatIsNoDataStoreFailsOverToAnEmptyStore)
{
    {
        // The file must carry the exact name the initializer opens, otherwise a new store would be
        // created beside it. Its content, 4096 times the letter x, lacks the header of an SQLite
        // database. The braces close the file, and so write it out, before the store is opened.
        QFile file(QDir(storeDirectory()).filePath(QStringLiteral("Velto-Debug.sqlite3")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    ErrorPtr error;
    ASSERT_TRUE(initializeStore(false, &error)) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(VLCoreDataStore::defaultStore()->failOver());
    // Inserting and saving a record shows that the replacement store can be written to, not just
    // opened.
    insertRepository(mainContext());
}

TEST_F(StoreInitializer, aStoreThatCannotBeOpenedForAnotherReasonEndsTheSetUpWithoutContexts)
{
    // The store's folder cannot be made below a regular file.
    const QString blocker = QDir(storeDirectory()).filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Replaces the folder chosen by SetUp, so it must stand between SetUp and initializeStore. The
    // defaults object is shared, and the next fixture's SetUp sets the folder again.
    KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(blocker + QStringLiteral("/store"));
    ErrorPtr error;
    EXPECT_FALSE(initializeStore(false, &error));
    ASSERT_TRUE(error);
    EXPECT_FALSE(initializer->shouldPerformFailOverForCoreDataError(*error));
    // The store object still exists after the failed start, and its flag tells this refusal apart
    // from a fail-over.
    EXPECT_FALSE(initializer->coreDataStore()->failOver());
    // The static accessors must be empty here whichever tests ran earlier in the same process.
    EXPECT_FALSE(ManagedObjectContext::mainContext());
    EXPECT_FALSE(ManagedObjectContext::backgroundContext());
}

TEST(StoreInitializerFailOver, decidesOnTheCodeAloneWhateverTheDomain)
{
    // The codes that lead to a fail-over do not form a range: 134120 is refused although 134110
    // and 134130 on either side are accepted. Each of the 11 codes is tried with three domains, 33
    // checks in all, and the domain must make no difference.
    const struct {
        int code;
        bool failOver;
    } cases[] = {{134100, true},  {134110, true}, {134130, true}, {134140, true},
                 {134150, true},  {134160, true}, {134170, true}, {134120, false},
                 {134030, false}, {256, false},   {0, false}};
    // The decision needs no open store, so an initializer that was never run is enough.
    VLCoreDataInitializer initializer;
    for (const auto& testCase : cases)
        for (const char* domain : {StoreErrorDomain, "SomeOtherDomain", ""}) {
            const Error error(QString::fromLatin1(domain), testCase.code);
            EXPECT_EQ(initializer.shouldPerformFailOverForCoreDataError(error), testCase.failOver)
                << testCase.code << " in " << domain;
        }
}

TEST_F(StoreInitializer, savesOfEitherContextReachTheOtherAfterTheMerge)
{
    ASSERT_TRUE(initializeStore());
    const ObjectID repositoryID = insertRepository(mainContext());
    ErrorPtr error;
    // This one record object is kept through the whole test. The background change must show up in
    // it through the merge, without fetching the record again.
    const auto mainRecord = VLGitRepository::repositoryWithID(repositoryID, mainContext(), &error);
    ASSERT_TRUE(mainRecord);

    const auto background = ManagedObjectContext::backgroundContext();
    // The record is looked up inside the block because the private-queue context has to be used on
    // its own queue. An ASSERT that fails in here leaves only the lambda, not the test.
    background->performAndWait([&] {
        const auto record = VLGitRepository::repositoryWithID(repositoryID, *background, nullptr);
        ASSERT_TRUE(record);
        record->setUserDescription(QStringLiteral("from the background"));
        ASSERT_TRUE(background->save(nullptr));
    });
    // The merge into the main context arrives through the main queue, so the test has to keep that
    // queue running while it waits; a plain check at this point could come too early.
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return mainRecord->userDescription() == QLatin1String("from the background"); }));

    mainRecord->setUserDescription(QStringLiteral("from the main context"));
    ASSERT_TRUE(mainContext().save(&error));
    // The merge was queued on the background queue before this block, which therefore sees it.
    QString seen;
    background->performAndWait([&] {
        seen = VLGitRepository::repositoryWithID(repositoryID, *background, nullptr)->userDescription();
    });
    EXPECT_EQ(seen, QStringLiteral("from the main context"));
}

TEST_F(StoreInitializer, savesOfAnyOtherContextAreNotMerged)
{
    ASSERT_TRUE(initializeStore());
    const ObjectID repositoryID = insertRepository(mainContext());
    const auto mainRecord = VLGitRepository::repositoryWithID(repositoryID, mainContext(), nullptr);
    ASSERT_TRUE(mainRecord);

    // This context shares the coordinator, so its save reaches the same store, but it is not one
    // of the two contexts that the initializer registered.
    const auto other =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, mainContext().persistentStoreCoordinator());
    const auto otherRecord = VLGitRepository::repositoryWithID(repositoryID, *other, nullptr);
    ASSERT_TRUE(otherRecord);
    otherRecord->setUserDescription(QStringLiteral("elsewhere"));
    ASSERT_TRUE(other->save(nullptr));
    // Draining the queue first gives a wrongly queued merge the chance to run. Without this step
    // the empty description could just mean that the merge was still waiting.
    drainMainQueue();
    EXPECT_TRUE(mainRecord->userDescription().isEmpty());
}
