/*
 * Checks how a commit's file tree is browsed, searched and exported, using one small repository
 * with nested folders. Browsing goes through a controller that loads in the background and reports
 * to the fixture, which counts top-level and folder loads apart. makeTree() has to run first in a
 * test, since it also sets the hash that the controller and the export work on. The export test
 * skips the controller: it loads the whole tree through the history manager and runs operations on
 * chosen entries.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLCommitTreeEntryItem.h"
#include "VLCommitTreeLoadingItem.h"
#include "VLGitContextManager.h"
#include "VLGitExportTreeEntriesOperation.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitTreeItemController.h"
#include "VLHistoryCommitTreeItemControllerDelegate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class CommitTreeTest : public ModelFixture, public VLHistoryCommitTreeItemControllerDelegate {
protected:
    void historyCommitTreeItemControllerDidFinishLoading(VLHistoryCommitTreeItemController&,
                                                         const std::shared_ptr<VLCommitTreeItem>& parent) override
    {
        // A null parent stands for the top level; the load of a folder passes that folder's item.
        ++(parent ? folderLoads : topLevelLoads);
    }

    // Files at the top, in a folder and two folders deep, one executable, a desktop entry.
    std::shared_ptr<VLGitRepository> makeTree()
    {
        folders.makeRepository("repo", false);
        folders.writeFile("repo/README.md", "read me\n");
        folders.writeFile("repo/src/main.c", "int main;\n");
        folders.writeFile("repo/src/lib/util.c", "int util;\n");
        folders.writeFile("repo/run.sh", "echo hi\n");
        folders.writeFile("repo/app.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
        folders.git({"add", "-A"}, "repo");
        // Sets the executable bit in the index, so the commit carries it whatever the file on disk
        // has. It has to follow the add, because run.sh must already be in the index, and come
        // before the commit.
        folders.git({"update-index", "--chmod=+x", "run.sh"}, "repo");
        folders.git({"commit", "-q", "-m", "tree"}, "repo");
        // The full hash is needed because the controller doesn't resolve names: given "HEAD", it
        // shows an empty tree.
        hash = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
        return makeRecord("repo");
    }

    static QStringList titles(const QList<std::shared_ptr<VLCommitTreeItem>>& items)
    {
        QStringList result;
        for (const auto& item : items)
            result.append(item->displayTitle());
        return result;
    }

    static VLGitTreeEntry entryOf(const std::shared_ptr<VLCommitTreeItem>& item)
    {
        // A cast to a reference throws std::bad_cast when the item is of another kind, such as a
        // loading row, so pass only entry rows.
        return dynamic_cast<const VLCommitTreeEntryItem&>(*item).treeEntry();
    }

    QString hash;
    int topLevelLoads = 0;
    int folderLoads = 0;
};

} // namespace

TEST_F(CommitTreeTest, foldersLoadOnceWhenOpenedAndSearchListsMatchingPathsAtAnyDepth)
{
    const auto repository = makeTree();
    VLHistoryCommitTreeItemController controller(repository);
    controller.setDelegate(this);
    controller.setCommitHash(hash);
    controller.reload();
    // The queue hasn't been pumped yet, so a single loading row stands in for the entries.
    ASSERT_EQ(controller.items().size(), 1);
    EXPECT_TRUE(dynamic_cast<const VLCommitTreeLoadingItem*>(controller.items().first().get()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // Names come in byte order, uppercase first, with folders sorted among the files: src is last
    // here, while lib comes before main.c further down.
    EXPECT_EQ(titles(controller.items()), (QStringList{"README.md", "app.desktop", "run.sh", "src"}));

    // Asked twice while its load runs, the folder loads once and lists its entries once.
    const auto src = controller.itemForFilePath("src");
    // The folder must start without children, or the load counts below would prove nothing.
    ASSERT_TRUE(src && src->isDirectory() && src->childItems().isEmpty());
    controller.loadChildItemsOfItem(src);
    controller.loadChildItemsOfItem(src);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    // The report of a second load could still be queued when loading ends; draining lets the count
    // include it.
    drainMainQueue();
    EXPECT_EQ(folderLoads, 1);
    EXPECT_EQ(titles(src->childItems()), (QStringList{"lib", "main.c"}));
    // Once the folder is loaded, asking again starts no load, so the count stays at 1.
    controller.loadChildItemsOfItem(src);
    drainMainQueue();
    EXPECT_EQ(folderLoads, 1);
    EXPECT_TRUE(controller.hasLoadedChildItemsOfItem(src));

    // A search lists every path below containing the text; an empty one brings back the top level.
    controller.setSearchPattern(".c");
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    QStringList paths;
    for (const auto& item : controller.items())
        paths.append(entryOf(item).filePath());
    // The folder src/lib was never opened, so the search finds files in folders that the tree
    // hasn't loaded. Titles wouldn't show that, hence the full paths.
    EXPECT_EQ(paths, (QStringList{"src/lib/util.c", "src/main.c"}));
    controller.setSearchPattern({});
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    EXPECT_EQ(controller.items().size(), 4);
}

TEST_F(CommitTreeTest, aFailedLoadShowsItsReasonAndNoHashShowsAnEmptyTree)
{
    const auto repository = makeTree();
    VLHistoryCommitTreeItemController controller(repository);
    controller.setDelegate(this);
    // Forty hex digits have the form of a hash, so a load does start, but no such commit exists
    // and the load fails.
    controller.setCommitHash(QString(40, QLatin1Char('e')));
    controller.reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }));
    ASSERT_EQ(controller.items().size(), 1);
    // This raw pointer lasts only as long as the controller keeps the row, so it isn't used after
    // the reloads below.
    const auto* failed = dynamic_cast<const VLCommitTreeLoadingItem*>(controller.items().first().get());
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->hasFailed());
    EXPECT_FALSE(failed->failureReason().isEmpty());

    // Neither a null string nor a name counts as a hash. The rows, including the failed one from
    // above, go within reload() and no load starts, so there is nothing to wait for.
    for (const QString& notAHash : {QString(), QStringLiteral("HEAD")}) {
        controller.setCommitHash(notAHash);
        controller.reload();
        EXPECT_TRUE(controller.items().isEmpty());
        EXPECT_FALSE(controller.isLoading());
    }
}

TEST_F(CommitTreeTest, exportedFilesAreNeverExecutableAndOpeningRefusesWhatCouldRunSomething)
{
    const auto repository = makeTree();
    ErrorPtr error;
    const auto entries = VLGitHistoryManager::managerWithRepository(repository)->loadTreeEntriesForCommitHash(
        hash, std::nullopt, false, &error);
    ASSERT_TRUE(entries);
    // The path must be in the tree, because a miss would dereference end(). The callers name only
    // paths that makeTree() commits.
    const auto entryNamed = [&](const QString& path) {
        return *std::find_if(entries->begin(), entries->end(),
                             [&](const VLGitTreeEntry& entry) { return entry.filePath() == path; });
    };
    // Builds a fresh operation for each export and hands it back after the run, so that callers
    // can read its error and exported paths at once.
    const auto exportEntries = [&](const QList<VLGitTreeEntry>& exported, bool refuses) {
        const auto operation = std::make_shared<VLGitExportTreeEntriesOperation>(
            VLGitContextManager::sharedManager().backgroundContext(), repository, hash, exported);
        operation->setRefusesRunnableFiles(refuses);
        VLGitHistoryManager::managerWithRepository(repository)->runOperation(operation, nullptr);
        return operation;
    };

    struct Case {
        QString path;
        bool refused;
    };
    // makeTree() sets the executable bit on run.sh only, yet app.desktop is refused as well, so
    // the mode alone can't be what decides. A refused export has an error and no exported paths.
    for (const Case& c : {Case{"run.sh", true}, Case{"app.desktop", true}, Case{"README.md", false}}) {
        const auto operation = exportEntries({entryNamed(c.path)}, true);
        EXPECT_EQ(bool(operation->error()), c.refused) << c.path.toStdString();
        EXPECT_EQ(operation->exportedFilePaths().isEmpty(), c.refused) << c.path.toStdString();
    }

    // A drag copies everything, the folder whole, into a folder only the user can enter.
    const auto operation = exportEntries({entryNamed("run.sh"), entryNamed("src")}, false);
    // With refusal off, run.sh is exported like any file, but its copy loses the executable bit,
    // as the loop below checks.
    ASSERT_FALSE(operation->error());
    const QStringList exported = operation->exportedFilePaths();
    // One path for each entry asked for, in the same order: the folder counts once, and its files
    // are found below it.
    ASSERT_EQ(exported.size(), 2);
    const QFileInfo folder(QFileInfo(exported.first()).absolutePath());
    // On a folder the execute bit is the right to enter it. The mask picks three bits, and the
    // result is 0 only if all of them are off.
    EXPECT_EQ(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther), 0);
    for (const QString& path : {exported.first(), exported.last() + "/main.c", exported.last() + "/lib/util.c"}) {
        const QFileInfo file(path);
        ASSERT_TRUE(file.isFile()) << path.toStdString();
        EXPECT_FALSE(file.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther))
            << path.toStdString();
    }
    QFile util(exported.last() + "/lib/util.c");
    ASSERT_TRUE(util.open(QIODevice::ReadOnly));
    EXPECT_EQ(util.readAll(), "int util;\n");
    // The process ID in the name ties the folder to this run.
    EXPECT_TRUE(folder.fileName().startsWith(QStringLiteral("velto-export-%1-").arg(QCoreApplication::applicationPid())))
        << folder.fileName().toStdString();
    VLGitExportTreeEntriesOperation::exportFolders().removeOwnFolders();
    // The static exists() asks the disk again, whereas `folder` may answer from what it cached
    // before the removal.
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath())) << "the export goes at quit";
}
