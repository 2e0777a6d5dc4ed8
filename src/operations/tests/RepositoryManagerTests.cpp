#include "RepositoryManagerFixture.h"

#include "MainQueue.h"
#include "MainQueuePump.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitUser.h"

#include <QDir>

namespace {

// Runs an asynchronous command and waits for its one handler call, which must come on the main queue.
template <class... Results> class AsyncResult {
public:
    std::function<void(const Results&..., const ErrorPtr&)> handler()
    {
        return [this](const Results&... results, const ErrorPtr& error) {
            EXPECT_TRUE(MainQueue::isMainThread());
            ++calls;
            value = std::tuple<Results...>(results...);
            this->error = error;
        };
    }
    bool wait()
    {
        const bool called = pumpMainQueueUntil([this] { return calls > 0; });
        drainMainQueue();
        EXPECT_EQ(calls, 1);
        return called;
    }
    int calls = 0;
    std::tuple<Results...> value;
    ErrorPtr error;
};

class RepositoryManagerTest : public RepositoryManagerFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool isAsynchronous() const { return GetParam(); }

    QList<ObjectID> fetchOrCreate(const QList<QUrl>& urls, ErrorPtr* error = nullptr)
    {
        if (!isAsynchronous()) {
            auto ids = manager.fetchOrCreateRepositoriesWithFileURLs(urls, error);
            drainMainQueue();
            return ids;
        }
        AsyncResult<QList<ObjectID>> result;
        manager.fetchOrCreateRepositoriesWithFileURLs(urls, result.handler());
        result.wait();
        setError(error, result.error);
        return std::get<0>(result.value);
    }

    // Runs a command that answers only success, in the variant of the test.
    bool command(const std::function<bool(ErrorPtr*)>& synchronous,
                 const std::function<void(VLGitRepositoryManager::CompletionHandler)>& asynchronous,
                 ErrorPtr* error = nullptr)
    {
        if (!isAsynchronous()) {
            const bool succeeded = synchronous(error);
            drainMainQueue();
            return succeeded;
        }
        AsyncResult<> result;
        asynchronous(result.handler());
        result.wait();
        setError(error, result.error);
        return result.error == nullptr;
    }

    VLGitRepositoryManager manager;
};

INSTANTIATE_TEST_SUITE_P(Variants, RepositoryManagerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "asynchronous" : "synchronous"; });

} // namespace

TEST_P(RepositoryManagerTest, fetchOrCreateAnnouncesOnlyRecordsMadeNow)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isValid());
    auto announced = postedNamed(VLGitRepositoriesDidUpdateNotification);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.constFirst().changeset->insertedObjectIDs(), QSet<ObjectID>({ids.constFirst()}));

    posted.clear();
    EXPECT_EQ(fetchOrCreate({QUrl::fromLocalFile(repo + QStringLiteral("/"))}), ids);
    EXPECT_EQ(manager.fetchOrCreateRepositoryWithFileURL(QUrl::fromLocalFile(repo), nullptr), ids.constFirst());
    EXPECT_TRUE(manager.createRepositoriesWithFileURLs({QUrl::fromLocalFile(repo)}, nullptr).isEmpty());
    drainMainQueue();
    EXPECT_TRUE(postedNamed(VLGitRepositoriesDidUpdateNotification).isEmpty());
}

TEST_P(RepositoryManagerTest, aFolderWithoutARepositoryGivesNoRecordAndNoError)
{
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    ErrorPtr error;
    EXPECT_TRUE(fetchOrCreate({folderURL(QStringLiteral("plain"))}, &error).isEmpty());
    EXPECT_FALSE(error);
    EXPECT_TRUE(postedNamed(VLGitRepositoriesDidUpdateNotification).isEmpty());
}

TEST_P(RepositoryManagerTest, removingAnnouncesTheRecordsAndTheirBookmarksAndKeepsTheMainContextsEdits)
{
    folders.makeRepository(QStringLiteral("a"));
    folders.makeRepository(QStringLiteral("b"));
    const auto withBookmark = makeRecord(QStringLiteral("a"));
    const auto withoutBookmark = makeRecord(QStringLiteral("b"));
    const auto other = makeRecord(QStringLiteral("c"));
    auto bookmark = mainContext().insert<VLBookmark>();
    bookmark->setRepository(withBookmark);
    ASSERT_TRUE(mainContext().save(nullptr));
    other->setUserDescription(QStringLiteral("unsaved"));

    ErrorPtr error;
    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.removeRepositories({withBookmark, withoutBookmark}, e); },
                        [&](auto handler) { manager.removeRepositories({withBookmark, withoutBookmark}, handler); },
                        &error));
    const auto repositories = postedNamed(VLGitRepositoriesDidUpdateNotification);
    ASSERT_EQ(repositories.size(), 1);
    EXPECT_EQ(repositories.constFirst().changeset->deletedObjectIDs(),
              QSet<ObjectID>({withBookmark->objectID(), withoutBookmark->objectID()}));
    const auto bookmarks = postedNamed(VLBookmarksDidUpdateNotification);
    ASSERT_EQ(bookmarks.size(), 1);
    EXPECT_EQ(bookmarks.constFirst().changeset->deletedObjectIDs(), QSet<ObjectID>({bookmark->objectID()}));
    EXPECT_FALSE(mainRecord(withBookmark->objectID()));
    EXPECT_EQ(other->userDescription(), QStringLiteral("unsaved"));
    EXPECT_TRUE(other->hasChanges());

    // Records without bookmarks give an empty bookmarks changeset, which posts nothing.
    posted.clear();
    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.removeRepositories({other}, e); },
                        [&](auto handler) { manager.removeRepositories({other}, handler); }));
    EXPECT_EQ(postedNamed(VLGitRepositoriesDidUpdateNotification).size(), 1);
    EXPECT_TRUE(postedNamed(VLBookmarksDidUpdateNotification).isEmpty());
}

TEST_P(RepositoryManagerTest, validatingAllRecordsStoresWhetherTheirFoldersAreRepositories)
{
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(folders.makeRepository(QStringLiteral("a"))),
                                               QUrl::fromLocalFile(folders.makeRepository(QStringLiteral("b")))});
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(QDir(folders.path(QStringLiteral("b"))).removeRecursively());
    ASSERT_TRUE(mainRecord(ids[1]));

    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.validateAllRepositories(e); },
                        [&](auto handler) { manager.validateAllRepositories(handler); }));
    EXPECT_TRUE(mainRecord(ids[0])->isValid());
    EXPECT_FALSE(mainRecord(ids[1])->isValid());
}

TEST_P(RepositoryManagerTest, reloadingRefreshesTheRecordAndAnnouncesItWhetherOrNotItSucceeded)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Grace")},
                QStringLiteral("repo"));

    posted.clear();
    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.reloadRepository(record, e); },
                        [&](auto handler) { manager.reloadRepository(record, handler); }));
    ASSERT_TRUE(mainRecord(record->objectID())->user());
    EXPECT_EQ(record->user()->name(), QStringLiteral("Grace"));
    auto updates = postedNamed(VLGitRepositoryDidUpdateNotification);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.constFirst().repositoryID, record->objectID());

    posted.clear();
    ASSERT_TRUE(QDir(repo).removeRecursively());
    ErrorPtr error;
    EXPECT_FALSE(command([&](ErrorPtr* e) { return manager.reloadRepository(record, e); },
                         [&](auto handler) { manager.reloadRepository(record, handler); }, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(mainRecord(record->objectID())->isValid());
    EXPECT_EQ(postedNamed(VLGitRepositoryDidUpdateNotification).size(), 1);
}

TEST_F(RepositoryManagerFixture, anAsynchronousCommandWithoutHandlerStillRunsAndAnnounces)
{
    VLGitRepositoryManager manager;
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    manager.fetchOrCreateRepositoryWithFileURL(QUrl::fromLocalFile(repo),
                                               VLGitRepositoryManager::RepositoryIDCompletionHandler());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !postedNamed(VLGitRepositoriesDidUpdateNotification).isEmpty(); }));
}

TEST_F(RepositoryManagerFixture, theLastOpenedDateIsStoredWithoutTouchingOtherUnsavedEdits)
{
    VLGitRepositoryManager manager;
    const auto opened = makeRecord(QStringLiteral("opened"));
    const auto edited = makeRecord(QStringLiteral("edited"));
    edited->setUserDescription(QStringLiteral("unsaved"));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    manager.updateLastOpenedDateForRepository(opened);
    drainMainQueue();
    EXPECT_GE(opened->lastOpenedDate(), before);
    EXPECT_TRUE(edited->hasChanges());
    const auto updates = postedNamed(VLGitRepositoryDidUpdateNotification);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.constFirst().repositoryID, opened->objectID());
}
