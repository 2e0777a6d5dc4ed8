#include "PaintedTextRecorder.h"
#include "UserDefaults.h"
#include "UserWorkWindowFixture.h"
#include "VLActionBarView.h"
#include "VLBlameAnnotationView.h"
#include "VLBlameController.h"
#include "VLBlameTextView.h"
#include "VLBlameViewController.h"
#include "VLBlobViewController.h"
#include "VLCommitViewController.h"
#include "VLFileViewController.h"
#include "VLGitViewHelpers.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLPathControl.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeMenuGenerator.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

namespace {

// A file's blame in the main window, over the user's work, once its annotations have come.
class BlameWindowTest : public UserWorkWindowFixture {
protected:
    void TearDown() override
    {
        UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(VLUserDefaultsDateFormat));
        UserWorkWindowFixture::TearDown();
    }

    VLBlobViewController* shownBlob() const
    {
        return dynamic_cast<VLBlobViewController*>(repositoryView().detailViewController());
    }
    // The blame of c.txt at main, shown with its annotations.
    VLBlobViewController* showBlameOfC()
    {
        repositoryView().showBlameForFilePath(QStringLiteral("c.txt"), hashOf("main"));
        VLBlobViewController* blob = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            blob = shownBlob();
            return blob && showsLoadedBlame(*blob);
        }));
        return blob;
    }
    static bool showsLoadedBlame(VLBlobViewController& blob)
    {
        VLBlameViewController& blame = blob.blameViewController();
        return blob.blameButton()->isChecked() && blame.blameController() &&
               !blame.blameController()->isLoading() && blame.annotationView()->isVisible() &&
               !blame.annotationView()->annotationText(0).isEmpty();
    }
    // The working copy's file list, its rows laid out.
    VLWorkingCopyFileListViewController* shownFileList()
    {
        repositoryView().showWorkingCopy();
        auto* workingCopyView =
            dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController());
        EXPECT_TRUE(workingCopyView);
        if (!workingCopyView)
            return nullptr;
        VLWorkingCopyFileListViewController* list = workingCopyView->workingCopyContainerViewController()
                                                        ->statusViewController()
                                                        ->fileListViewController();
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            const QModelIndex row = list->model()->indexForIdentifier("file:c.txt");
            return row.isValid() && list->outlineView()->isVisible() &&
                   !list->outlineView()->visualRect(row).isEmpty();
        }));
        return list;
    }
    // Chooses the item of the row's context menu, as a right click pops it up.
    static void chooseFromRowMenu(VLWorkingCopyFileListViewController& list, const QString& path,
                                  const QString& title)
    {
        QTreeView* outline = list.outlineView();
        const QModelIndex row = list.model()->indexForIdentifier(QStringLiteral("file:") + path);
        ASSERT_TRUE(row.isValid()) << path.toStdString();
        outline->selectionModel()->select(row,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        const QPoint point = outline->visualRect(row.siblingAtColumn(1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, outline->viewport()->mapToGlobal(point));
        QApplication::sendEvent(outline->viewport(), &event);
        QMenu* menu = list.menuGenerator()->menu();
        ASSERT_TRUE(menu->isVisible());
        QAction* chosen = nullptr;
        for (QAction* item : menu->actions())
            if (item->text() == title)
                chosen = item;
        ASSERT_TRUE(chosen && chosen->isEnabled()) << title.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        menu->hide();
    }
};

} // namespace

// Back from the commit a double click on an annotation opened comes back to the blame, not to the
// file's plain text; Forward goes to the commit again.
TEST_F(BlameWindowTest, backFromTheCommitOpenedFromTheBlameShowsTheBlameAgain)
{
    openUserWork();
    VLBlobViewController* blob = showBlameOfC();
    ASSERT_TRUE(blob);
    VLBlameAnnotationView* annotations = blob->blameViewController().annotationView();
    QTest::mouseDClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(0).center());
    VLCommitViewController* commit = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        commit = dynamic_cast<VLCommitViewController*>(repositoryView().detailViewController());
        return commit != nullptr;
    }));
    EXPECT_EQ(commit->revision(), hashOf("main"));

    ASSERT_TRUE(window->performAction(QStringLiteral("navigateBack:"), nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        blob = shownBlob();
        return blob && showsLoadedBlame(*blob);
    })) << "Back showed the plain file";
    EXPECT_EQ(blob->titleText(), "c.txt at HEAD");
    EXPECT_FALSE(blob->rawButton()->isChecked());
    EXPECT_TRUE(blob->blameViewController().annotationView()->annotationText(0).endsWith("Third"));

    ASSERT_TRUE(window->performAction(QStringLiteral("navigateForward:"), nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return dynamic_cast<VLCommitViewController*>(repositoryView().detailViewController()) != nullptr;
    }));
}

// Each annotation tells how long ago its commit was made, whichever date format the preferences
// ask for elsewhere.
TEST_F(BlameWindowTest, theAnnotationsDatesReadAsHowLongAgoWhateverTheDateFormat)
{
    openUserWork();
    const QDateTime committed = QDateTime::fromSecsSinceEpoch(1700000000);
    const QString ago = VLGitViewHelpers::localizedStringValueFromDate(
        committed.toLocalTime(), VLGitViewHelpers::DateFormatStyle::Relative, true);
    ASSERT_TRUE(ago.endsWith(" ago")) << ago.toStdString();
    const QString author = QString::fromUtf8(git({"log", "-1", "--format=%an", "main"}).trimmed());
    for (const char* format : {VLUserDefaultsDateFormatRelative, VLUserDefaultsDateFormatAbsolute}) {
        SCOPED_TRACE(format);
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDateFormat),
                                                      QString::fromLatin1(format));
        VLBlobViewController* blob = showBlameOfC();
        ASSERT_TRUE(blob);
        EXPECT_EQ(blob->blameViewController().annotationView()->annotationText(0),
                  author + "  " + ago + "  Third");
    }
}

// Blame from the working copy blames the file the user edits: his uncommitted line reads as not
// committed yet, beside the committed line's commit; there is no commit to show.
TEST_F(BlameWindowTest, blameFromTheWorkingCopyBlamesTheEditedFile)
{
    makeUserWork();
    write("c.txt", "c third\nmine\n");
    openWindow(QStringLiteral("work"));
    repositoryView().showWorkingCopy();
    auto* workingCopyView =
        dynamic_cast<VLWorkingCopyViewController*>(repositoryView().detailViewController());
    ASSERT_TRUE(workingCopyView);
    VLWorkingCopyContainerViewController* container = workingCopyView->workingCopyContainerViewController();
    VLWorkingCopyFileListViewController* list = container->statusViewController()->fileListViewController();
    QModelIndex row;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        row = list->model()->indexForIdentifier("file:c.txt");
        return row.isValid() && list->outlineView()->isVisible() &&
               !list->outlineView()->visualRect(row).isEmpty();
    }));
    QTreeView* outline = list->outlineView();
    QTest::mouseClick(outline->viewport(), Qt::LeftButton, {},
                      outline->visualRect(row.siblingAtColumn(1)).center());
    QToolButton* blameButton = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        VLWorkingCopyFileDetailViewController* detail = container->fileDetailViewController();
        auto* name = detail ? detail->view()->findChild<QLabel*>("fileName") : nullptr;
        if (!name || name->text() != "c.txt")
            return false;
        for (QToolButton* button : detail->actionBarView()->findChildren<QToolButton*>())
            if (button->text() == "Blame")
                blameButton = button;
        return blameButton && blameButton->isEnabled();
    }));
    QTest::mouseClick(blameButton, Qt::LeftButton);

    VLBlobViewController* blob = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        blob = shownBlob();
        return blob && showsLoadedBlame(*blob) &&
               !blob->blameViewController().annotationView()->annotationText(1).isEmpty();
    }));
    EXPECT_EQ(blob->titleText(), "c.txt in the working copy");
    VLBlameViewController& blame = blob->blameViewController();
    EXPECT_EQ(blame.textView()->blobText().lines(), (QStringList{"c third", "mine"}));
    EXPECT_TRUE(blame.annotationView()->annotationText(0).endsWith("Third"));
    EXPECT_TRUE(blame.annotationView()->annotationText(1).startsWith("Not Committed Yet"))
        << blame.annotationView()->annotationText(1).toStdString();
    EXPECT_FALSE(blob->showCommitButton()->isEnabled());
    // The navigation bar and the window's title name the working copy, not a null commit.
    VLPathControl* path = window->mainContentViewController().navigationBarViewController().pathControl();
    QStringList crumbs;
    for (int i = 0; i < path->numberOfItems(); ++i)
        crumbs << path->titleOfItemAtIndex(i);
    EXPECT_EQ(crumbs.mid(crumbs.indexOf("Blob")), (QStringList{"Blob", "Working Copy", "/", "c.txt"}));
    EXPECT_TRUE(window->window()->windowTitle().endsWith("Blob \u2013 c.txt in the working copy"))
        << window->window()->windowTitle().toStdString();
}

// The blame of a file deleted from the disk is HEAD's, as its Show is: the working copy has no
// lines of it to blame, and the view said only that the file could not be read.
TEST_F(BlameWindowTest, blameFromTheWorkingCopyOfAFileDeletedFromTheDiskBlamesItAsHEADLastHadIt)
{
    makeUserWork();
    write("c.txt", "c third\nmine\n");
    QFile::remove(path() + "/b.txt");
    openWindow(QStringLiteral("work"));
    VLWorkingCopyFileListViewController* list = shownFileList();
    ASSERT_TRUE(list);
    chooseFromRowMenu(*list, QStringLiteral("b.txt"), QStringLiteral("Show Blame for \u201cb.txt\u201d"));
    VLBlobViewController* blob = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        blob = shownBlob();
        return blob && showsLoadedBlame(*blob);
    })) << (blob ? blob->blameViewController().statusText().toStdString() : std::string("no blame shown"));
    EXPECT_EQ(blob->titleText(), "b.txt at HEAD");
    EXPECT_EQ(blob->blameViewController().textView()->blobText().lines(), QStringList{"b"});
    EXPECT_TRUE(blob->blameViewController().annotationView()->annotationText(0).endsWith("Base"))
        << blob->blameViewController().annotationView()->annotationText(0).toStdString();
}

// Show "file" from the working copy shows the file on disk, as the user edited it, a new file too;
// a file deleted from the disk shows as HEAD last had it.
TEST_F(BlameWindowTest, showFileFromTheWorkingCopyShowsTheFileOnDisk)
{
    makeUserWork();
    write("c.txt", "c third\nmine\n");
    write("a.txt", "a on disk\n");
    QFile::remove(path() + "/b.txt");
    write("untracked.txt", "not yet added\n");
    write("added.txt", "added only\n");
    git({"add", "added.txt"});
    openWindow(QStringLiteral("work"));
    const struct {
        const char* path;
        QString title;
        QStringList lines;
    } cases[] = {{"c.txt", "c.txt in the working copy", {"c third", "mine"}},
                 {"a.txt", "a.txt in the working copy", {"a on disk"}},
                 {"b.txt", "b.txt at HEAD", {"b"}},
                 {"untracked.txt", "untracked.txt in the working copy", {"not yet added"}},
                 {"added.txt", "added.txt in the working copy", {"added only"}}};
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.path);
        VLWorkingCopyFileListViewController* list = shownFileList();
        ASSERT_TRUE(list);
        const QString file = QString::fromLatin1(shown.path);
        chooseFromRowMenu(*list, file, QStringLiteral("Show \u201c%1\u201d").arg(file));
        VLBlobViewController* blob = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            blob = shownBlob();
            return blob && blob->titleText() == shown.title && !blob->fileViewController().isLoading() &&
                   !blob->fileViewController().textView()->blobText().lines().isEmpty();
        })) << (blob ? blob->titleText().toStdString() : std::string("no file shown"));
        EXPECT_EQ(blob->fileViewController().textView()->blobText().lines(), shown.lines);
    }
}

// In a shallow clone the lines at the cut read whole in the window's annotation column, age too.
TEST_F(BlameWindowTest, theAnnotationOfTheLinesAtAShallowClonesCutReadsWholeInTheColumn)
{
    qputenv("GIT_AUTHOR_DATE", "1700000000 +0000");
    qputenv("GIT_COMMITTER_DATE", "1700000000 +0000");
    makeUserWork();
    // A plain path would clone locally and ignore the depth.
    folders.git({"clone", "--quiet", "--depth", "1", QUrl::fromLocalFile(path()).toString(),
                 folders.path("shallow")});
    openWindow(QStringLiteral("shallow"));
    VLBlobViewController* blob = showBlameOfC();
    ASSERT_TRUE(blob);
    VLBlameAnnotationView* annotations = blob->blameViewController().annotationView();
    const QString annotation = annotations->annotationText(0);
    ASSERT_TRUE(annotation.startsWith("Earlier history  ")) << annotation.toStdString();
    PaintedTextRecorder painted(annotations->viewport()->size());
    annotations->viewport()->render(&painted);
    EXPECT_TRUE(painted.texts().contains(annotation))
        << painted.texts().join(" | ").toStdString() << " in " << annotations->viewport()->width();
}

// A blame shown from the file list's menu by keyboard has the keyboard on its text, where the arrows
// scroll: it rested on the bar's "Revision…" button, the place's first control, and on the line
// numbers beside the text after it.
TEST_F(BlameWindowTest, aBlameShownByKeyboardHasTheKeyboardOnItsText)
{
    makeUserWork();
    write("c.txt", "c third\nmine\n");
    openWindow(QStringLiteral("work"));
    QApplication::setActiveWindow(window->window());
    VLWorkingCopyFileListViewController* list = shownFileList();
    ASSERT_TRUE(list);
    QTreeView* outline = list->outlineView();
    outline->setFocus(Qt::TabFocusReason);
    // As Tab leaves the window, for the keyboard's rings.
    window->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
    outline->selectionModel()->setCurrentIndex(list->model()->indexForIdentifier("file:c.txt"),
                                               QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    const QPoint point = outline->visualRect(outline->currentIndex()).center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, point, outline->mapToGlobal(point));
    QApplication::sendEvent(outline, &menuKey);
    QMenu* menu = list->menuGenerator()->menu();
    ASSERT_TRUE(menu->isVisible());
    QAction* blame = nullptr;
    for (QAction* item : menu->actions())
        if (item->text() == QStringLiteral("Show Blame for \u201cc.txt\u201d"))
            blame = item;
    ASSERT_TRUE(blame && blame->isEnabled());
    menu->setActiveAction(blame);
    QTest::keyClick(menu, Qt::Key_Return);

    VLBlobViewController* blob = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        blob = shownBlob();
        return blob && showsLoadedBlame(*blob);
    }));
    const QWidget* focused = window->window()->focusWidget();
    VLBlameTextView* text = blob->blameViewController().textView();
    EXPECT_EQ(focused, text) << (focused ? focused->metaObject()->className() : "no widget");
    // The text has no caret: a ring in the highlight colour shows where the keys go.
    QApplication::setActiveWindow(window->window());
    const QImage picture = text->viewport()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(1, picture.height() / 2), text->palette().color(QPalette::Highlight));
}
