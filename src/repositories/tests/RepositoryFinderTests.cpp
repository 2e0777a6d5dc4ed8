/*
 * Runs the repository search against real folders, from the bare walk up to the finder with its
 * notifications and stored records. The fixture builds one tree, and the expected lists follow
 * from it. VLGitRepositoryFolderWalker hands on candidate paths in batches, VLGitRepositoryFinder
 * turns them into repository URLs, and its announcements are awaited by pumping the main queue.
 * The last two tests cover where the search begins and how the ignored paths are stored.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"

#include "NotificationCenter.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryCacheController.h"
#include "VLGitRepositoryFinder.h"
#include "VLGitRepositoryFinderConfig.h"
#include "VLGitRepositoryFinderNotificationManager.h"
#include "VLGitRepositoryFinderPathsManager.h"
#include "VLGitRepositoryFolderWalker.h"
#include "VLRepositoryFinderConfigurator.h"

#include <QDir>
#include <QFile>

namespace {

// A tree with every kind of folder the search meets, made by the real git.
class RepositoryFinderTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since everything below is built through its folders
        // member.
        ModelFixture::SetUp();
        folders.makeRepository(QStringLiteral("code/alpha"));
        folders.makeRepository(QStringLiteral("code/alpha/vendor/nested"));
        folders.makeBareRepository(QStringLiteral("code/shared.git"));
        // This one call accounts for three expected repositories: code/super, its submodule
        // code/super/sub and code/super-source.
        folders.makeRepository(RepositoryState::Submodule, QStringLiteral("code/super"));
        // No expected list names this repository, because the search stays out of hidden folders.
        folders.makeRepository(QStringLiteral("code/.hidden/secret"));
        folders.makeRepository(QStringLiteral("code/gopher"));
        // The leading dash and the space check that such a path gets through whole and is not
        // taken for an option.
        folders.makeRepository(QStringLiteral("code/-dash me"));
        folders.makeRepository(QStringLiteral("go/tool"));
        // Counted from code, "deep" is at depth 1 and "far" at 5, so a limit of 3 misses it.
        folders.makeRepository(QStringLiteral("code/deep/a/b/c/far"));
        QDir().mkpath(folders.path(QStringLiteral("code/plain/folder")));
        // The link points back at its own parent. A walk that followed links would find the same
        // repositories again under code/loop.
        QFile::link(folders.path(QStringLiteral("code")), folders.path(QStringLiteral("code/loop")));
    }
    // The walker works on paths as the file system's bytes, not as QString.
    QByteArray bytes(const QString& relative) const { return QFile::encodeName(folders.path(relative)); }
    QStringList relative(const QList<QUrl>& urls) const
    {
        QStringList paths;
        for (const QUrl& url : urls)
            paths << QDir(folders.root()).relativeFilePath(url.toLocalFile());
        // Sorting makes the result independent of the order of discovery. Expected lists compared
        // with it must be sorted the same way: "code/super-source" comes before "code/super/sub",
        // because '-' is less than '/'.
        paths.sort();
        return paths;
    }
};

TEST_F(RepositoryFinderTest, theWalkHandsOnRepositoryFoldersAndKeepsOutOfWhatItMustNotEnter)
{
    // Depth counts from the root's children: "code/alpha" is at 1, its nested repository at 3.
    const QStringList topLevel = {"code/-dash me", "code/alpha", "code/gopher", "code/shared.git", "code/super",
                                  "code/super-source"};
    const struct {
        // Zero means no limit. With 3 the nested repository is just within reach and far is not;
        // with 1 even code/super/sub, at depth 2, is left out.
        int depth;
        QStringList expected;
    } cases[] = {
        {0, topLevel + QStringList{"code/alpha/vendor/nested", "code/deep/a/b/c/far", "code/super/sub"}},
        {3, topLevel + QStringList{"code/alpha/vendor/nested", "code/super/sub"}},
        {1, topLevel},
    };
    for (const auto& c : cases) {
        VLGitRepositoryFolderWalker walker({bytes(QStringLiteral("code"))}, {bytes(QStringLiteral("go"))}, c.depth);
        QStringList found;
        std::atomic_bool cancelled = false;
        // The callback runs before walk() returns, so the captured list is complete on the next
        // line.
        walker.walk(cancelled, [&](const QList<QByteArray>& candidates) {
            for (const QByteArray& path : candidates)
                found << QDir(folders.root()).relativeFilePath(QFile::decodeName(path));
        });
        found.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(found, expected) << "depth " << c.depth;
    }
}

TEST_F(RepositoryFinderTest, exclusionComparesWholePathComponents)
{
    // The excluded path covers itself and what lies below it, but not its parent. "/home/u/gopher"
    // starts with the same ten characters and still does not match, because the component goes on
    // after "go".
    const QList<QByteArray> excluded = {"/home/u/go"};
    EXPECT_TRUE(VLGitRepositoryFolderWalker::isPathExcluded("/home/u/go", excluded));
    EXPECT_TRUE(VLGitRepositoryFolderWalker::isPathExcluded("/home/u/go/src/x", excluded));
    EXPECT_FALSE(VLGitRepositoryFolderWalker::isPathExcluded("/home/u/gopher", excluded));
    EXPECT_FALSE(VLGitRepositoryFolderWalker::isPathExcluded("/home/u", excluded));
    // The walker drops trailing slashes of what it is given; the bare helper compares as given.
    VLGitRepositoryFolderWalker walker({QFile::encodeName(folders.root())}, {bytes(QStringLiteral("code")) + "/"}, 0);
    std::atomic_bool cancelled = false;
    QList<QByteArray> found;
    walker.walk(cancelled, [&](const QList<QByteArray>& candidates) { found += candidates; });
    EXPECT_EQ(found, QList<QByteArray>({bytes(QStringLiteral("go/tool"))}));
}

TEST_F(RepositoryFinderTest, aCancelledWalkEndsAtOnce)
{
    VLGitRepositoryFolderWalker walker({bytes(QStringLiteral("code"))}, {}, 0);
    std::atomic_bool cancelled = false;
    int batches = 0;
    // The callback sets the flag during its first call, and the 1 at the end makes that call come
    // as early as possible. A second batch would mean that the walk went on without looking at the
    // flag.
    const qint64 read = walker.walk(
        cancelled,
        [&](const QList<QByteArray>&) {
            ++batches;
            cancelled = true;
        },
        1);
    EXPECT_EQ(batches, 1);
    std::atomic_bool never = false;
    // The same walker can be used again. A full walk gives the figure to compare with: the
    // cancelled one must have read less.
    EXPECT_LT(read, walker.walk(never, [](const QList<QByteArray>&) {}));
}

TEST_F(RepositoryFinderTest, theFinderReportsValidatedRepositoriesOutsideTheIgnoredFoldersAndTheCacheStoresThem)
{
    // Recording begins before the finder is started, so that the first notifications are not
    // missed.
    NotificationRecorder finderNotifications;
    for (const char* name :
         {VLGitRepositoryFinderDidStartSearchingNotification, VLGitRepositoryFinderDidStartGatheringNotification,
          VLGitRepositoryFinderDidStopGatheringNotification, VLGitRepositoryFinderDidUpdateResultsNotification,
          VLGitRepositoryFinderDidStopSearchingNotification})
        finderNotifications.record(name);
    VLGitRepositoryFinder finder;
    finder.setDelegate(VLGitRepositoryCacheController::sharedController());
    VLGitRepositoryFinderConfig config;
    config.searchDirectoryURLs = {QUrl::fromLocalFile(folders.root())};
    // Of the ten repositories an unrestricted search finds, these two folders take away go/tool
    // and code/alpha/vendor/nested, leaving eight.
    config.excludedDirectoryURLs = {QUrl::fromLocalFile(folders.path(QStringLiteral("go"))),
                                    QUrl::fromLocalFile(folders.path(QStringLiteral("code/alpha/vendor")))};
    finder.updateConfig(config);
    finder.start();
    // A second start during a search must change nothing; the count of start notifications below
    // checks it.
    finder.start();
    finder.waitUntilFinished();
    // The end of the work does not mean that its notifications have arrived, so the main queue is
    // pumped until the one for the end of gathering is there.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !finderNotifications.named(VLGitRepositoryFinderDidStopGatheringNotification).isEmpty(); }));
    const QStringList expected = {"code/-dash me",  "code/alpha", "code/deep/a/b/c/far", "code/gopher",
                                  "code/shared.git", "code/super", "code/super-source",   "code/super/sub"};
    EXPECT_EQ(relative(finder.repositoryURLs()), expected);
    EXPECT_EQ(finderNotifications.named(VLGitRepositoryFinderDidStartSearchingNotification).size(), 1);
    // Results may be announced in several notifications, so the URLs of all of them are joined.
    const auto announced = [&] {
        QList<QUrl> urls;
        for (const auto& posted : finderNotifications.named(VLGitRepositoryFinderDidUpdateResultsNotification))
            for (const QVariant& url : posted.userInfo
                                           .value(QString::fromLatin1(VLGitRepositoryFinderNotificationUserInfoRepositoryURLsKey))
                                           .toList())
                urls << url.toUrl();
        return urls;
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return announced().size() == expected.size(); }))
        << relative(announced()).join(QLatin1Char(' ')).toStdString();
    // This also shows that no repository was announced twice, since a repeated URL would make the
    // lists differ.
    EXPECT_EQ(relative(announced()), expected);
    // Every repository found gets a record.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The records appear later than the results, so the fetch is repeated with a fresh error
        // until all eight are there.
        ErrorPtr error;
        const auto all = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(mainContext(), &error);
        return all && all->size() == expected.size();
    }));

    finder.stop();
    // Stopping again must not post a second notification, and the results found stay readable
    // after the stop.
    finder.stop();
    EXPECT_EQ(finderNotifications.named(VLGitRepositoryFinderDidStopSearchingNotification).size(), 1);
    EXPECT_EQ(finder.repositoryURLs().size(), expected.size());
    // The cache controller is shared and outlives this finder, so the tie is cut before the finder
    // goes.
    finder.setDelegate({});
}

TEST_F(RepositoryFinderTest, aStoppedSearchDeliversNothingMore)
{
    VLGitRepositoryFinder finder;
    VLGitRepositoryFinderConfig config;
    config.searchDirectoryURLs = {QUrl::fromLocalFile(folders.root())};
    finder.updateConfig(config);
    NotificationRecorder results;
    results.record(VLGitRepositoryFinderDidUpdateResultsNotification);
    finder.start();
    finder.stop();
    // How much was found by now depends on timing, so the count is remembered instead of being
    // compared with a fixed number.
    const qsizetype foundAtStop = finder.repositoryURLs().size();
    finder.waitUntilFinished();
    // Waiting lets the background work end and draining delivers what it had queued. Only then can
    // an unchanged count show that late results were dropped.
    drainMainQueue();
    EXPECT_EQ(finder.repositoryURLs().size(), foundAtStop);
    EXPECT_FALSE(finder.isSearching());
    // A new start is a fresh search.
    finder.start();
    finder.waitUntilFinished();
    // Nothing is excluded here, so go/tool and the nested repository are included. Exactly ten
    // also shows that results of the stopped search are not added to the new ones.
    EXPECT_EQ(finder.repositoryURLs().size(), 10);
    finder.stop();
}

TEST_F(RepositoryFinderTest, theSearchCoversTheVisibleHomeEntriesThatAreNotIgnored)
{
    // The fixture's home is a private folder; fill it with entries of every kind.
    const QDir home = QDir::home();
    for (const char* name : {"code", "go", "gopher", ".cache", "Music"})
        home.mkpath(QString::fromLatin1(name));
    VLGitRepositoryFinder finder;
    VLGitRepositoryFinderConfig config;
    VLRepositoryFinderConfigurator configurator(finder, config);
    // The first path is an entry of the home folder and drops out of the search. The second lies
    // inside Music, so Music is still searched and only "old" is shut out.
    const QStringList ignored = {home.filePath(QStringLiteral("go")), home.filePath(QStringLiteral("Music/old"))};
    configurator.updateWithIgnorePaths(ignored);
    QStringList searched;
    for (const QUrl& url : finder.searchDirectoryURLs())
        searched << QFileInfo(url.toLocalFile()).fileName();
    EXPECT_TRUE(searched.contains(QStringLiteral("gopher")));
    EXPECT_TRUE(searched.contains(QStringLiteral("Music")));
    EXPECT_TRUE(searched.contains(QStringLiteral("code")));
    EXPECT_FALSE(searched.contains(QStringLiteral("go")));
    EXPECT_FALSE(searched.contains(QStringLiteral(".cache")));
    // Both paths are passed on as exclusions, although Music/old was not created.
    EXPECT_EQ(finder.excludedDirectoryURLs().size(), 2);
}

TEST_F(RepositoryFinderTest, thePathsAreStoredAsGivenAndEveryChangeIsAnnounced)
{
    NotificationRecorder updates;
    updates.record(VLGitRepositoryFinderPathsDidUpdateNotification);
    auto& paths = VLGitRepositoryFinderPathsManager::sharedManager();
    // The manager is shared and may hold paths already, so it is emptied first. This call counts
    // as a change too.
    paths.removeIgnoredFilePaths(paths.ignoredFilePaths());
    paths.addIgnoredFilePaths({QStringLiteral("/a"), QStringLiteral("/a")});
    EXPECT_EQ(paths.ignoredFilePaths(), QStringList({QStringLiteral("/a"), QStringLiteral("/a")}));
    // Naming the path once removes both copies.
    paths.removeIgnoredFilePaths({QStringLiteral("/a")});
    EXPECT_TRUE(paths.ignoredFilePaths().isEmpty());
    // One notification for each call: the clearing, the adding of two paths together, and the
    // removal.
    EXPECT_EQ(updates.named(VLGitRepositoryFinderPathsDidUpdateNotification).size(), 3);
}

} // namespace
