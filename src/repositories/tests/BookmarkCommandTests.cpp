/*
 * Runs bookmark commands and actions against a real store and compares the resulting tree as text.
 * Commands are called on the manager directly, actions go through perform(), which waits for their
 * end. Both change the store away from the main context that tree() and idOf() read, so a test
 * processes events between a change and the next look at the tree. Most trees start from
 * makeSampleTree(), and bookmarks are found by name.
 */
#include "BookmarkStoreFixture.h"

#include "VLActionManager.h"
#include "VLBookmarkNotificationManager.h"
#include "VLCreateBookmarkAction.h"
#include "VLCreateBookmarkFolderAction.h"
#include "VLCreateBookmarksAction.h"
#include "VLDeleteBookmarksAction.h"
#include "VLMoveBookmarksToParentBookmarkAction.h"
#include "VLRenameBookmarkAction.h"
#include "VLSortChildBookmarksAction.h"
#include "VLValidateBookmarkRepositoriesAction.h"
#include "VLVelto2BookmarksMigrator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class BookmarkCommands : public BookmarkStore {
protected:
    void SetUp() override
    {
        // The base SetUp clears the backup location, so the location has to be set after it.
        BookmarkStore::SetUp();
        for (const char* name : {"a", "b", "c", "d", "x"})
            makeRecord(QString::fromLatin1(name));
        // Actions write the backup after each change, as at every start.
        VLBookmarkConfig::defaultConfig().setBackupFileURL(
            QUrl::fromLocalFile(backupFolder.filePath(QStringLiteral("bookmarks-v2.plist"))));
    }

    // P holds a b c d and the empty group Q; x is at the top.
    void makeSampleTree()
    {
        ErrorPtr error;
        // Clearing the tree first lets a test call this repeatedly and get the same start, as the
        // table of moves does for its rows.
        ASSERT_TRUE(manager().deleteAllBookmarks(&error));
        auto p = VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(QStringLiteral("P"));
        QList<VLBookmarkDescription> children;
        for (const char* name : {"a", "b", "c", "d"})
            children.append(VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
                folderURL(QString::fromLatin1(name))));
        children.append(VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(QStringLiteral("Q")));
        p.setChildren(children);
        ASSERT_TRUE(manager().importBookmarksFromBookmarkDescriptions(
            {p, VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(folderURL(QStringLiteral("x")))},
            std::nullopt, 0, &error));
        // Runs what the import left queued for the main thread, so that idOf() and tree() find the
        // new bookmarks in the main context.
        QCoreApplication::processEvents();
    }

    // "root" stands for the root bookmark. Any other name gives the first match, so names in a
    // test's tree should be unique; a name that is not there gives a null ID.
    ObjectID idOf(const QString& name)
    {
        ErrorPtr error;
        if (name == QLatin1String("root"))
            return VLBookmark::fetchRootBookmarkWithManagedObjectContext(mainContext(), &error)->objectID();
        const auto bookmarks = VLBookmark::fetchAllBookmarksWithManagedObjectContext(mainContext(), &error);
        for (const auto& bookmark : *bookmarks)
            if (bookmark->name() == name)
                return bookmark->objectID();
        return {};
    }
    std::shared_ptr<VLBookmark> bookmarkNamed(const QString& name)
    {
        ErrorPtr error;
        return VLBookmark::bookmarkWithID(idOf(name), mainContext(), &error);
    }

    // Performs the action as the application does and waits for its end.
    ErrorPtr perform(const std::shared_ptr<VLAction>& action)
    {
        // A null result means success, which is why tests expect false from a perform() that
        // should work. Events are processed while waiting, because the action may need the main
        // thread to reach its end.
        ErrorPtr error;
        bool ended = false;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& e) {
            error = e;
            ended = true;
        });
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        // One more pass handles what was queued just before the end, so a caller can read tree()
        // at once.
        QCoreApplication::processEvents();
        return error;
    }
};

TEST_F(BookmarkCommands, movesFollowTheirIndexesAndRefuseTheRootCyclesAndRepositoryParents)
{
    // An index counts places in the parent before the move, with the moved bookmarks still in it.
    // In a b c d, moving a to 2 means before c and gives b a c d; moving a and b to 3 means before
    // d and gives c a b d. An index of -1 or past the end appends, and several bookmarks land in
    // the order given, not in tree order. A refused move changes nothing: b stays in P when P,
    // listed with it, cannot go into its own child Q.
    const struct {
        QStringList moved;
        const char* parent;
        qsizetype index;
        const char* tree;
        bool fails;
    } cases[] = {
        {{"a"}, "P", 2, "P/b a c d Q/)) x", false},      {{"a"}, "P", 3, "P/b c a d Q/)) x", false},
        {{"a", "b"}, "P", 5, "P/c d Q/) a b) x", false}, {{"a", "b"}, "P", 3, "P/c a b d Q/)) x", false},
        {{"c", "a"}, "P", 0, "P/c a b d Q/)) x", false}, {{"x"}, "P", 1, "P/a x b c d Q/))", false},
        {{"a"}, "P", -1, "P/b c d Q/) a) x", false},     {{"a"}, "P", 99, "P/b c d Q/) a) x", false},
        {{"x", "a"}, "Q", 0, "P/b c d Q/x a)) ", false}, {{"P"}, "Q", 0, "P/a b c d Q/)) x", true},
        {{"P"}, "P", 0, "P/a b c d Q/)) x", true},       {{"root"}, "P", 0, "P/a b c d Q/)) x", true},
        {{"a"}, "x", 0, "P/a b c d Q/)) x", true},       {{"b", "P"}, "Q", 0, "P/a b c d Q/)) x", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.moved.join(QLatin1Char(',')).toStdString() + " to " + testCase.parent);
        // Rows that succeed change the tree, so it is rebuilt for every row. The IDs are looked up
        // after that, since those of the row before belong to deleted bookmarks.
        makeSampleTree();
        QList<ObjectID> ids;
        for (const auto& name : testCase.moved)
            ids.append(idOf(name));
        ErrorPtr error;
        EXPECT_EQ(manager().moveBookmarksWithIDs(ids, idOf(QString::fromLatin1(testCase.parent)),
                                                 testCase.index, &error),
                  !testCase.fails);
        // The result and the error have to agree: a refusal sets the error, a success leaves it
        // null.
        EXPECT_EQ(bool(error), testCase.fails);
        QCoreApplication::processEvents();
        // trimmed() removes the space that ends the row moving x and a into Q.
        EXPECT_EQ(tree(), QString::fromLatin1(testCase.tree).trimmed());
    }
}

TEST_F(BookmarkCommands, aMoveWithAGoneBookmarkMovesTheOthersAnnouncesThemAndReportsTheLookup)
{
    makeSampleTree();
    ErrorPtr error;
    // Creating a folder and deleting it again gives an ID that was valid once but has no bookmark
    // now.
    const auto gone =
        manager().createBookmarkFolderWithTitle(QStringLiteral("gone"), std::nullopt, 0, &error);
    ASSERT_TRUE(manager().deleteBookmarksWithIDs({gone}, &error));
    QCoreApplication::processEvents();
    // Recording starts after the setup's events have been processed, so the single notification
    // expected below is the move's own.
    notifications.record(VLBookmarksDidUpdateNotification);
    // False here does not mean that nothing happened: x has moved into Q although the lookup of
    // the first ID failed. Listing the gone ID first shows that the failure does not stop the
    // rest.
    EXPECT_FALSE(manager().moveBookmarksWithIDs({gone, idOf(QStringLiteral("x"))}, idOf(QStringLiteral("Q")),
                                                0, &error));
    EXPECT_TRUE(error);
    QCoreApplication::processEvents();
    EXPECT_EQ(tree(), QStringLiteral("P/a b c d Q/x))"));
    const auto posted = notifications.named(VLBookmarksDidUpdateNotification);
    ASSERT_EQ(posted.size(), 1);
    ASSERT_TRUE(posted.first().changeset);
    EXPECT_TRUE(posted.first().changeset->hasUpdates());
}

TEST_F(BookmarkCommands, foldersBookmarksRenamesSortsAndDeletesChangeTheTree)
{
    makeSampleTree();
    ErrorPtr error;
    // A folder past the end is appended; a repository bookmarked already keeps its bookmark.
    const auto folder =
        manager().createBookmarkFolderWithTitle(QStringLiteral("N"), idOf(QStringLiteral("P")), 99, &error);
    EXPECT_FALSE(folder.isNull());
    const auto x =
        VLGitRepository::fetchRepositoryWithFileURL(folderURL(QStringLiteral("x")), mainContext(), &error);
    // The ID that comes back is that of the existing bookmark, and x stays at the top instead of
    // moving into Q.
    EXPECT_EQ(manager().createBookmarkWithTitle({}, x->objectID(), idOf(QStringLiteral("Q")), &error),
              idOf(QStringLiteral("x")));
    // A new bookmark goes first in its parent.
    EXPECT_FALSE(
        manager().createBookmarkWithTitle({}, one->objectID(), idOf(QStringLiteral("P")), &error).isNull());
    EXPECT_TRUE(manager().renameBookmark(idOf(QStringLiteral("c")), QStringLiteral("0 c"), &error));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree(), QStringLiteral("P/one a b 0 c d Q/) N/)) x"));
    // The order ignores case and mixes groups with repositories: N comes after d and before one,
    // and Q comes last. A plain comparison by character code would put N and Q before a.
    EXPECT_TRUE(manager().sortChildBookmarksByNameOfParentBookmark(idOf(QStringLiteral("P")), &error));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree(), QStringLiteral("P/0 c a b d N/) one Q/)) x"));
    // A folder goes with what it holds; the root stays whatever is asked.
    EXPECT_TRUE(
        manager().deleteBookmarksWithIDs({idOf(QStringLiteral("P")), idOf(QStringLiteral("root"))}, &error));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree(), QStringLiteral("x"));
    // Deleting the bookmark leaves the repository's record in the store.
    EXPECT_TRUE(
        VLGitRepository::fetchRepositoryWithFileURL(folderURL(QStringLiteral("a")), mainContext(), &error));
    // The folder N was inside P and went with it, so its ID no longer leads to a bookmark.
    EXPECT_FALSE(manager().renameBookmark(folder, QStringLiteral("z"), &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(manager().deleteAllBookmarks(&error));
    QCoreApplication::processEvents();
    // An empty text means that the root is still there without children; tree() gives "no root"
    // otherwise.
    EXPECT_EQ(tree(), QString());
}

TEST_F(BookmarkCommands, actionsWriteTheBackupAfterEachChangeAndFailWhenItCannotBeWritten)
{
    makeSampleTree();
    const auto path = VLBookmarkConfig::defaultConfig().backupFileURL().toLocalFile();
    // Index 1 places the new group between a and b.
    const auto folderAction = std::make_shared<VLCreateBookmarkFolderAction>(
        QStringLiteral("New Group"), bookmarkNamed(QStringLiteral("P")), 1);
    EXPECT_FALSE(perform(folderAction));
    ASSERT_TRUE(folderAction->bookmark());
    EXPECT_EQ(folderAction->bookmark()->name(), QStringLiteral("New Group"));
    QFile backup(path);
    // The file is read right after perform(), so the backup has to be written before the action
    // reports its end.
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_TRUE(backup.readAll().contains("New Group"));
    backup.close();

    EXPECT_FALSE(perform(std::make_shared<VLRenameBookmarkAction>(bookmarkNamed(QStringLiteral("New Group")),
                                                                  QStringLiteral("Renamed"))));
    // The group P is moved together with a, which it holds. The bookmark a goes along inside P and
    // keeps its place there instead of becoming a sibling; only P and x are placed at the end of
    // the root.
    EXPECT_FALSE(perform(std::make_shared<VLMoveBookmarksToParentBookmarkAction>(
        QList{bookmarkNamed(QStringLiteral("P")), bookmarkNamed(QStringLiteral("a")),
              bookmarkNamed(QStringLiteral("x"))},
        bookmarkNamed(QStringLiteral("root")), -1)));
    EXPECT_EQ(tree(), QStringLiteral("P/a Renamed/) b c d Q/)) x"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_TRUE(backup.readAll().contains("Renamed"));
    backup.close();

    // Validating changes no bookmark and writes nothing.
    QFile::remove(path);
    // The file was removed beforehand, so finding none afterwards shows that this action wrote no
    // backup.
    EXPECT_FALSE(perform(std::make_shared<VLValidateBookmarkRepositoriesAction>()));
    EXPECT_FALSE(QFile::exists(path));

    // The change stays when the backup cannot be written.
    VLBookmarkConfig::defaultConfig().setBackupFileURL(
        QUrl::fromLocalFile(backupFolder.filePath(QStringLiteral("missing/folder/bookmarks-v2.plist"))));
    // The folders in the new path do not exist, so writing fails and the action returns an error.
    // The sort is saved all the same: Renamed, which stood after a, is now behind Q.
    EXPECT_TRUE(perform(std::make_shared<VLSortChildBookmarksAction>(bookmarkNamed(QStringLiteral("P")))));
    EXPECT_EQ(tree(), QStringLiteral("P/a b c d Q/) Renamed/)) x"));
}

TEST_F(BookmarkCommands, addingFoldersBookmarksOnlyRepositoriesAndOpeningBookmarksOnce)
{
    ErrorPtr error;
    // The repository "real" has a record before the action runs, "other" exists only on disk,
    // "plain" is an ordinary folder and "real/inside" is a folder within a repository.
    const auto repository = makeRepositoryRecord(RepositoryState::NoCommits, QStringLiteral("real"));
    folders.makeRepository(QStringLiteral("other"), false);
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    QDir().mkpath(folders.path(QStringLiteral("real/inside")));
    const auto add = std::make_shared<VLCreateBookmarksAction>(
        QList{folderURL(QStringLiteral("plain")), folderURL(QStringLiteral("other")),
              folderURL(QStringLiteral("real/inside")), folderURL(QStringLiteral("real"))},
        nullptr, 0);
    EXPECT_FALSE(perform(add));
    // Four folders give two bookmarks: plain is no repository, and real/inside gets no bookmark of
    // its own beside real.
    EXPECT_EQ(add->createdBookmarks().size(), 2);
    EXPECT_EQ(tree(), QStringLiteral("other real"));

    // Asking for a repository that is bookmarked already is no error, but the action then has no
    // bookmark to hand back. Callers have to check bookmark() even after a success.
    const auto again = std::make_shared<VLCreateBookmarkAction>(repository);
    EXPECT_FALSE(perform(again));
    EXPECT_FALSE(again->bookmark());
    EXPECT_EQ(tree(), QStringLiteral("other real"));
}

TEST_F(BookmarkCommands, deletingWithRemovedRepositoriesTakesTheirRecordsAndTheSelectedGroups)
{
    makeSampleTree();
    ErrorPtr error;
    const auto a =
        VLGitRepository::fetchRepositoryWithFileURL(folderURL(QStringLiteral("a")), mainContext(), &error);
    // The first list names the bookmarks to delete, the second the repositories whose records go
    // too. Afterwards the record of a cannot be found, while b, which is in neither list, keeps
    // both bookmark and record.
    EXPECT_FALSE(perform(std::make_shared<VLDeleteBookmarksAction>(
        QList{bookmarkNamed(QStringLiteral("Q")), bookmarkNamed(QStringLiteral("a"))}, QList{a})));
    EXPECT_EQ(tree(), QStringLiteral("P/b c d) x"));
    EXPECT_FALSE(
        VLGitRepository::fetchRepositoryWithFileURL(folderURL(QStringLiteral("a")), mainContext(), &error));
    EXPECT_TRUE(
        VLGitRepository::fetchRepositoryWithFileURL(folderURL(QStringLiteral("b")), mainContext(), &error));
}

TEST_F(BookmarkCommands, thePreviousGenerationsBackupIsTakenOverOnlyIntoAnEmptyTree)
{
    ErrorPtr error;
    ASSERT_TRUE(manager().importBookmarksFromBookmarkDescriptions(sampleTree(), std::nullopt, 0, &error));
    const auto path = backupFolder.filePath(QStringLiteral("previous.plist"));
    ASSERT_TRUE(manager().createBackupAtURL(QUrl::fromLocalFile(path), &error));
    const VLVelto2BookmarksMigrator migrator(backgroundContext(), QUrl::fromLocalFile(path));
    // The answer is worked out on each call and not remembered: the same migrator says no while
    // the tree has children and yes once they are deleted.
    EXPECT_FALSE(migrator.needsMigration());
    ASSERT_TRUE(manager().deleteAllBookmarks(&error));
    EXPECT_TRUE(migrator.needsMigration());
    EXPECT_TRUE(migrator.migrate(&error));
    QCoreApplication::processEvents();
    EXPECT_EQ(tree(), QStringLiteral("Work/one two) New"));
    // A path to a folder fails the check for a file before the tree is looked at.
    EXPECT_FALSE(VLVelto2BookmarksMigrator(backgroundContext(), QUrl::fromLocalFile(backupFolder.path()))
                     .needsMigration());
}

} // namespace
