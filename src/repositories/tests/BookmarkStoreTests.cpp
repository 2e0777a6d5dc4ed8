/*
 * Tests importing, backing up and restoring bookmarks, and the queue that runs the commands.
 * Imports are checked for how they match repositories to existing records and identifiers. The
 * restore tests drive the initializer, whose first argument is a function that tells whether the
 * store was rebuilt; only then is the backup read. Results are compared through the fixture's
 * tree(), after events have been processed so that the main context shows what the commands saved.
 */
#include "BookmarkStoreFixture.h"

#include "MainQueue.h"
#include "VLBookmark.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkContextManager.h"
#include "VLBookmarkManager.h"
#include "VLBookmarkOperation.h"
#include "VLBookmarkQueue.h"
#include "VLBookmarksInitializer.h"
#include "VLGitRepository.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <future>

namespace {

TEST_F(BookmarkStore, importingBookmarksEachRepositoryOnceAndMakesMissingRecords)
{
    ErrorPtr error;
    ASSERT_TRUE(manager().createRootBookmarkIfNeeded(&error));
    // Bookmarking two beforehand, at the top, gives the next import a repository that it must
    // leave where it is.
    const auto first = manager().importBookmarksFromBookmarkDescriptions(
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(two->fileURL())}, std::nullopt, 0,
        &error);
    ASSERT_TRUE(first);
    const auto ids = manager().importBookmarksFromBookmarkDescriptions(sampleTree(), std::nullopt, 0, &error);
    ASSERT_TRUE(ids) << error->debugDescription().toStdString();
    EXPECT_EQ(ids->size(), 3); // Work, one and New; two keeps its bookmark
    QCoreApplication::processEvents();
    // The new entries go in at index 0, before two. Work holds only one, because two is not moved
    // into it.
    EXPECT_EQ(tree(), QStringLiteral("Work/one) New two"));
    const auto created =
        VLGitRepository::fetchRepositoryWithFileURL(folderURL(QStringLiteral("new")), mainContext(), &error);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->bookmark());
}

TEST_F(BookmarkStore, anImportFindsEachFolderUnderAnySpellingAndGivesEachIdentifierToOneRecord)
{
    ErrorPtr error;
    ASSERT_TRUE(manager().importBookmarksFromBookmarkDescriptions(
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(two->fileURL())}, std::nullopt, 0, &error));
    // An identifier that no record has yet; two of the descriptions below compete for it.
    const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto bookmark = [](const QUrl& url, const QString& identifier, const char* title) {
        return VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(url, identifier, QString::fromLatin1(title));
    };
    auto group = VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(QStringLiteral("Group"));
    group.setChildren({bookmark(folderURL(QStringLiteral("inner")), {}, "Inner")});
    const QList<VLBookmarkDescription> descriptions = {
        // The stored record, spelled otherwise.
        bookmark(QUrl::fromLocalFile(one->fileURL().toLocalFile() + QStringLiteral("/./")), {}, "One"),
        // An identifier a record has already is not taken again.
        bookmark(folderURL(QStringLiteral("new")), one->uuid(), "New"),
        // The folder made a moment ago in this import, spelled otherwise: not bookmarked twice.
        bookmark(QUrl::fromLocalFile(folderURL(QStringLiteral("new")).toLocalFile() + QStringLiteral("/../new/")), {},
                 "New again"),
        bookmark(folderURL(QStringLiteral("other")), fresh, "Other"),
        // The identifier the record before took in this import.
        bookmark(folderURL(QStringLiteral("third")), fresh, "Third"),
        group,
    };
    // Seven bookmarks are described, counting the one inside Group. "New again" leads to the
    // folder that New has just taken, so six are made.
    const auto ids = manager().importBookmarksFromBookmarkDescriptions(descriptions, std::nullopt, 0, &error);
    ASSERT_TRUE(ids) << error->debugDescription().toStdString();
    EXPECT_EQ(ids->size(), 6); // One, New, Other, Third, Group and Inner
    QCoreApplication::processEvents();
    EXPECT_EQ(tree(), QStringLiteral("One New Other Third Group/Inner) two"));
    // Looks a record up by the plain spelling of its folder, whatever spelling the import was
    // given.
    const auto record = [&](const char* name) {
        return VLGitRepository::fetchRepositoryWithFileURL(folderURL(QString::fromLatin1(name)), mainContext(), &error);
    };
    EXPECT_EQ(record("one")->uuid(), one->uuid());
    // The record is found again and keeps its identifier, while the bookmark takes the title from
    // the description.
    EXPECT_EQ(record("one")->bookmark()->name(), QStringLiteral("One"));
    EXPECT_NE(record("new")->uuid(), one->uuid());
    EXPECT_EQ(record("other")->uuid(), fresh);
    // The first description to use the new identifier keeps it; the record for "third" gets
    // another one and is still made.
    EXPECT_NE(record("third")->uuid(), fresh);
    const auto repositories = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(mainContext(), &error);
    EXPECT_EQ(repositories->size(), 6); // one, two, new, other, third and inner
}

TEST_F(BookmarkStore, aBackupRefillsARebuiltStoreWithItsTreeAndIdentifiers)
{
    const auto path = backupFolder.filePath(QString::fromLatin1(VLBookmarksBackupFileName));
    // Copied now, because emptyStore() deletes the record it comes from.
    const auto oneIdentifier = one->uuid();
    ErrorPtr error;
    ASSERT_TRUE(manager().importBookmarksFromBookmarkDescriptions(sampleTree(), std::nullopt, 0, &error));
    // This initializer serves only to set the backup location, without which createBackup() fails.
    VLBookmarksInitializer({}, backupFolder.path()).configureBackupFileURL();
    ASSERT_TRUE(manager().createBackup(&error));
    QCoreApplication::processEvents();
    emptyStore();

    VLBookmarksInitializer initializer([] { return true; }, backupFolder.path());
    EXPECT_TRUE(initializer.initialize(&error));
    EXPECT_FALSE(error);
    // Four bookmarks: the group Work, one and two inside it, and New.
    EXPECT_EQ(initializer.restoredBookmarkCount(), 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree(), QStringLiteral("Work/one two) New"));
    // The record was deleted with the store's contents, so this one was made by the restore and
    // has its identifier from the backup.
    EXPECT_EQ(VLGitRepository::fetchRepositoryWithFileURL(one->fileURL(), mainContext(), &error)->uuid(),
              oneIdentifier);
    EXPECT_TRUE(QFile::exists(path));

    // A second restore brings the folders again, empty: every repository is bookmarked already.
    ASSERT_TRUE(manager().restoreBackup(&error));
    QCoreApplication::processEvents();
    // The restored group is placed before the one that was there.
    EXPECT_EQ(tree(), QStringLiteral("Work/) Work/one two) New"));
}

TEST_F(BookmarkStore, aBackupThatCannotBeRestoredIsKeptAsideAndReported)
{
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"not a property list", QByteArrayLiteral("garbage")},
        {"array top level",
         QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto path = backupFolder.filePath(QString::fromLatin1(VLBookmarksBackupFileName));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testCase.contents);
        file.close();
        VLBookmarksInitializer initializer([] { return true; }, backupFolder.path());
        ErrorPtr error;
        // A failed restore does not stop the start: initialize() returns true and still fills in
        // the error. Callers that want to report the failure have to look at the error or at
        // restoreError(), not at the result alone.
        EXPECT_TRUE(initializer.initialize(&error));
        EXPECT_TRUE(error);
        EXPECT_TRUE(initializer.restoreError());
        EXPECT_FALSE(initializer.restoredBookmarkCount());
        // The file is gone from its usual name but survives under the path the initializer gives,
        // with the same bytes.
        EXPECT_FALSE(QFile::exists(path));
        QFile aside(initializer.setAsideBackupPath());
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), testCase.contents);
        // The tree is empty but has a root, so the bookmarks can be used after the failure.
        EXPECT_EQ(tree(), QString());
    }
}

TEST_F(BookmarkStore, aStoreThatOpenedNormallyNeverReadsTheBackupAndAnEarlierFileIsTakenOver)
{
    QFile earlier(backupFolder.filePath(QString::fromLatin1(VLBookmarksEarlierBackupFileName)));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // These contents cannot be restored, so any attempt to read them as a backup would show up as
    // an error below.
    earlier.write("garbage");
    earlier.close();
    VLBookmarksInitializer initializer([] { return false; }, backupFolder.path());
    ErrorPtr error;
    EXPECT_TRUE(initializer.initialize(&error));
    EXPECT_FALSE(error);
    EXPECT_FALSE(initializer.restoredBookmarkCount());
    // The earlier file is copied to the current name and not moved, since both exist afterwards.
    EXPECT_TRUE(QFile::exists(backupFolder.filePath(QString::fromLatin1(VLBookmarksBackupFileName))));
    EXPECT_TRUE(earlier.exists());
    EXPECT_EQ(tree(), QString());
}

TEST_F(BookmarkStore, aBackupWithoutLocationFailsBothWays)
{
    ErrorPtr error;
    // The fixture has cleared the location, and this test sets none.
    EXPECT_FALSE(manager().createBackup(&error));
    EXPECT_TRUE(error);
    std::promise<ErrorPtr> answer;
    manager().createBackupWithCompletionHandler([&answer](const ErrorPtr& e) { answer.set_value(e); });
    // get() blocks the main thread without processing events, so the handler has to be called
    // without the help of the main event loop.
    EXPECT_TRUE(answer.get_future().get());
}

// A bookmark operation that asks the manager synchronously, as a careless caller might.
class NestedCommandOperation : public VLBookmarkOperation {
public:
    using VLBookmarkOperation::VLBookmarkOperation;
    ErrorPtr nestedError;
    // Starts as true, so that a false afterwards can only come from the nested call.
    bool nestedResult = true;

protected:
    void executeBookmarkOperation() override
    {
        nestedResult = VLBookmarkManager(context()).createRootBookmarkIfNeeded(&nestedError);
    }
};

// Two imports are started without waiting for the first, then an operation calls a synchronous
// command from inside the queue. Waiting there would mean waiting for a queue that is busy with
// the waiting operation itself, so the nested call is expected to fail with an error.
TEST_F(BookmarkStore, commandsRunInOrderAndASynchronousCommandInsideOneIsRefused)
{
    std::promise<std::optional<QList<ObjectID>>> first;
    std::promise<std::optional<QList<ObjectID>>> second;
    manager().importBookmarksFromBookmarkDescriptions(
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(one->fileURL())}, std::nullopt, 0,
        [&](const auto& ids, const ErrorPtr&) {
            // The handler runs away from the main thread, so the result is handed over through a
            // promise.
            EXPECT_FALSE(MainQueue::isMainThread());
            first.set_value(ids);
        });
    // The second sees what the first saved: the repository is bookmarked already.
    manager().importBookmarksFromBookmarkDescriptions(
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(one->fileURL())}, std::nullopt, 0,
        [&](const auto& ids, const ErrorPtr&) { second.set_value(ids); });
    // The same repository is imported twice: the first import makes 1 bookmark, the second
    // succeeds with an empty list of IDs.
    EXPECT_EQ(first.get_future().get()->size(), 1);
    EXPECT_EQ(second.get_future().get()->size(), 0);

    const auto nested = std::make_shared<NestedCommandOperation>(
        VLBookmarkContextManager::defaultManager().backgroundContext());
    ErrorPtr error;
    // The refusal concerns the nested call alone; the operation around it still ends successfully.
    EXPECT_TRUE(VLBookmarkQueue::sharedQueue().runOperation(nested, &error));
    EXPECT_FALSE(nested->nestedResult);
    EXPECT_TRUE(nested->nestedError);
}

} // namespace
