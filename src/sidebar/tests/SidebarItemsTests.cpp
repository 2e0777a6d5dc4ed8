/*
 * Checks the sidebar's item tree against real git repositories. Rows straight from the loader are
 * compared with literal outlines, and a controller's tree after incremental changes with the rows
 * of a fresh loader on the same records. A change takes effect in steps: a git command, then
 * reloadRecords so that the records see it, then the controller's reload or its update from the
 * changeset.
 */
#include "SidebarRepositoryFixture.h"
#include "VLGitBranch.h"
#include "VLGitNotificationManager.h"
#include "VLGitRemote.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarItemsControllerDelegate.h"

#include <QRandomGenerator>

namespace {

using Type = VLRepositorySidebarItemType;

// The rows below a list of items, one "title=identifier" per row, children indented.
QStringList outline(const QList<KDTreeNode::Pointer>& items, int depth = 0)
{
    QStringList rows;
    for (const KDTreeNode::Pointer& item : items) {
        // Two spaces per level make a row under the wrong folder differ even where title and
        // identifier agree.
        rows.append(QString(depth * 2, QLatin1Char(' ')) + item->title() + QLatin1Char('=') +
                    item->identifier());
        rows += outline(item->childNodes(), depth + 1);
    }
    return rows;
}

QStringList titles(const QList<KDTreeNode::Pointer>& items)
{
    QStringList names;
    for (const KDTreeNode::Pointer& item : items)
        names.append(item->title());
    return names;
}

// What the tree told its view, one line per report.
class RecordingDelegate : public VLRepositorySidebarItemsControllerDelegate {
public:
    QStringList reports;

    void repositorySidebarItemsControllerDidReloadItems(VLRepositorySidebarItemsController&) override
    {
        reports.append(QStringLiteral("reload"));
    }
    void repositorySidebarItemsControllerDidDeleteItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                    const QList<int>& indexes,
                                                                    VLRepositorySidebarItem* parent) override
    {
        reports.append(QStringLiteral("delete %1 in %2").arg(indexes.size()).arg(parent->title()));
    }
    void repositorySidebarItemsControllerDidInsertItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                    const QList<int>& indexes,
                                                                    VLRepositorySidebarItem* parent) override
    {
        // The indexes are read after the insertion, so they are positions in the parent's new
        // child list. Deleted rows have left that list by the time of their report, which is why
        // deletions are only counted.
        for (const int index : indexes)
            reports.append(
                QStringLiteral("insert %1 in %2").arg(parent->childNodes()[index]->title(), parent->title()));
    }
    void repositorySidebarItemsControllerDidUpdateItems(VLRepositorySidebarItemsController&,
                                                        const QList<VLRepositorySidebarItem*>&,
                                                        VLRepositorySidebarItem* parent) override
    {
        reports.append(QStringLiteral("update in %1").arg(parent->title()));
    }
};

class SidebarItems : public SidebarRepositoryFixture {};

} // namespace

// A branch's identifier holds its full ref name, a folder's the path down to it after RefGroup:
// the folder a/b gives Grouped/Branch/RefGroup/a/b, where a branch a/b would give
// Grouped/Branch/a/b.
TEST_F(SidebarItems, loaderGivesEveryRowAnIdentifierOfItsModeKindAndName)
{
    makeSidebarRepository();
    folders.git({"branch", "a/b/c"}, "repo");
    folders.git({"remote", "add", "a/b", folders.path("remote.git")}, "repo");
    folders.git({"fetch", "-q", "a/b"}, "repo");
    reloadRecords();
    VLRepositorySidebarItemLoader loader(record);

    EXPECT_EQ(outline(loader.makeBranchItems()), (QStringList{
                                                     "main=Grouped/Branch/main",
                                                     "a=Grouped/Branch/RefGroup/a",
                                                     "  b=Grouped/Branch/RefGroup/a/b",
                                                     "    c=Grouped/Branch/a/b/c",
                                                     "feature=Grouped/Branch/RefGroup/feature",
                                                     "  login=Grouped/Branch/feature/login",
                                                     "  search=Grouped/Branch/feature/search",
                                                 }));
    // The remote "a/b" is one component, never the folder "b" of a remote "a".
    const QStringList remotes = outline(loader.makeRemoteItems());
    const std::shared_ptr<VLGitRemote> origin = record->remoteForName("origin");
    const std::shared_ptr<VLGitRemote> slashed = record->remoteForName("a/b");
    // Writing the slash as %2F tells main of the remote a/b from a branch b/main of a remote a;
    // unescaped, both would end in a/b/main.
    EXPECT_EQ(remotes, (QStringList{
                           "origin=" + VLRepositorySidebarItemLoader::makeIdentifierForRemote(*origin),
                           "  main=Grouped/RemoteBranch/origin/main",
                           "a/b=" + VLRepositorySidebarItemLoader::makeIdentifierForRemote(*slashed),
                           "  main=Grouped/RemoteBranch/a%2Fb/main",
                       }));
    // Section 2 is all the text after the second slash, so this holds the identifier to at most
    // three components.
    EXPECT_FALSE(
        VLRepositorySidebarItemLoader::makeIdentifierForRemote(*origin).section('/', 2).contains('/'));

    loader.setGroupsRefs(false);
    EXPECT_EQ(outline(loader.makeBranchItems()), (QStringList{
                                                     "main=Branch/main",
                                                     "a/b/c=Branch/a/b/c",
                                                     "feature/login=Branch/feature/login",
                                                     "feature/search=Branch/feature/search",
                                                 }));
    // Row 0 is the remote itself, so mid(1, 1) picks its first branch. The flat identifier has
    // origin twice, the grouped one once.
    EXPECT_EQ(outline(loader.makeRemoteItems()).mid(1, 1),
              QStringList{"  main=RemoteBranch/origin/origin/main"});
}

TEST_F(SidebarItems, tagsSortByNameWithNumbersByValueInEitherDirection)
{
    makeSidebarRepository();
    VLRepositorySidebarItemLoader loader(record);
    // As plain text 10.0 would come before 2.0. The folder release, which holds the tag
    // release/1.0, is sorted along with the tags and leads in mode 2. Mode 7 stands for an unknown
    // mode and sorts as mode 1 does.
    const struct {
        qint64 mode;
        QStringList topLevel;
    } cases[] = {
        {1, {"2.0", "10.0", "release"}},
        {2, {"release", "10.0", "2.0"}},
        {7, {"2.0", "10.0", "release"}},
    };
    for (const auto& test : cases) {
        loader.setTagsSortSettings(VLTagsSortSettings(test.mode));
        const QList<KDTreeNode::Pointer> tags = loader.makeTagItems();
        EXPECT_EQ(titles(tags), test.topLevel) << test.mode;
    }
    EXPECT_NE(VLTagsSortSettings(1).identifier(), VLTagsSortSettings(2).identifier());
    EXPECT_EQ(VLTagsSortSettings(2).identifier(), VLTagsSortSettings(2).identifier());
}

TEST_F(SidebarItems, workspaceRowsFollowBareRepositoriesAndTheReflogSetting)
{
    makeSidebarRepository();
    folders.git({"clone", "-q", "--bare", folders.path("repo"), folders.path("bare.git")});
    const std::shared_ptr<VLGitRepository> bare = makeRecord("bare.git");
    // The bare case asks for the reflog as well, to show that the setting adds no row there.
    const struct {
        std::shared_ptr<VLGitRepository> repository;
        bool showsReflog;
        QStringList rows;
    } cases[] = {
        {record, false, {"Working Copy", "History", "Stashes", "Pull Requests", "Settings"}},
        {record, true, {"Working Copy", "History", "Stashes", "Pull Requests", "Reflog", "Settings"}},
        {bare, true, {"History", "Settings"}},
    };
    for (const auto& test : cases) {
        VLRepositorySidebarItemLoader loader(test.repository);
        loader.setShowsReflog(test.showsReflog);
        EXPECT_EQ(titles(loader.makeWorkspaceItems()), test.rows);
    }
}

TEST_F(SidebarItems, aDetachedHEADIsTitledByItsShortHashWithAnIdentifierNoBranchHas)
{
    makeSidebarRepository();
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo");
    reloadRecords();
    const QString shortHash =
        QString::fromLatin1(folders.git({"rev-parse", "--short=7", "HEAD"}, "repo").trimmed());
    VLRepositorySidebarItemLoader loader(record);
    for (const bool grouped : {true, false}) {
        loader.setGroupsRefs(grouped);
        const QList<KDTreeNode::Pointer> branches = loader.makeBranchItems();
        ASSERT_FALSE(branches.isEmpty());
        EXPECT_TRUE(branches.first()->title().startsWith(shortHash))
            << branches.first()->title().toStdString();
        // The identifier holds a fixed word and no hash, so it does not depend on the commit
        // checked out.
        EXPECT_EQ(branches.first()->identifier(),
                  grouped ? "Grouped/Branch/__DETACHED_HEAD__" : "Branch/__DETACHED_HEAD__");
    }
}

TEST_F(SidebarItems, reloadsReportOnlyWhatChangedAndLookupsFollow)
{
    makeSidebarRepository();
    VLRepositorySidebarItemsController controller(record);
    RecordingDelegate delegate;
    controller.setDelegate(&delegate);
    EXPECT_EQ(titles(controller.sidebarItems()),
              (QStringList{"Workspace", "Branches", "Tags", "Remotes", "Submodules"}));
    // Only the branches are asked for, yet the remote and tag lookups below need their groups
    // filled too.
    controller.reloadBranchesSection();
    EXPECT_EQ(delegate.reports, QStringList{"reload"}) << "the first reload fills every group at once";
    EXPECT_EQ(controller.headBranchItem()->title(), "main");
    EXPECT_EQ(controller.branchItemForRefName("feature/login")->identifier(), "Grouped/Branch/feature/login");
    EXPECT_EQ(controller.originRemoteItem()->title(), "origin");
    EXPECT_EQ(controller.tagItemForRefName("release/1.0")->title(), "1.0");

    // The cases build on each other: each starts from the repository and tree the one before it
    // left. Within a reload, deletions are reported first, then insertions, then updates.
    const struct {
        const char* change;
        std::function<void()> make;
        QStringList reports;
    } cases[] = {
        {"one more ahead", [&] { commit("fourth"); }, {"update in Branches", "update in feature"}},
        {"rename",
         [&] {
             // The identifier changes with the name, so the renamed branch arrives as one row gone
             // and one new.
             folders.git({"branch", "-m", "feature/search", "feature/find"}, "repo");
         },
         {"delete 1 in feature", "insert find in feature", "update in Branches", "update in feature"}},
        {"new folder",
         [&] {
             // The folder fix comes with crash already in it, so one insertion is reported, in
             // Branches, and none inside fix.
             folders.git({"branch", "fix/crash"}, "repo");
         },
         {"insert fix in Branches", "update in Branches", "update in feature"}},
    };
    for (const auto& test : cases) {
        test.make();
        reloadRecords();
        delegate.reports.clear();
        controller.reloadBranchesSection();
        EXPECT_EQ(delegate.reports, test.reports) << test.change;
    }
    EXPECT_EQ(controller.branchItemForRefName("feature/search"), nullptr);
    EXPECT_EQ(controller.branchItemForRefName("fix/crash")->parentItem()->title(), "fix");

    folders.git({"tag", "-d", "2.0"}, "repo");
    reloadRecords();
    controller.reloadTagsSection();
    EXPECT_EQ(controller.tagItemForRefName("2.0"), nullptr);
}

TEST_F(SidebarItems, randomChangesAppliedIncrementallyEqualAFreshLoad)
{
    makeSidebarRepository();
    VLRepositorySidebarItemsController controller(record);
    // Uses up the first reload, which fills everything afresh, so that the rounds below test the
    // incremental path.
    controller.reload();
    QRandomGenerator random(31);
    // No name is a folder of another, since git cannot hold a branch x beside x/y. Three names
    // share the folder x, so it gains and loses rows while it stays.
    const QStringList names{"a", "b", "x/y", "x/z", "x/w/v", "q/r"};
    for (int round = 0; round < 8; ++round) {
        for (int change = 0; change < 3; ++change) {
            const QString name = names[random.bounded(int(names.size()))];
            // The records are read again only after all three changes, so the record may still
            // list a branch already deleted in this round. If b is listed and drawn twice, the
            // first draw deletes it, the second delete fails and the call below creates it again.
            if (record->branchForRefName(name) && folders.gitStatus({"branch", "-D", name}, "repo") == 0)
                continue;
            folders.gitStatus({"branch", name}, "repo");
        }
        reloadRecords();
        controller.reloadBranchesSection();
        VLRepositorySidebarItemLoader fresh(record);
        EXPECT_EQ(outline(controller.branchesGroupItem()->childNodes()), outline(fresh.makeBranchItems()))
            << "round " << round;
    }
}

TEST_F(SidebarItems, branchChangesFollowedRowByRowFromTheirChangesetEqualAFreshLoad)
{
    makeSidebarRepository();
    std::optional<VLUpdateChangeset> lastChangeset;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryDidUpdateBranchesNotification), nullptr,
        [&](const Notification& notification) {
            lastChangeset = VLGitNotificationManager::changeset(notification);
        });
    // The names feature/0 and feature/zz sort on either side of login and search, so rows are
    // placed at both ends of a folder.
    const QStringList names{"a", "0first", "x/y", "x/a", "x/w/v", "x/w/0", "q/r", "feature/0", "feature/zz"};
    for (const bool grouped : {true, false}) {
        VLRepositorySidebarItemsController controller(record);
        RecordingDelegate delegate;
        controller.setDelegate(&delegate);
        controller.setGroupsRefItems(grouped);
        controller.reload();
        // Both passes draw the same names, but the flat one starts from the branches the grouped
        // one left. A name drawn an odd number of times therefore swaps its adds and deletions.
        QRandomGenerator random(47);
        int followed = 0;
        for (int round = 0; round < 16; ++round) {
            // Adds, deletions (folders emptied and a folder's first branch gone) and moves.
            const QString name = names[random.bounded(int(names.size()))];
            if (record->branchForRefName(name))
                folders.git({"branch", "-D", name}, "repo");
            else
                folders.git({"branch", name, round % 3 == 0 ? "HEAD~1" : "HEAD"}, "repo");
            // Rounds 3 and 11 put feature/login on HEAD~2, rounds 7 and 15 on HEAD. The changeset
            // then carries a move together with the add or deletion above.
            if (round % 4 == 3)
                folders.git({"branch", "-f", "feature/login", round % 8 == 3 ? "HEAD~2" : "HEAD"}, "repo");
            // Emptied first, so the assertion proves that this read posted a changeset, not an
            // earlier one.
            lastChangeset.reset();
            reloadRecords();
            ASSERT_TRUE(lastChangeset) << "round " << round;
            delegate.reports.clear();
            if (controller.updateBranchesWithChangeset(*lastChangeset)) {
                ++followed;
                EXPECT_FALSE(delegate.reports.contains("reload"));
            } else {
                // Keeps the tree in step for the rounds that follow; the refusal still shows in
                // the count of followed rounds.
                controller.reloadBranchesSection();
            }
            VLRepositorySidebarItemLoader fresh(record);
            fresh.setGroupsRefs(grouped);
            EXPECT_EQ(outline(controller.branchesGroupItem()->childNodes()), outline(fresh.makeBranchItems()))
                << "grouped " << grouped << ", round " << round << ", " << name.toStdString();
            // The outline shows no commits, so a moved branch whose row kept its old record would
            // pass the comparison above.
            EXPECT_EQ(controller.branchItemForRefName("feature/login")->ref()->commitHash(),
                      record->branchForRefName("feature/login")->commitHash());
        }
        EXPECT_EQ(followed, 16) << "every add, deletion and move is followed without a reload";
    }

    // Changes the group is reloaded for instead, having changed nothing: hundreds of new branches are
    // placed sooner by building the group again; a detached HEAD is titled by its commit.
    QStringList manyBranches{"fetch", "-q", "."};
    // One fetch from the repository itself writes all the refs, many/0 to many/299, so a single
    // read finds them together.
    for (int i = 0; i < 300; ++i)
        manyBranches.append(QStringLiteral("HEAD:refs/heads/many/%1").arg(i));
    const struct {
        const char* change;
        QStringList arguments;
    } reloaded[] = {
        {"300 new branches", manyBranches},
        {"detached HEAD", {"checkout", "-q", "--detach", "HEAD"}},
    };
    // Each case has its own controller, filled before git changes anything; the second starts with
    // the 300 branches present.
    for (const auto& [change, arguments] : reloaded) {
        VLRepositorySidebarItemsController controller(record);
        controller.reload();
        folders.git(arguments, "repo");
        lastChangeset.reset();
        reloadRecords();
        ASSERT_TRUE(lastChangeset) << change;
        // Taken after the records changed and just before the update, so a difference can come
        // only from the refused update.
        const QStringList before = outline(controller.branchesGroupItem()->childNodes());
        EXPECT_FALSE(controller.updateBranchesWithChangeset(*lastChangeset)) << change;
        EXPECT_EQ(outline(controller.branchesGroupItem()->childNodes()), before) << change;
    }
}
