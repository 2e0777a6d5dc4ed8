/*
 * Drives the working copy view with mouse and key events against a real repository on disk, then
 * checks what the file list, the pane beside it and git itself report. The fixture sets up three
 * files in different states and turns a path into a model row and a click point, which the tests
 * send to the outline view. Staging, discarding and loading a diff finish later through the main
 * queue, so tests pump it until a condition holds before they read a result. Tests that change
 * shared state, such as registered view factories or view settings, put it back at their end.
 */
#include "NotificationCenter.h"
#include "RepositoryFingerprint.h"
#include "TextContrast.h"
#include "VLActionBarView.h"
#include "VLContentViewControllerFactory.h"
#include "VLDialogueViewController.h"
#include "VLDialogueWindowController.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLEmptyViewButton.h"
#include "VLEmptyViewController.h"
#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLRepositoryUIController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettingsController.h"
#include "VLWorkingTreeViewSettingsMenuGenerator.h"
#include "WorkingCopyFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Each test starts with one changed file, one staged file and one untracked file, so every kind of
// row is there to click. Rows are looked up by path on each use, not kept, because a reload may
// change the model underneath.
class WorkingCopyViewTest : public WorkingCopyFixture {
protected:
    // The order matters: the base class comes first, the repository must exist before files are
    // written into it, and the reload follows the last write so that the status holds all three
    // files when the window opens.
    void SetUp() override
    {
        WorkingCopyFixture::SetUp();
        makeRepository();
        write(QStringLiteral("README.md"), "hello\nchanged\n");
        write(QStringLiteral("staged.txt"), "staged\n");
        git({QStringLiteral("add"), QStringLiteral("staged.txt")});
        write(QStringLiteral("untracked.txt"), "new\n");
        reload();
        showWorkingCopyInWindow();
    }

    VLWorkingCopyContainerViewController* container() const
    {
        return workingCopy->workingCopyContainerViewController();
    }
    VLWorkingCopyFileListViewController* fileList() const
    {
        return container()->statusViewController()->fileListViewController();
    }
    // A file's identifier is its path behind "file:", such as "file:README.md". A path that is not
    // listed gives an invalid index, which tests use to tell that a file has come into or left the
    // list.
    QModelIndex rowOf(const QString& path) const
    {
        return fileList()->model()->indexForIdentifier(QStringLiteral("file:") + path);
    }
    // Gives viewport coordinates. In column 0 the point lies 10 pixels from the cell's left edge,
    // where the check box is hit; in the other columns it is the centre of the cell.
    QPoint pointIn(const QString& path, int column) const
    {
        const QRect rect = fileList()->outlineView()->visualRect(rowOf(path).siblingAtColumn(column));
        return column == 0 ? QPoint(rect.left() + 10, rect.center().y()) : rect.center();
    }
    // Column 0 toggles the file's check box, column 1 selects the row. The event goes to the
    // viewport because the item rectangles are measured in its coordinates.
    void click(const QString& path, int column)
    {
        QTest::mouseClick(fileList()->outlineView()->viewport(), Qt::LeftButton, {}, pointIn(path, column));
    }
};

TEST_F(WorkingCopyViewTest, clickingAModifiedFileShowsItsDiff)
{
    EXPECT_EQ(fileList()->model()->rowCount(), 3);
    // Nothing is selected yet, so the empty pane stands beside the list.
    EXPECT_EQ(container()->detailViewController(),
              static_cast<KDViewController*>(container()->emptySelectionViewController()));
    click(QStringLiteral("README.md"), 1);
    VLWorkingCopyFileDetailViewController* detail = container()->fileDetailViewController();
    ASSERT_EQ(container()->detailViewController(), static_cast<KDViewController*>(detail));
    EXPECT_EQ(detail->fileName(), "README.md");
    EXPECT_EQ(detail->currentFileContentType(),
              VLWorkingCopyFileDetailViewController::ContentType::UnstagedDiff);
    VLWorkingCopyFileDiffViewController* diff = detail->fileDiffViewController();
    // The diff loads after the selection, so wait for the first item that holds a chunk; a list
    // without one does not count as loaded.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const auto& items = diff->diffItemController()->items();
        return std::any_of(items.begin(), items.end(),
                           [](const auto& item) { return item->isChunkContentType(); });
    }));
    EXPECT_GE(diff->tableView()->rowCount(), 3);

    // The staged file opens on its staged side; a second file keeps the same detail.
    click(QStringLiteral("staged.txt"), 1);
    // The same detail controller is expected, not merely one of the same type: it is reused and
    // only its content changes.
    EXPECT_EQ(container()->detailViewController(), static_cast<KDViewController*>(detail));
    EXPECT_EQ(detail->currentFileContentType(),
              VLWorkingCopyFileDetailViewController::ContentType::StagedDiff);

    // Shift extends the selection from staged.txt, clicked just before, to untracked.txt. With
    // more than one row selected, the multiple selection pane replaces the file detail.
    QTest::mouseClick(fileList()->outlineView()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      pointIn(QStringLiteral("untracked.txt"), 1));
    EXPECT_EQ(container()->detailViewController(),
              static_cast<KDViewController*>(container()->multipleSelectionViewController()));
}

// The panes beside the list say what is selected in a secondary colour, yet they read: a quarter
// of the text colour gave 1.6 : 1.
TEST_F(WorkingCopyViewTest, theSelectionPanesTitlesReadAgainstThePane)
{
    // Finds the label by its text among the visible ones, so a hidden label with the same text is
    // not measured. Returns null if there is none.
    const auto title = [](VLEmptyViewController* pane) -> QLabel* {
        for (QLabel* label : pane->view()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == pane->titleText())
                return label;
        return nullptr;
    };
    const struct {
        QStringList selected;
        const char* title;
    } cases[] = {{{}, "No file selected"}, {{"README.md", "staged.txt"}, "Multiple files selected"}};
    for (const auto& c : cases) {
        // The selection model is set directly, so the empty case needs no click and the two files
        // need not be neighbours.
        QItemSelectionModel* selection = fileList()->outlineView()->selectionModel();
        selection->clearSelection();
        for (const QString& path : c.selected)
            selection->select(rowOf(path), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The cast gives null if some other pane is showing, such as the file detail, and the test
        // then stops and names the case.
        auto* pane = dynamic_cast<VLEmptyViewController*>(container()->detailViewController());
        ASSERT_TRUE(pane) << c.title;
        ASSERT_EQ(pane->titleText(), c.title);
        QLabel* label = title(pane);
        ASSERT_TRUE(label) << c.title;
        EXPECT_GE(TextContrast::ofWidget(label), 3.0) << c.title;
    }
}

TEST_F(WorkingCopyViewTest, theMultipleSelectionButtonsDiscardAndDeleteWhatIsSelected)
{
    // Makes a second committed file with a local change, so that discarding has two files to
    // restore. The commit names no paths, so it also takes staged.txt, which has been in the index
    // since SetUp; the change to README.md is not staged and stays local.
    write(QStringLiteral("other.md"), "other\n");
    git({QStringLiteral("add"), QStringLiteral("other.md")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("other")});
    write(QStringLiteral("other.md"), "other changed\n");
    reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowOf(QStringLiteral("other.md")).isValid(); }));
    // Exactly these rows, whatever stands between them.
    const auto selectRows = [&](const QStringList& paths) {
        QItemSelectionModel* selection = fileList()->outlineView()->selectionModel();
        selection->clearSelection();
        // Select without a clear adds each row to those before it, which is why the old selection
        // is cleared first.
        for (const QString& path : paths)
            selection->select(rowOf(path), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    selectRows({QStringLiteral("README.md"), QStringLiteral("other.md")});
    VLEmptyViewController* pane = container()->multipleSelectionViewController();
    ASSERT_EQ(container()->detailViewController(), static_cast<KDViewController*>(pane));
    EXPECT_EQ(pane->titleText(), "Multiple files selected");
    QStringList titles;
    // The order is part of the check: below, the first button is clicked to discard and the last
    // one to delete.
    for (const VLEmptyViewButton* button : pane->buttons())
        titles.append(button->text());
    ASSERT_EQ(titles, (QStringList{"Discard Local Changes", "Delete"}));

    // Discarding asks first, then puts back both committed files.
    QTest::mouseClick(pane->buttons().first(), Qt::LeftButton);
    VLDialogueWindowController* sheet = nullptr;
    // The sheet's submit button is reached through its view controller, so wait for both to exist.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        sheet = controller()->dialogueWindowController();
        return sheet && sheet->dialogueViewController();
    }));
    QTest::mouseClick(sheet->dialogueViewController()->submitButton(), Qt::LeftButton);
    // Git is asked first: the status of these two paths prints nothing once both match HEAD. The
    // list follows in a later step, so it gets a wait of its own.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return git({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--"),
                    QStringLiteral("README.md"), QStringLiteral("other.md")})
            .isEmpty();
    }));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !rowOf(QStringLiteral("README.md")).isValid() && !rowOf(QStringLiteral("other.md")).isValid();
    }));

    // Delete moves the selected files to the Trash.
    write(QStringLiteral("second.txt"), "new\n");
    reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowOf(QStringLiteral("second.txt")).isValid(); }));
    // Both files are untracked, so there is no committed content to bring them back from.
    selectRows({QStringLiteral("second.txt"), QStringLiteral("untracked.txt")});
    ASSERT_EQ(container()->detailViewController(), static_cast<KDViewController*>(pane));
    QTest::mouseClick(pane->buttons().last(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !QFile::exists(folders.path(QStringLiteral("repo/untracked.txt"))) &&
               !QFile::exists(folders.path(QStringLiteral("repo/second.txt")));
    }));
    // Being gone from the repository folder is not enough: the file must turn up in the Trash, or
    // it was erased rather than moved.
    EXPECT_TRUE(QFile::exists(storeDirectory() + QStringLiteral("/Trash/files/untracked.txt")));
}

TEST_F(WorkingCopyViewTest,
       theFileDetailBarOpensBlameAndHistoryOnceTheirViewsExistAndTheDiffToolForAChangedFile)
{
    // Blame and history start at HEAD's commit, which the branches bring.
    bool reloaded = false;
    // The finished callback and the head branch are both waited for, since the test needs a loaded
    // branch and not just the end of a reload.
    controller()->reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                    [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded && record->headBranch(); }));
    drainMainQueue();
    click(QStringLiteral("README.md"), 1);
    VLWorkingCopyFileDetailViewController* detail = container()->fileDetailViewController();
    ASSERT_EQ(container()->detailViewController(), static_cast<KDViewController*>(detail));
    // Collects the buttons anew on each call, so a bar rebuilt after a selection is read as it is
    // now. The map sorts by text, so the keys come out alphabetically whatever the order on
    // screen.
    const auto bar = [&] {
        QMap<QString, QToolButton*> buttons;
        for (QToolButton* button : detail->actionBarView()->findChildren<QToolButton*>())
            buttons.insert(button->text(), button);
        return buttons;
    };
    ASSERT_EQ(bar().keys(), (QStringList{"Blame", "Diff Tool", "File History"}));
    EXPECT_FALSE(bar().value(QStringLiteral("Blame"))->isEnabled()) << "leads nowhere yet";
    EXPECT_FALSE(bar().value(QStringLiteral("File History"))->isEnabled()) << "leads nowhere yet";
    EXPECT_TRUE(bar().value(QStringLiteral("Diff Tool"))->isEnabled()) << "a changed file";

    // With the file views there, Blame opens the working file's blame, File History HEAD's history.
    VLContentViewControllerFactory& factory = VLContentViewControllerFactory::sharedFactory();
    // Registering the identifiers is enough to enable the buttons. The factories return null
    // because no view is built here.
    for (const char* view : {"mainView.Repository.Blame", "mainView.Repository.FileHistory"})
        factory.registerFactory(QString::fromLatin1(view), [] { return nullptr; });
    QStringList asked;
    // Records each blame request as path@revision, so that one string comparison checks the file,
    // the revision and that exactly one request was sent.
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowBlameNotification), nullptr,
        [&](const Notification& notification) {
            asked.append(
                notification.userInfo.value(QString::fromLatin1(VLRepositoryUIFilePathKey)).toString() +
                QLatin1Char('@') +
                notification.userInfo.value(QString::fromLatin1(VLRepositoryUIRevisionKey)).toString());
        });
    // README.md is still selected, so clicking it alone would change nothing. Going to another
    // file and back makes the bar work out its buttons again.
    click(QStringLiteral("staged.txt"), 1);
    click(QStringLiteral("README.md"), 1);
    EXPECT_TRUE(bar().value(QStringLiteral("Blame"))->isEnabled());
    EXPECT_TRUE(bar().value(QStringLiteral("File History"))->isEnabled());
    EXPECT_TRUE(bar().value(QStringLiteral("Diff Tool"))->isEnabled());
    QTest::mouseClick(bar().value(QStringLiteral("Blame")), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList{QStringLiteral("README.md@") + VLGitHelpers::workingTreeRevision()});
    // The factory is shared by the whole process, so the identifiers are taken out again;
    // otherwise later tests would find Blame and File History enabled.
    for (const char* view : {"mainView.Repository.Blame", "mainView.Repository.FileHistory"})
        factory.unregisterFactory(QString::fromLatin1(view));
}

TEST_F(WorkingCopyViewTest, theCheckBoxAndSpaceStageAndUnstage)
{
    // The two checks that follow run without pumping the queue, so they see the state between the
    // click and git's answer.
    click(QStringLiteral("README.md"), 0);
    // Shown on and disabled until the status has reloaded.
    EXPECT_EQ(rowOf(QStringLiteral("README.md")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(fileList()->model()->flags(rowOf(QStringLiteral("README.md"))) & Qt::ItemIsUserCheckable);
    // Two steps are awaited: first git's index holds the file, then the reloaded entry knows that
    // it can be unstaged.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stagedNames().contains("README.md"); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("README.md").canBeUnstaged(); }));
    drainMainQueue();

    // A click in column 1 selects without touching the box, so the staging that follows comes from
    // Space alone.
    click(QStringLiteral("untracked.txt"), 1);
    QTest::keyClick(fileList()->outlineView(), Qt::Key_Space);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stagedNames().contains("untracked.txt"); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("untracked.txt").canBeUnstaged(); }));
    drainMainQueue();
    // The selection survives the reload; nothing left to stage, so Space unstages.
    ASSERT_EQ(fileList()->selectedObjects().size(), 1);
    EXPECT_EQ(fileList()->selectedObjects().first().path(), "untracked.txt");
    EXPECT_TRUE(fileList()->selectedObjects().first().canBeUnstaged());
    EXPECT_FALSE(fileList()->selectedObjects().first().canBeStaged());
    QTest::keyClick(fileList()->outlineView(), Qt::Key_Space);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !stagedNames().contains("untracked.txt"); }));
}

// A file marked with "git add -N" is one git will commit: its lines show as the unstaged diff and its
// box stages it. It had no box and a blank diff; it offers no discard, which would empty the file.
TEST_F(WorkingCopyViewTest, aFileMarkedToBeAddedShowsItsLinesAndItsBoxStagesIt)
{
    // With -N git records the path in the index without its content, so the whole file counts as
    // an unstaged change.
    write(QStringLiteral("intended.txt"), "first\nsecond\n");
    git({QStringLiteral("add"), QStringLiteral("-N"), QStringLiteral("--"), QStringLiteral("intended.txt")});
    reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rowOf(QStringLiteral("intended.txt")).isValid(); }));
    EXPECT_TRUE(fileList()->model()->flags(rowOf(QStringLiteral("intended.txt"))) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(entry("intended.txt").canBeStaged());
    EXPECT_FALSE(entry("intended.txt").canBeReverted());

    click(QStringLiteral("intended.txt"), 1);
    VLWorkingCopyFileDetailViewController* detail = container()->fileDetailViewController();
    ASSERT_EQ(container()->detailViewController(), static_cast<KDViewController*>(detail));
    EXPECT_EQ(detail->currentFileContentType(),
              VLWorkingCopyFileDetailViewController::ContentType::UnstagedDiff);
    VLWorkingCopyFileDiffViewController* diff = detail->fileDiffViewController();
    QStringList lines;
    // The condition runs again on each poll, so the list is emptied first; otherwise lines from an
    // earlier pass would be counted twice. Only chunk items carry lines.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        lines.clear();
        for (const auto& item : diff->diffItemController()->items())
            if (item->isChunkContentType())
                for (const auto& line : item->diffChunk()->lines())
                    lines.append(line.content());
        return !lines.isEmpty();
    }));
    EXPECT_EQ(lines, QStringList({"first", "second"}));

    click(QStringLiteral("intended.txt"), 0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stagedNames().contains("intended.txt"); }));
    // The first status column is the index and the second the working tree. "A" followed by a
    // blank means the content is now fully staged; a file only marked with -N shows the "A" in the
    // second column.
    EXPECT_EQ(git({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--"),
                   QStringLiteral("intended.txt")}),
              "A  intended.txt\n");
}

// git cannot write the file's object: the sheet says why, and the box shows again what git has.
TEST_F(WorkingCopyViewTest, aStageThatGitRefusesShowsWhyAndTheBoxShowsNothingStaged)
{
    blockObjectFolderOf(QStringLiteral("README.md"));
    // Taken after the object folder is blocked, so the block itself does not count as a difference
    // later.
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));

    click(QStringLiteral("README.md"), 0);
    QWidget* sheet = nullptr;
    QString shown;
    // The sheet is recognised as a visible, window-modal top-level widget other than the test's
    // own window.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &window && top->isVisible() && top->windowModality() == Qt::WindowModal)
                    sheet = top;
            return sheet != nullptr;
        },
        30000));
    // The texts of all labels are joined, so the check does not depend on which label carries
    // git's message.
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        shown += label->text() + u'\n';
    EXPECT_TRUE(shown.contains(QStringLiteral("unable to create temporary file"))) << shown.toStdString();
    // The click had turned the box on ahead of git, so wait until it is off again. It must also be
    // checkable once more, so that the user can retry.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return rowOf(QStringLiteral("README.md")).data(Qt::CheckStateRole).toInt() == Qt::Unchecked;
    }));
    EXPECT_TRUE(fileList()->model()->flags(rowOf(QStringLiteral("README.md"))) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(stagedNames().contains("README.md"));
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    // A refused stage must leave the repository exactly as it was; on failure the message lists
    // what differs.
    EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
    // Closes the sheet so that it does not stay open over the window when the test ends.
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Close"))
            button->click();
}

TEST_F(WorkingCopyViewTest, theViewMenuShowsAndChangesTheSettings)
{
    VLWorkingTreeViewSettingsMenuGenerator* generator = fileList()->viewSettingsMenuGenerator();
    generator->updateWithCurrentViewSettings();
    const QList<QAction*> items = generator->menuItems();
    // The checks below address items by position, so a different number of items stops the test
    // here.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->text(), "View As Tree");
    EXPECT_TRUE(items[0]->isEnabled());
    // The second item is on and cannot be switched off while the files are shown as a list.
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[1]->isEnabled());
    // Non-modified items need the tree.
    EXPECT_FALSE(items[3]->isEnabled());
    // Triggering changes the stored setting at once; the menu shows it after the next update, so
    // the items are fetched again before the check mark is read.
    items[4]->trigger();
    EXPECT_TRUE(VLWorkingTreeViewSettings::currentViewSettings().showsIgnoredFiles);
    generator->updateWithCurrentViewSettings();
    EXPECT_TRUE(generator->menuItems()[4]->isChecked());
    // A second trigger switches the setting back, as the current settings are not tied to this
    // window and would carry over to other tests.
    generator->menuItems()[4]->trigger();
}

} // namespace
