/*
 * Checks how the item controller turns the working-tree model into rows and what it tells its
 * delegate. A test prepares files, reloads the model, and then reloads the controller, which
 * compares the new model with the rows it holds. RecordingDelegate tallies the resulting reports,
 * so a test clears it before the step it wants to measure. View mode 0 gives a flat list here and
 * mode 1 a tree of folders.
 */
#include "WorkingTreeFixture.h"

#include "KDTreeManager.h"
#include "VLWorkingTreeItemController.h"
#include "VLWorkingTreeItemControllerDelegate.h"

namespace {

// Counts the rows each report names, and checks that every report of a reload comes inside its
// will/did change bracket.
class RecordingDelegate : public VLWorkingTreeItemControllerDelegate {
public:
    int deleted = 0, inserted = 0, moved = 0, reloads = 0, changeBrackets = 0;
    QStringList updated;
    bool insideBracket = false;

    void workingTreeItemControllerWillChangeItems(VLWorkingTreeItemController&) override
    {
        // Brackets must not nest: a second "will change" before its "did change" fails here.
        EXPECT_FALSE(insideBracket);
        insideBracket = true;
    }
    void workingTreeItemControllerDidChangeItems(VLWorkingTreeItemController&) override
    {
        EXPECT_TRUE(insideBracket);
        insideBracket = false;
        ++changeBrackets;
    }
    void workingTreeItemControllerDidDeleteItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                             const QList<int>& indexes,
                                                             VLWorkingTreeItem*) override
    {
        EXPECT_TRUE(insideBracket);
        // Counts rows, not calls, since one report can name several indexes.
        deleted += int(indexes.size());
    }
    void workingTreeItemControllerDidInsertItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                             const QList<int>& indexes,
                                                             VLWorkingTreeItem*) override
    {
        EXPECT_TRUE(insideBracket);
        inserted += int(indexes.size());
    }
    void workingTreeItemControllerDidMoveItemAtIndex(VLWorkingTreeItemController&, int, VLWorkingTreeItem*,
                                                     int, VLWorkingTreeItem*) override
    {
        EXPECT_TRUE(insideBracket);
        ++moved;
    }
    // Paths are kept in the order reported, and this callback does not look at the bracket.
    void workingTreeItemControllerDidUpdateItems(VLWorkingTreeItemController&,
                                                 const QList<VLWorkingTreeItem*>& items) override
    {
        for (VLWorkingTreeItem* item : items)
            updated.append(item->path());
    }
    void workingTreeItemControllerDidReloadItems(VLWorkingTreeItemController&) override { ++reloads; }
    void clear()
    {
        // Leaves `insideBracket` alone, because it tracks where the controller is and not what has
        // been counted.
        deleted = inserted = moved = reloads = changeBrackets = 0;
        updated.clear();
    }
};

QStringList titlesOf(const QList<KDTreeNode::Pointer>& nodes)
{
    QStringList titles;
    for (const KDTreeNode::Pointer& node : nodes)
        titles.append(node->title());
    return titles;
}

class WorkingTreeItemFixture : public WorkingTreeFixture {
protected:
    void makeController(int viewMode)
    {
        controller = std::make_unique<VLWorkingTreeItemController>(record);
        controller->setDelegate(&delegate);
        controller->setViewMode(viewMode);
        controller->setSortDescriptors({VLWorkingTreeItem::workingTreeItemFilePathSortDescriptor()});
        // Drops whatever the setup calls above reported, so that a test's counts begin with its
        // first reload.
        delegate.clear();
    }
    VLWorkingTreeItem& item(const QByteArray& path)
    {
        VLWorkingTreeItem* found = controller->itemForFilePath(path);
        EXPECT_TRUE(found) << path.constData();
        // A missing path has already failed the expectation; this placeholder gives the reference
        // something to bind to, so the test goes on instead of dereferencing null.
        static VLWorkingTreeItem none(VLGitWorkingTreeEntry(), 0);
        return found ? *found : none;
    }

    // Declared before the controller, so it is destroyed after it and the controller's pointer
    // stays valid to the end.
    RecordingDelegate delegate;
    std::unique_ptr<VLWorkingTreeItemController> controller;
};

} // namespace

TEST_F(WorkingTreeItemFixture, aSecondLoadReportsOnlyTheRowsThatChanged)
{
    makeRepository();
    write("a.txt", "a\n");
    write("b.txt", "b\n");
    write("c.txt", "c\n");
    folders.commitAll("repo", "files");
    write("a.txt", "changed\n");
    write("b.txt", "changed\n");
    ASSERT_FALSE(reload());
    makeController(0);
    controller->reload();
    // c.txt is committed and unmodified, so it has no row yet.
    EXPECT_EQ(titlesOf(controller->rootItems()), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(delegate.inserted, 2);
    // Kept as a raw pointer to compare identity after the next reload.
    VLWorkingTreeItem* a = controller->fileItemForFilePath("a.txt");

    delegate.clear();
    // Four different changes follow. b.txt goes from unstaged to staged and a.txt from modified to
    // deleted, and both already have rows. c.txt and new.txt appear for the first time, which
    // makes two updates and two insertions.
    git({"add", "b.txt"});
    write("c.txt", "changed\n");
    write("new.txt", "n\n");
    QFile::remove(folders.path("repo/a.txt"));
    ASSERT_FALSE(reload());
    controller->reload();
    EXPECT_EQ(titlesOf(controller->rootItems()), (QStringList{"a.txt", "b.txt", "c.txt", "new.txt"}));
    EXPECT_EQ(delegate.inserted, 2);
    EXPECT_EQ(delegate.deleted, 0);
    EXPECT_EQ(delegate.updated, (QStringList{"a.txt", "b.txt"}))
        << "deleted and staged; c and new are new rows";
    EXPECT_EQ(controller->fileItemForFilePath("a.txt"), a) << "a row's object survives a reload";
    EXPECT_EQ(a->rightStatus(), VLGitFileStatus::Deleted);

    delegate.clear();
    // A new sort order is reported as one full reload. Status now decides before path, which puts
    // b.txt, the staged one, ahead of a.txt.
    controller->setSortDescriptors({VLWorkingTreeItem::workingTreeItemFileStatusSortDescriptor(),
                                    VLWorkingTreeItem::workingTreeItemFilePathSortDescriptor()});
    EXPECT_EQ(delegate.reloads, 1);
    EXPECT_EQ(titlesOf(controller->rootItems()), (QStringList{"b.txt", "a.txt", "c.txt", "new.txt"}));

    delegate.clear();
    // Nothing was loaded since the last reload, so the comparison must find no difference, even
    // though the sort order has changed in between.
    controller->reload();
    EXPECT_EQ(delegate.inserted + delegate.deleted + delegate.moved + delegate.updated.size(), 0)
        << "an unchanged model reports nothing";

    // Committing everything leaves no changed file, so the four rows go as deletions.
    git({"add", "-A"});
    git({"commit", "-q", "-m", "all"});
    ASSERT_FALSE(reload());
    controller->reload();
    EXPECT_TRUE(controller->rootItems().isEmpty()) << "a list everything was committed from empties";
    EXPECT_EQ(delegate.deleted, 4);
}

TEST_F(WorkingTreeItemFixture, theTreeOpensChangedFoldersUnlessTheUserClosedThemAndAFilterShowsAFlatList)
{
    makeRepository();
    write("src/lib/code.c", "c\n");
    write("src/main.c", "m\n");
    write("docs/README.md", "r\n");
    folders.commitAll("repo", "tree");
    write("src/lib/code.c", "changed\n");
    ASSERT_FALSE(reload(VLGitStatusOptionIncludeDirectories));
    // Mode 1 builds the tree, in which a changed file is reached through its folders.
    makeController(1);
    controller->setAutoExpandsItems(true);
    controller->reload();

    EXPECT_EQ(titlesOf(controller->rootItems()), (QStringList{"src"})) << "unmodified files are not loaded";
    VLWorkingTreeItem& src = item("src");
    EXPECT_FALSE(src.isLeaf());
    EXPECT_EQ(titlesOf(src.childNodes()), (QStringList{"lib"}));
    EXPECT_EQ(titlesOf(item("src/lib").childNodes()), (QStringList{"code.c"}));
    // The two are src and src/lib, the folders on the way to the changed file.
    EXPECT_EQ(controller->autoExpandableItems().size(), 2);

    // Closing a folder by hand takes its one loaded row, code.c, out of the list and also keeps
    // automatic expansion away from it.
    controller->unloadChildItemsOfItem(item("src/lib"));
    EXPECT_EQ(delegate.deleted, 1);
    // A new change inside the closed folder would be a reason to open it again, so this reload
    // tests that the user's choice wins.
    write("src/lib/other.c", "o\n");
    ASSERT_FALSE(reload(VLGitStatusOptionIncludeDirectories));
    controller->reload();
    EXPECT_FALSE(item("src/lib").hasChildNodes()) << "a folder the user closed stays closed";
    EXPECT_FALSE(controller->hasLoadedChildItemsOfItem(item("src/lib")));

    delegate.clear();
    controller->loadChildItemsOfItem(item("src/lib"));
    // code.c returns and other.c, found while the folder was closed, comes with it.
    EXPECT_EQ(delegate.inserted, 2);
    EXPECT_EQ(titlesOf(item("src/lib").childNodes()), (QStringList{"code.c", "other.c"}));
    // Opening the folder by hand ends its exclusion from automatic expansion.
    EXPECT_FALSE(controller->excludedAutoExpandPaths().contains("src/lib"));

    // The filter matches anywhere in the path, here the folder part, and the rows then carry full
    // paths because no parent row shows the folder.
    controller->setFilterString(QStringLiteral("lib"));
    EXPECT_EQ(titlesOf(controller->rootItems()), (QStringList{"src/lib/code.c", "src/lib/other.c"}))
        << "the list shows the files, not the folder rows that sum them up";
    controller->setFilterString(QStringLiteral("LIB"));
    EXPECT_TRUE(controller->rootItems().isEmpty()) << "the filter is case-sensitive";
    // No value removes the filter and brings back the tree with src/lib still open.
    controller->setFilterString(std::nullopt);
    EXPECT_EQ(titlesOf(controller->rootItems()), (QStringList{"src"}));
    EXPECT_EQ(titlesOf(item("src/lib").childNodes()), (QStringList{"code.c", "other.c"})) << "expansion kept";
}

TEST_F(WorkingTreeItemFixture, rowsShowTheirEntriesStatus)
{
    makeRepository();
    write("both.txt", "1\n");
    write("staged.txt", "1\n");
    write("old/name.txt", "moved\n");
    write(".gitignore", "*.log\n");
    folders.commitAll("repo", "files");
    // Staged at "2" and edited again to "3", so the file has a staged and an unstaged change at
    // once.
    write("both.txt", "2\n");
    git({"add", "both.txt"});
    write("both.txt", "3\n");
    write("staged.txt", "2\n");
    git({"add", "staged.txt"});
    git({"mv", "old/name.txt", "new.txt"});
    write("untracked.txt", "u\n");
    write("debug.log", "l\n");
    // Without the option for ignored files, debug.log would have no entry to show.
    ASSERT_FALSE(reload(VLGitStatusOptionIncludeDirectories | VLGitStatusOptionIncludeIgnoredFiles));
    makeController(1);
    controller->reload();

    struct Case {
        QByteArray path;
        // 1 means that all changes are staged, 0 that none are, and -1 a mix. both.txt has a
        // change on each side and so gives -1, with a tool tip line for each.
        int stagingStatus;
        bool stageable;
        QString title;
        QString toolTip;
    };
    const Case cases[] = {
        {"both.txt", -1, true, "both.txt",
         "Staged changes to be committed: modified\nChanged but unstaged: modified"},
        {"staged.txt", 1, true, "staged.txt", "Staged changes to be committed: modified"},
        {"new.txt", 1, true, "old/name.txt → new.txt", "Staged changes to be committed: renamed"},
        {"untracked.txt", 0, true, "untracked.txt", "Changed but unstaged: untracked"},
        {"debug.log", 0, false, "debug.log", "Changed but unstaged: ignored"},
    };
    for (const Case& c : cases) {
        const VLWorkingTreeItem& row = item(c.path);
        EXPECT_EQ(row.stagingStatus(), c.stagingStatus) << c.path.constData();
        EXPECT_EQ(row.isStageable(), c.stageable) << c.path.constData();
        EXPECT_EQ(row.displayTitle(), c.title) << c.path.constData();
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(row.statusToolTip().toStdString(), c.toolTip.toStdString()) << c.path.constData();
        EXPECT_TRUE(row.isLeaf());
    }
    EXPECT_NE(item("debug.log").displayTitleTextColor(), item("both.txt").displayTitleTextColor());

    // Equality goes by what the row shows and not by its address, so a copy equals its source but
    // not another row.
    const VLWorkingTreeItem::Pointer copy = item("both.txt").copy();
    EXPECT_TRUE(copy->isEqualToWorkingTreeItem(item("both.txt")));
    EXPECT_FALSE(copy->isEqualToWorkingTreeItem(item("staged.txt")));
}

TEST_F(WorkingTreeItemFixture, conflictsAreNamedInTheirToolTip)
{
    makeRepository(RepositoryState::MergeConflict);
    ASSERT_FALSE(reload());
    makeController(0);
    controller->reload();
    // Stops the test here, since taking the first of an empty list is not allowed.
    ASSERT_FALSE(controller->rootItems().isEmpty());
    const auto& row = static_cast<const VLWorkingTreeItem&>(*controller->rootItems().first());
    EXPECT_TRUE(row.isUnmerged());
    // Only the start is compared, because the rest of the text depends on the kind of conflict.
    EXPECT_TRUE(row.statusToolTip().startsWith("File requires merging: Both "))
        << row.statusToolTip().toStdString();
}
