/*
 * Runs the commands of the repository manager on real git folders and compares their results, the
 * records in the main context and the notifications posted. Tests with a bool parameter run their
 * body twice, with the blocking and with the handler variant of a command, chosen in command() and
 * fetchOrCreate(). Both helpers drain the main queue before they return, so announcements can be
 * counted right after them; a test that calls the manager directly has to drain the queue itself
 * before it can claim that nothing was posted. Clearing notifications between two steps makes the
 * later counts belong to the later step alone.
 */
#include "RepositoryManagerFixture.h"

#include "MainQueue.h"
#include "MainQueuePump.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitContributor.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitUser.h"
#include "ZODivError.h"

#include <QDir>
#include <QProcess>
#include <unistd.h>

namespace {

// Runs an asynchronous command and waits for its one handler call, which must come on the main queue.
template <class... Results> class AsyncResult {
public:
    // The returned function writes into this object, so the object must stay alive and in place
    // until the handler has come; the callers wait() before it leaves scope. With no Results, as
    // in AsyncResult<>, the handler takes the error alone.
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
        // The first wait ends with the first call. Draining the queue afterwards lets a second
        // call arrive as well, so that comparing calls with 1 catches a handler called twice and
        // not just one never called.
        const bool called = pumpMainQueueUntil([this] { return calls > 0; });
        drainMainQueue();
        EXPECT_EQ(calls, 1);
        return called;
    }
    // A count and not a flag, since a flag could not tell one call from two.
    int calls = 0;
    std::tuple<Results...> value;
    ErrorPtr error;
};

// The parameter picks the variant: false blocks and returns its result, true answers through a
// handler.
class RepositoryManagerTest : public RepositoryManagerFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool isAsynchronous() const { return GetParam(); }

    // Gives both variants the same shape, IDs as the return value and the error through the
    // pointer, so that a test body need not know which one ran.
    QList<ObjectID> fetchOrCreate(const QList<QUrl>& urls, ErrorPtr* error = nullptr)
    {
        if (!isAsynchronous()) {
            auto ids = manager.fetchOrCreateRepositoriesWithFileURLs(urls, error);
            // The result is there as soon as the call returns, but its announcement may still wait
            // on the main queue.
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
        // One of the two functions runs, the other is ignored. A test must therefore give both the
        // same arguments, or its two variants would check different things.
        if (!isAsynchronous()) {
            const bool succeeded = synchronous(error);
            drainMainQueue();
            return succeeded;
        }
        AsyncResult<> result;
        asynchronous(result.handler());
        result.wait();
        setError(error, result.error);
        // The handler brings nothing but an error, so success is its absence.
        return result.error == nullptr;
    }

    VLGitRepositoryManager manager;
};

// The parameter becomes the last part of the test name, which shows in a failure which variant
// broke.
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
    auto announced = notifications.named(VLGitRepositoriesDidUpdateNotification);
    ASSERT_EQ(announced.size(), 1);
    // The changeset names the same ID that the command returned, so a listener can find the new
    // record from the announcement alone.
    EXPECT_EQ(announced.constFirst().changeset->insertedObjectIDs(), QSet<ObjectID>({ids.constFirst()}));

    notifications.clear();
    // The same folder written with a slash at its end must lead to the first record and not to a
    // second one.
    EXPECT_EQ(fetchOrCreate({QUrl::fromLocalFile(repo + QStringLiteral("/"))}), ids);
    EXPECT_EQ(manager.fetchOrCreateRepositoryWithFileURL(QUrl::fromLocalFile(repo), nullptr),
              ids.constFirst());
    // This command returns only the records it makes. The folder has its record by now, so the
    // list is empty although the call is no failure.
    EXPECT_TRUE(manager.createRepositoriesWithFileURLs({QUrl::fromLocalFile(repo)}, nullptr).isEmpty());
    // The two calls before went to the manager directly. Without draining, an announcement of
    // theirs could still be queued and the check for none would pass too early.
    drainMainQueue();
    EXPECT_TRUE(notifications.named(VLGitRepositoriesDidUpdateNotification).isEmpty());
}

TEST_P(RepositoryManagerTest, aFolderWithoutARepositoryGivesNoRecordAndNoError)
{
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    ErrorPtr error;
    // A folder without a repository is left out of the list. The batch lookup tested at the end of
    // the file keeps a place for it instead, with a null ID and an error.
    EXPECT_TRUE(fetchOrCreate({folderURL(QStringLiteral("plain"))}, &error).isEmpty());
    EXPECT_FALSE(error);
    EXPECT_TRUE(notifications.named(VLGitRepositoriesDidUpdateNotification).isEmpty());
}

TEST_P(RepositoryManagerTest, removingAnnouncesTheRecordsAndTheirBookmarksAndKeepsTheMainContextsEdits)
{
    folders.makeRepository(QStringLiteral("a"));
    folders.makeRepository(QStringLiteral("b"));
    const auto withBookmark = makeRecord(QStringLiteral("a"));
    const auto withoutBookmark = makeRecord(QStringLiteral("b"));
    // No repository is made for this record: makeRecord needs just a URL, and the record serves
    // here only to carry an unsaved edit.
    const auto other = makeRecord(QStringLiteral("c"));
    auto bookmark = mainContext().insert<VLBookmark>();
    bookmark->setRepository(withBookmark);
    // Saved before the edit that follows, so that this edit is the one change left pending in the
    // main context.
    ASSERT_TRUE(mainContext().save(nullptr));
    // Stays unsaved on purpose. Had the removal saved the main context, hasChanges() would be
    // false below; had it reset the context, the text would be gone.
    other->setUserDescription(QStringLiteral("unsaved"));

    ErrorPtr error;
    ASSERT_TRUE(command(
        [&](ErrorPtr* e) {
            return manager.removeRepositories({withBookmark, withoutBookmark}, e);
        },
        [&](auto handler) {
            manager.removeRepositories({withBookmark, withoutBookmark}, handler);
        },
        &error));
    const auto repositories = notifications.named(VLGitRepositoriesDidUpdateNotification);
    // Two records removed by one command make one announcement with both IDs, not one for each
    // record.
    ASSERT_EQ(repositories.size(), 1);
    EXPECT_EQ(repositories.constFirst().changeset->deletedObjectIDs(),
              QSet<ObjectID>({withBookmark->objectID(), withoutBookmark->objectID()}));
    const auto bookmarks = notifications.named(VLBookmarksDidUpdateNotification);
    ASSERT_EQ(bookmarks.size(), 1);
    EXPECT_EQ(bookmarks.constFirst().changeset->deletedObjectIDs(), QSet<ObjectID>({bookmark->objectID()}));
    // The deletion has reached the main context too, where the ID no longer leads to a record.
    EXPECT_FALSE(mainRecord(withBookmark->objectID()));
    EXPECT_EQ(other->userDescription(), QStringLiteral("unsaved"));
    EXPECT_TRUE(other->hasChanges());

    // Records without bookmarks give an empty bookmarks changeset, which posts nothing.
    notifications.clear();
    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.removeRepositories({other}, e); },
                        [&](auto handler) { manager.removeRepositories({other}, handler); }));
    EXPECT_EQ(notifications.named(VLGitRepositoriesDidUpdateNotification).size(), 1);
    EXPECT_TRUE(notifications.named(VLBookmarksDidUpdateNotification).isEmpty());
}

TEST_P(RepositoryManagerTest, validatingAllRecordsStoresWhetherTheirFoldersAreRepositories)
{
    const QList<ObjectID> ids =
        fetchOrCreate({QUrl::fromLocalFile(folders.makeRepository(QStringLiteral("a"))),
                       QUrl::fromLocalFile(folders.makeRepository(QStringLiteral("b")))});
    ASSERT_EQ(ids.size(), 2);
    // The folder goes after its record was made and stored as valid, so the flag is out of date
    // until the records are validated.
    ASSERT_TRUE(QDir(folders.path(QStringLiteral("b"))).removeRecursively());
    // Losing the folder does not remove the record. Without this check, a null record would be
    // dereferenced further down.
    ASSERT_TRUE(mainRecord(ids[1]));

    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.validateAllRepositories(e); },
                        [&](auto handler) { manager.validateAllRepositories(handler); }));
    EXPECT_TRUE(mainRecord(ids[0])->isValid());
    // Validation keeps the record of a missing folder and only marks it, so the record at index 0
    // is valid and the one at index 1 is not.
    EXPECT_FALSE(mainRecord(ids[1])->isValid());
}

TEST_P(RepositoryManagerTest, reloadingRefreshesTheRecordAndAnnouncesItWhetherOrNotItSucceeded)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());
    // Changes the configuration through git itself, so the record can learn the name only by
    // reading the repository again.
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Grace")},
                QStringLiteral("repo"));

    notifications.clear();
    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.reloadRepository(record, e); },
                        [&](auto handler) { manager.reloadRepository(record, handler); }));
    // The lookup also drains the main queue, after which the record held since before the reload
    // shows the new user as well.
    ASSERT_TRUE(mainRecord(record->objectID())->user());
    EXPECT_EQ(record->user()->name(), QStringLiteral("Grace"));
    auto updates = notifications.named(VLGitRepositoryDidUpdateNotification);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.constFirst().repositoryID, record->objectID());

    notifications.clear();
    // With its folder gone the reload has to fail, and the failure must still leave its mark: the
    // record turns invalid and one update is announced, so that listeners do not go on showing the
    // old state.
    ASSERT_TRUE(QDir(repo).removeRecursively());
    ErrorPtr error;
    EXPECT_FALSE(command([&](ErrorPtr* e) { return manager.reloadRepository(record, e); },
                         [&](auto handler) { manager.reloadRepository(record, handler); }, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(mainRecord(record->objectID())->isValid());
    EXPECT_EQ(notifications.named(VLGitRepositoryDidUpdateNotification).size(), 1);
}

TEST_F(RepositoryManagerFixture, anAsynchronousCommandWithoutHandlerStillRunsAndAnnounces)
{
    VLGitRepositoryManager manager;
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    // The empty handler is given with its type because a plain nullptr would select the blocking
    // overload, which takes an error pointer there. With no handler to wait for, the announcement
    // is the sign that the command ran.
    manager.fetchOrCreateRepositoryWithFileURL(QUrl::fromLocalFile(repo),
                                               VLGitRepositoryManager::RepositoryIDCompletionHandler());
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !notifications.named(VLGitRepositoriesDidUpdateNotification).isEmpty(); }));
}

TEST_F(RepositoryManagerFixture, theLastOpenedDateIsStoredWithoutTouchingOtherUnsavedEdits)
{
    VLGitRepositoryManager manager;
    const auto opened = makeRecord(QStringLiteral("opened"));
    const auto edited = makeRecord(QStringLiteral("edited"));
    edited->setUserDescription(QStringLiteral("unsaved"));
    // One second of margin allows for a date kept with less precision. If the command runs at
    // 10:00:05.700, the limit is 10:00:04.700, and a date cut to 10:00:05 still passes.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    manager.updateLastOpenedDateForRepository(opened);
    // Saved away from the main thread: the update is told once the record has it.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !notifications.named(VLGitRepositoryDidUpdateNotification).isEmpty(); }));
    EXPECT_GE(opened->lastOpenedDate(), before);
    // The date was stored without saving the main context as a whole, which would have written
    // this edit too.
    EXPECT_TRUE(edited->hasChanges());
    const auto updates = notifications.named(VLGitRepositoryDidUpdateNotification);
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.constFirst().repositoryID, opened->objectID());

    // In the store, as the next start reads it.
    const auto reader = ManagedObjectContext::create(ConcurrencyType::PrivateQueue,
                                                     mainContext().persistentStoreCoordinator());
    QDateTime stored;
    // A context with a private queue may be used only on that queue. The call blocks until the
    // block is done, which is why it can write to the local variable by reference.
    reader->performAndWait([&] {
        if (const auto record = VLGitRepository::repositoryWithID(opened->objectID(), *reader, nullptr))
            stored = record->lastOpenedDate();
    });
    // Had the record not been found, stored would still be an invalid date and this comparison
    // would fail.
    EXPECT_EQ(stored, opened->lastOpenedDate());
    EXPECT_GE(stored, before);
}

TEST_P(RepositoryManagerTest, creatingARepositoryMakesItsRecordAndRefusesAFolderThatHoldsOne)
{
    const QUrl url = folderURL(QStringLiteral("new"));
    ObjectID id;
    ErrorPtr error;
    // The variants are told apart here because command() passes on success alone, while this test
    // needs the new ID too.
    if (isAsynchronous()) {
        AsyncResult<ObjectID> result;
        manager.createRepositoryAtFileURL(url, result.handler());
        result.wait();
        id = std::get<0>(result.value);
        error = result.error;
    } else {
        id = manager.createRepositoryAtFileURL(url, &error);
        drainMainQueue();
    }
    // A null ID means failure. The message is built only then, and the error may be null even so,
    // hence the check inside it.
    ASSERT_FALSE(id.isNull()) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(mainRecord(id)->isValid());
    // Asks git and not the manager: exit status 0 means that git finds a repository from inside
    // the new folder.
    EXPECT_EQ(
        folders.gitStatus({QStringLiteral("rev-parse"), QStringLiteral("--git-dir")}, QStringLiteral("new")),
        0);
    ASSERT_EQ(notifications.named(VLGitRepositoriesDidUpdateNotification).size(), 1);

    notifications.clear();
    // The same URL now holds a repository. The second attempt gives a null ID and an error that
    // names the folder, and it announces nothing; it uses the blocking call in both variants.
    EXPECT_TRUE(manager.createRepositoryAtFileURL(url, &error).isNull());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitCreateRepositoryError));
    EXPECT_EQ(VLGitErrors::gitRepositoryPath(*error), url.toLocalFile());
    drainMainQueue();
    EXPECT_TRUE(notifications.named(VLGitRepositoriesDidUpdateNotification).isEmpty());
}

TEST_P(RepositoryManagerTest, aWrittenDescriptionReachesTheRecordAtTheNextReload)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const ObjectID id = manager.fetchOrCreateRepositoryWithFileURL(QUrl::fromLocalFile(repo), nullptr);
    const auto record = mainRecord(id);
    ASSERT_TRUE(record);
    // A string sets the description and nullopt takes it away, which the two halves of the test
    // try in turn.
    const auto setDescription = [&](const std::optional<QString>& description) {
        return command(
            [&](ErrorPtr* error) { return manager.setUserDescription(description, record, error); },
            [&](auto handler) { manager.setUserDescription(description, record, std::move(handler)); });
    };

    ErrorPtr error;
    ASSERT_TRUE(setDescription(QStringLiteral("Tools for the lab")));
    // Writing the description is announced as a change of the repository. The record itself is
    // compared only after a reload, which reads the written text back.
    ASSERT_EQ(notifications.named(VLGitRepositoryDidChangeNotification).size(), 1);
    ASSERT_TRUE(manager.reloadRepository(record, &error));
    EXPECT_EQ(mainRecord(id)->userDescription(), QStringLiteral("Tools for the lab"));

    ASSERT_TRUE(setDescription(std::nullopt));
    ASSERT_TRUE(manager.reloadRepository(record, &error));
    // Without a description the record gives an empty text after the reload, not the one it had
    // before.
    EXPECT_TRUE(mainRecord(id)->userDescription().isEmpty());
}

TEST_F(RepositoryManagerFixture, creatingARepositoryInAFolderWithFilesKeepsThem)
{
    VLGitRepositoryManager manager;
    // The folder holds a file but no repository, so creating one here differs from the refused
    // case, where git's own data is present already.
    folders.writeFile(QStringLiteral("notes/todo.txt"), "keep me\n");
    ErrorPtr error;
    const ObjectID id = manager.createRepositoryAtFileURL(folderURL(QStringLiteral("notes")), &error);
    ASSERT_FALSE(id.isNull()) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(mainRecord(id)->isValid());
    EXPECT_EQ(folders.git({QStringLiteral("status"), QStringLiteral("--porcelain")}, QStringLiteral("notes")),
              "?? todo.txt\n");
}

TEST_F(RepositoryManagerFixture, creatingARepositoryWhereNothingCanBeWrittenFailsWithTheCreationError)
{
    VLGitRepositoryManager manager;
    folders.writeFile(QStringLiteral("file"), "a plain file\n");
    // The parent of this path is a regular file, so no folder can be made below it, whoever runs
    // the test.
    QStringList paths{folders.path(QStringLiteral("file/new"))};
    // Permissions do not stop the superuser, a file in the way does.
    if (geteuid() != 0) {
        QDir().mkpath(folders.path(QStringLiteral("locked")));
        // Reading and entering are allowed but writing is not, so the folder can be visited while
        // nothing can be created in it.
        QFile::setPermissions(folders.path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
        paths.append(folders.path(QStringLiteral("locked/new")));
    }
    for (const QString& path : paths) {
        ErrorPtr error;
        EXPECT_TRUE(manager.createRepositoryAtFileURL(QUrl::fromLocalFile(path), &error).isNull())
            << path.toStdString();
        // Ends the test when there is no error, as the lines after it dereference the pointer.
        ASSERT_TRUE(error) << path.toStdString();
        EXPECT_EQ(error->domain(), QLatin1String(VLGitErrorDomain));
        EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitCreateRepositoryError));
        // The error names the folder that was asked for, not the parent that stood in the way.
        EXPECT_EQ(VLGitErrors::gitRepositoryPath(*error), path);
    }
    drainMainQueue();
    EXPECT_TRUE(notifications.named(VLGitRepositoriesDidUpdateNotification).isEmpty());
    // A failed creation must not leave a record behind for a repository that never came to be.
    EXPECT_TRUE(
        VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(mainContext(), nullptr)->isEmpty());
}

TEST_P(RepositoryManagerTest, statisticsCountAuthorsAndCommittersOverAllRefsAndStoreTheTree)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const auto git = [&](const QStringList& arguments) {
        return folders.git(arguments, QStringLiteral("repo"));
    };
    // The commit made on this branch stays off main, so it is counted only if the statistics
    // follow all refs and not just the current branch.
    git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("side")});
    folders.writeFile(QStringLiteral("repo/docs/guide.md"), "side\n");
    git({QStringLiteral("add"), QStringLiteral("-A")});
    // The option replaces the author and leaves the committer as it is, which makes the two counts
    // differ for the same commit.
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("Guide"),
         QStringLiteral("--author=Ada Lovelace <ada@example.com>")});
    // Back on main before the next commit, so that side keeps one commit that main does not have.
    git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")});
    folders.writeFile(QStringLiteral("repo/src/main.c"), "int main(void) { return 0; }\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Program"));
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());

    const auto counts = [&] {
        // The key joins name and email, the value is the pair of authored and committed counts.
        // The lookup goes through mainRecord so that the contributors are read after the queue has
        // been drained.
        QMap<QString, QPair<quint64, quint64>> result;
        for (const auto& contributor : mainRecord(record->objectID())->allContributors())
            result.insert(contributor->name() + u' ' + contributor->email(),
                          {contributor->numberOfAuthoredCommits(), contributor->numberOfCommittedCommits()});
        return result;
    };
    ErrorPtr error;
    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.reloadStatsForRepository(record, e); },
                        [&](auto handler) { manager.reloadStatsForRepository(record, handler); }, &error))
        << (error ? error->debugDescription().toStdString() : "");
    // Three commits exist: the first one of makeRepository, Guide and Program. Test Author wrote
    // the first and the last, giving 2, Ada wrote Guide, giving 1, and Test Committer committed
    // all of them, giving 3 without having written one.
    QMap<QString, QPair<quint64, quint64>> expected{
        {QStringLiteral("Test Author author@example.com"), {2, 0}},
        {QStringLiteral("Ada Lovelace ada@example.com"), {1, 0}},
        {QStringLiteral("Test Committer committer@example.com"), {0, 3}},
    };
    EXPECT_EQ(counts(), expected);
    const auto stats = notifications.named(VLGitRepositoryDidUpdateStatsNotification);
    ASSERT_EQ(stats.size(), 1);
    EXPECT_EQ(stats.constFirst().repositoryID, record->objectID());

    // Ada's only commit goes with its branch, and so does her record.
    git({QStringLiteral("branch"), QStringLiteral("-q"), QStringLiteral("-D"), QStringLiteral("side")});
    // A second run over the same record shows that counts are replaced and not added to: adding
    // would give Test Author 4 instead of 2.
    ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.reloadStatsForRepository(record, e); },
                        [&](auto handler) { manager.reloadStatsForRepository(record, handler); }));
    expected.remove(QStringLiteral("Ada Lovelace ada@example.com"));
    // The deleted branch takes one commit out of reach, so the committer goes from 3 to 2 while
    // Test Author, who did not write it, keeps 2.
    expected[QStringLiteral("Test Committer committer@example.com")] = {0, 2};
    EXPECT_EQ(counts(), expected);
}

TEST_P(RepositoryManagerTest, statisticsOfARepositoryWithoutCommitsCountNobody)
{
    const QString repo = folders.makeRepository(QStringLiteral("empty"), false);
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());
    ErrorPtr error;
    // Having no commits is a valid state and not a failure: the command succeeds, announces its
    // statistics once and leaves the record without contributors.
    EXPECT_TRUE(command([&](ErrorPtr* e) { return manager.reloadStatsForRepository(record, e); },
                        [&](auto handler) { manager.reloadStatsForRepository(record, handler); }, &error))
        << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(notifications.named(VLGitRepositoryDidUpdateStatsNotification).size(), 1);
    EXPECT_TRUE(mainRecord(record->objectID())->allContributors().isEmpty());
}

TEST_P(RepositoryManagerTest, theGitIdentityIsWrittenWhereGivenAndAnEmptyValueRemovesIt)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());
    // The exit status is asked first because git config fails for a key that is not set; this
    // keeps a missing key, nullopt, apart from an empty value. The --local option leaves global
    // settings out of the answer.
    const auto localValue = [&](const QString& key) {
        return folders.gitStatus({QStringLiteral("config"), QStringLiteral("--local"), key},
                                 QStringLiteral("repo")) == 0
                   ? std::optional(QString::fromUtf8(
                         folders
                             .git({QStringLiteral("config"), QStringLiteral("--local"), key},
                                  QStringLiteral("repo"))
                             .trimmed()))
                   : std::nullopt;
    };

    notifications.clear();
    ASSERT_TRUE(command(
        [&](ErrorPtr* e) {
            // The name begins with two dashes, which git would take for an option if it were not
            // passed as a value, and the key contains a space that must survive.
            return manager.setUserName(QStringLiteral("--Grace Hopper"), QStringLiteral("grace@example.com"),
                                       QStringLiteral("ABCD 1234"), record, e);
        },
        [&](auto handler) {
            manager.setUserName(QStringLiteral("--Grace Hopper"), QStringLiteral("grace@example.com"),
                                QStringLiteral("ABCD 1234"), record, handler);
        }));
    EXPECT_EQ(localValue(QStringLiteral("user.name")), QStringLiteral("--Grace Hopper"));
    EXPECT_EQ(localValue(QStringLiteral("user.email")), QStringLiteral("grace@example.com"));
    EXPECT_EQ(localValue(QStringLiteral("user.signingkey")), QStringLiteral("ABCD 1234"));
    const auto changes = notifications.named(VLGitRepositoryDidChangeNotification);
    // Three values are written by one command, and listeners hear of them once.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.constFirst().repositoryID, record->objectID());

    // An empty name and a missing email ask for different things: QString() removes user.name,
    // while nullopt leaves user.email alone. The signing key is passed as nullopt in the same way
    // and also keeps its value.
    ASSERT_TRUE(
        command([&](ErrorPtr* e) { return manager.setUserName(QString(), std::nullopt, record, e); },
                [&](auto handler) { manager.setUserName(QString(), std::nullopt, record, handler); }));
    EXPECT_EQ(localValue(QStringLiteral("user.name")), std::nullopt);
    EXPECT_EQ(localValue(QStringLiteral("user.email")), QStringLiteral("grace@example.com"));
    EXPECT_EQ(localValue(QStringLiteral("user.signingkey")), QStringLiteral("ABCD 1234"));
}

TEST_P(RepositoryManagerTest, gpgSigningIsWrittenAndAFailedWriteIsStillAnnounced)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());
    // Switching off comes second, so it has a true to replace. It is written as an explicit false,
    // and the key stays in the configuration.
    for (const bool enabled : {true, false}) {
        ASSERT_TRUE(command([&](ErrorPtr* e) { return manager.setGPGSigningEnabled(enabled, record, e); },
                            [&](auto handler) { manager.setGPGSigningEnabled(enabled, record, handler); }));
        EXPECT_EQ(folders.git(
                      {QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("commit.gpgsign")},
                      QStringLiteral("repo")),
                  enabled ? "true\n" : "false\n");
    }

    // Drops what the two writes before have announced, so the single change counted at the end is
    // that of the failed write.
    notifications.clear();
    // Without the folder there is no configuration to write to, so the command must fail. It still
    // announces a change.
    ASSERT_TRUE(QDir(repo).removeRecursively());
    ErrorPtr error;
    EXPECT_FALSE(command([&](ErrorPtr* e) { return manager.setGPGSigningEnabled(true, record, e); },
                         [&](auto handler) { manager.setGPGSigningEnabled(true, record, handler); }, &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeNotification).size(), 1);
}

TEST_P(RepositoryManagerTest, externalToolsAreConfiguredSoThatTheShellSeesTheirPathAsOneWord)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const QList<ObjectID> ids = fetchOrCreate({QUrl::fromLocalFile(repo)});
    ASSERT_EQ(ids.size(), 1);
    const auto record = mainRecord(ids.constFirst());
    // A tool that prints each argument it gets on a line of its own.
    const QString tool = folders.path(QStringLiteral("my \"tools\" $HOME `x`/compare"));
    // The path has spaces, double quotes, a dollar sign and backticks, all of which a shell would
    // split or expand if they were not quoted. printf repeats its format for each argument, so
    // three arguments come out as three lines.
    folders.writeFile(QStringLiteral("my \"tools\" $HOME `x`/compare"), "#!/bin/sh\nprintf '%s\\n' \"$@\"\n");
    // The configured command starts the script by its path, which needs the execute permission
    // besides reading.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    notifications.clear();
    ASSERT_TRUE(command(
        [&](ErrorPtr* e) {
            return manager.configureGitDiffToolWithName(QStringLiteral("cmp"), tool, true, record, e);
        },
        [&](auto handler) {
            manager.configureGitDiffToolWithName(QStringLiteral("cmp"), tool, true, record, handler);
        }));
    ASSERT_TRUE(command(
        [&](ErrorPtr* e) {
            return manager.configureGitMergeToolWithName(QStringLiteral("cmp"), tool, record, e);
        },
        [&](auto handler) {
            manager.configureGitMergeToolWithName(QStringLiteral("cmp"), tool, record, handler);
        }));
    // Setting up a tool is silent: no notification of any recorded name was posted by either
    // command.
    EXPECT_TRUE(notifications.isEmpty());
    // The merge tool call has no parameter for trusting the exit code, yet the setting must be
    // true afterwards.
    EXPECT_EQ(folders.git({QStringLiteral("config"), QStringLiteral("--local"),
                           QStringLiteral("mergetool.cmp.trustExitCode")},
                          QStringLiteral("repo")),
              "true\n");

    const auto run = [&](const char* key) {
        // git ends its output with a newline, and chopping one character leaves the command
        // exactly as it is stored.
        const QString command = QString::fromUtf8(
            folders
                .git({QStringLiteral("config"), QStringLiteral("--local"), QString::fromLatin1(key)},
                     QStringLiteral("repo"))
                .chopped(1));
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // git hands a tool its files in these variables. Each value has a space, so a command that
        // did not quote $LOCAL would print "LOCAL" and "file" on two lines instead of "LOCAL file"
        // on one.
        for (const char* name : {"LOCAL", "REMOTE", "BASE", "MERGED"})
            environment.insert(QString::fromLatin1(name),
                               QStringLiteral("%1 file").arg(QString::fromLatin1(name)));
        shell.setProcessEnvironment(environment);
        // The shell parses the stored command in full, so the test covers the quoting of the
        // tool's path and of the variables together.
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        shell.waitForFinished();
        return QString::fromUtf8(shell.readAllStandardOutput());
    };
    // The diff tool gets three files and the merge tool four, with BASE between REMOTE and MERGED.
    // The order matters, since a tool tells the files apart by their position.
    EXPECT_EQ(run("difftool.cmp.cmd"), QStringLiteral("LOCAL file\nREMOTE file\nMERGED file\n"));
    EXPECT_EQ(run("mergetool.cmp.cmd"), QStringLiteral("LOCAL file\nREMOTE file\nBASE file\nMERGED file\n"));
}

namespace {

// The inner path starts at the root of the test folders and not at the repository, hence the
// leading "repo/" in the cases below.
struct FolderCase {
    RepositoryState state;
    const char* inner; // a folder inside the repository, made when missing
    bool sameRecord;   // whether it opens the repository's record or one of its own
};

class RepositoryFolderTest : public RepositoryManagerFixture,
                             public ::testing::WithParamInterface<FolderCase> {
protected:
    // Uses the handler variant only, since the parameter of this suite is taken by the folder
    // case. A function that returns a value cannot use the ASSERT macros, so it goes on after a
    // failure and the caller checks the ID for null.
    ObjectID fetchOrCreate(const QString& relative)
    {
        AsyncResult<ObjectID> result;
        manager.fetchOrCreateRepositoryWithFileURL(folderURL(relative), result.handler());
        EXPECT_TRUE(result.wait());
        EXPECT_FALSE(result.error);
        return std::get<0>(result.value);
    }

    VLGitRepositoryManager manager;
};

} // namespace

// The way folders are opened: git resolves the folder, so a repository gets one record however it
// is reached, and only the first request announces it.
TEST_P(RepositoryFolderTest, aRepositoryIsRecordedOnceWhicheverOfItsFoldersIsGiven)
{
    folders.makeRepository(GetParam().state);
    const QString inner = QString::fromLatin1(GetParam().inner);
    // Does nothing when the folder is there already, so cases with an existing inner folder and
    // cases without one share this line.
    QDir().mkpath(folders.path(inner));

    const ObjectID repositoryID = fetchOrCreate(QStringLiteral("repo"));
    ASSERT_FALSE(repositoryID.isNull());
    const auto announced = notifications.named(VLGitRepositoriesDidUpdateNotification);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.constFirst().changeset->insertedObjectIDs(), QSet<ObjectID>({repositoryID}));
    const auto record = mainRecord(repositoryID);
    ASSERT_TRUE(record);
    // The record stores the top folder of the repository, and for each state that is the folder
    // the test asked for here.
    EXPECT_EQ(record->fileURL(), folderURL(QStringLiteral("repo")));
    EXPECT_EQ(record->isBare(), GetParam().state == RepositoryState::Bare);

    notifications.clear();
    // Asking for the same folder again gives the same record silently in every case. Notifications
    // are therefore still empty when the inner folder is opened next.
    EXPECT_EQ(fetchOrCreate(QStringLiteral("repo")), repositoryID);
    EXPECT_TRUE(notifications.named(VLGitRepositoriesDidUpdateNotification).isEmpty());
    const ObjectID innerID = fetchOrCreate(inner);
    EXPECT_FALSE(innerID.isNull());
    // Inside one repository the IDs are equal and nothing is announced. A submodule is a
    // repository of its own: its ID differs, and being new it is announced, so both comparisons
    // turn to false together.
    EXPECT_EQ(innerID == repositoryID, GetParam().sameRecord);
    EXPECT_EQ(notifications.named(VLGitRepositoriesDidUpdateNotification).isEmpty(), GetParam().sameRecord);
}

// A bare repository has no work tree, so its inner folder is one of git's own, refs/heads. The
// submodule is the one case that expects a record of its own.
INSTANTIATE_TEST_SUITE_P(Folders, RepositoryFolderTest,
                         ::testing::Values(FolderCase{RepositoryState::DetachedHead, "repo/src/deep", true},
                                           FolderCase{RepositoryState::Bare, "repo/refs/heads", true},
                                           FolderCase{RepositoryState::LinkedWorktree, "repo/src", true},
                                           FolderCase{RepositoryState::Shallow, "repo/src", true},
                                           FolderCase{RepositoryState::Submodule, "repo/sub", false}),
                         [](const auto& info) {
                             return repositoryStateName(info.param.state).toStdString();
                         });

// Folders handed over together are looked up in one command, side by side: each gets its
// repository's record in its place, folders of one repository share it, and a folder in none gets
// a null ID.
TEST_F(RepositoryManagerFixture, eachFolderOfABatchGetsItsRepositorysRecordInItsPlace)
{
    VLGitRepositoryManager manager;
    const QStringList repositories = {QStringLiteral("known"), QStringLiteral("one"), QStringLiteral("two"),
                                      QStringLiteral("three"), QStringLiteral("four")};
    for (const QString& name : repositories)
        folders.makeRepository(name, false);
    // One given folder lies deep inside a repository and another, plain, in none, so the batch
    // mixes both with the top folders.
    QDir().mkpath(folders.path(QStringLiteral("two/src/deep")));
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    // This repository has its record before the batch starts. Its announcement is drained and
    // cleared, which leaves only the records made by the batch to be counted.
    const ObjectID knownID =
        manager.fetchOrCreateRepositoryWithFileURL(folderURL(QStringLiteral("known")), nullptr);
    ASSERT_FALSE(knownID.isNull());
    drainMainQueue();
    notifications.clear();

    // The folder one is given twice as it is, and two once through an inner folder and once
    // directly, so the lookups of one batch meet the same repository more than once.
    const QStringList given = {QStringLiteral("one"),   QStringLiteral("two/src/deep"),
                               QStringLiteral("plain"), QStringLiteral("known"),
                               QStringLiteral("three"), QStringLiteral("two"),
                               QStringLiteral("four"),  QStringLiteral("one")};
    QList<QUrl> urls;
    for (const QString& folder : given)
        urls.append(folderURL(folder));
    AsyncResult<QList<ObjectID>, QList<ErrorPtr>> result;
    manager.fetchOrCreateRepositoryOfEachFileURL(urls, result.handler());
    ASSERT_TRUE(result.wait());
    // One folder without a repository does not fail the batch: the error of the whole command
    // stays null, and the reason for that folder is in the second list.
    ASSERT_FALSE(result.error);
    const QList<ObjectID> ids = std::get<0>(result.value);
    const QList<ErrorPtr> lookupErrors = std::get<1>(result.value);
    // Both lists must be as long as the input, because a result belongs to its folder by index
    // alone; the loop below relies on it.
    ASSERT_EQ(ids.size(), given.size());
    ASSERT_EQ(lookupErrors.size(), given.size());
    // Follows the order of the given folders: two/src/deep at index 1 leads to two, and QString()
    // at index 2 marks the folder that has no repository.
    const QStringList expectedFolders = {
        QStringLiteral("one"),   QStringLiteral("two"),   QString(),
        QStringLiteral("known"), QStringLiteral("three"), QStringLiteral("two"),
        QStringLiteral("four"),  QStringLiteral("one")};
    // Collects the IDs as a set, so a repository found at two places counts once.
    QSet<ObjectID> made;
    for (qsizetype index = 0; index < ids.size(); ++index) {
        // Adds the folder's name to each failure message in this turn of the loop, where the line
        // number alone would not tell which folder it was.
        SCOPED_TRACE(given[index].toStdString());
        if (expectedFolders[index].isEmpty()) {
            EXPECT_TRUE(ids[index].isNull());
            ASSERT_TRUE(lookupErrors[index]) << "git's reason comes with the folder";
            EXPECT_TRUE(lookupErrors[index]->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
            continue;
        }
        EXPECT_FALSE(lookupErrors[index]);
        const auto record = mainRecord(ids[index]);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->fileURL(), folderURL(expectedFolders[index]));
        if (ids[index] != knownID)
            made.insert(ids[index]);
    }
    EXPECT_EQ(ids[3], knownID);
    // Of eight places one has no repository and one is known, which leaves six; one and two fill
    // two places each, so four records are new.
    EXPECT_EQ(made.size(), 4);
    const auto announced = notifications.named(VLGitRepositoriesDidUpdateNotification);
    ASSERT_EQ(announced.size(), 1);
    // The whole batch is announced at once, with the four new records and neither the known one
    // nor any duplicate.
    EXPECT_EQ(announced.constFirst().changeset->insertedObjectIDs(), made);
}
