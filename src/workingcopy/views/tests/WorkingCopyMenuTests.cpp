#include "KDSheet.h"
#include "MainQueuePump.h"
#include "PaintedTextRecorder.h"
#include "RepositoryFingerprint.h"
#include "RepositoryWindowFixture.h"
#include "RightClickedList.h"
#include "ShownAlert.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLActiveRepositoryController.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLGPGKeyManager.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitIgnoresManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitUser.h"
#include "VLGitUserProfileManager.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLOpenFileController.h"
#include "VLPathControl.h"
#include "VLRepositoryIgnoresViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSearchControllerManager.h"
#include "VLSettingsTableView.h"
#include "VLSingleLineText.h"
#include "VLUndoController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"
#include "WorkingCopyWindowFixture.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A main window over a real record, its Working Copy menu opened and clicked.
class WorkingCopyMenuTest : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        // Windows get their toolbar search, as at start.
        VLSearchControllerManager::sharedManager();
        // Reloads bring the refs, as the application's refs area has them do.
        VLGitRefsManagers::install();
        // As the executable's other windows have them: installed twice, each window would have two
        // Working Copy menus, whose shortcuts would then fire neither.
        WorkingCopyWindowFixture::installAreas();
        VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
            return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
                VLWorkingTreeViewSettings::currentViewSettings());
        });
        presentErrorsOnWindow();
        folders.makeRepository(QStringLiteral("repo"));
        folders.writeFile(QStringLiteral("repo/README.md"), "changed\n");
        folders.writeFile(QStringLiteral("repo/new.txt"), "new\n");
        record = makeRecord(QStringLiteral("repo"));
        ErrorPtr error;
        ASSERT_TRUE(VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(
            VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
                VLWorkingTreeViewSettings::currentViewSettings()),
            &error));
        showWindow();
        drainMainQueue();
    }
    void TearDown() override
    {
        VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
        RepositoryWindowFixture::TearDown();
    }

    QMenu* openMenu()
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("workingCopyMenu"));
        EXPECT_TRUE(menu);
        menu->popup(window->window()->geometry().center());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }
    void click(QMenu* menu, const char* command)
    {
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled()) << command;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        drainMainQueue();
    }
    // Reloads the status and waits for it: a load the watcher began while git was still writing
    // (a commit, an add) may show the rows of that moment first, where a file is still untracked or
    // unchanged.
    void reloadStatus()
    {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            qint64(VLGitReloadRepositoryOption::WorkingTreeStatus),
            [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    }
    // Right-clicks the list's current row, chooses the item of its menu and returns the sheet it opens.
    // The menu opens again until the item is enabled: a reload after the test's own commit may still
    // be reading HEAD, without which the item is off.
    QDialog* sheetOfRowMenuItem(VLWorkingCopyOutlineView* list, const QString& title)
    {
        QAction* chosen = nullptr;
        pumpMainQueueUntil([&] {
            const QPoint row = list->visualRect(list->currentIndex()).center();
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, row, list->viewport()->mapToGlobal(row));
            QApplication::sendEvent(list->viewport(), &rightClick);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            chosen = nullptr;
            for (QAction* item : menu ? menu->actions() : QList<QAction*>())
                if (item->text() == title)
                    chosen = item;
            if (menu)
                menu->hide();
            return chosen && chosen->isEnabled();
        });
        EXPECT_TRUE(chosen && chosen->isEnabled()) << title.toStdString();
        if (!chosen)
            return nullptr;
        chosen->trigger();
        QDialog* sheet = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] { return (sheet = KDAttachedSheet(window->window())) != nullptr; }));
        return sheet;
    }
    // Activates the window and clicks the file's row in its list; null when there is no such row.
    VLWorkingCopyOutlineView* clickFileInActiveWindow(const QString& name)
    {
        QWidget* shown = window->window();
        shown->activateWindow();
        if (!QTest::qWaitForWindowActive(shown))
            return nullptr;
        auto* list = shown->findChild<VLWorkingCopyOutlineView*>();
        if (!list)
            return nullptr;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            for (int column = 0; column < list->model()->columnCount(); ++column)
                if (const QModelIndex index = list->model()->index(row, column); index.data().toString() == name) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
                    return list;
                }
        return nullptr;
    }
};

// A right click on the sidebar's Working Copy while another item is selected leaves the selection
// and the shown view alone and opens the working copy's menu, ringing its row.
TEST_F(WorkingCopyMenuTest, aRightClickInTheSidebarLeavesTheSelectionAndOpensTheClickedItemsMenu)
{
    auto* sidebar = window->window()->findChild<QTreeWidget*>(QStringLiteral("repositorySidebar"));
    ASSERT_TRUE(sidebar);
    const auto row = [sidebar](const char* title) {
        return sidebar->findItems(QString::fromLatin1(title), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    QTreeWidgetItem* stashes = row("Stashes");
    QTreeWidgetItem* workingCopy = row("Working Copy");
    ASSERT_TRUE(stashes && workingCopy);
    QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, sidebar->visualItemRect(stashes).center());
    drainMainQueue();
    ASSERT_TRUE(stashes->isSelected());
    const auto shownView = [this] {
        const auto* shown = repositoryView().detailViewController();
        return QString::fromLatin1(shown ? shown->metaObject()->className() : "none");
    };
    expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu(
        {sidebar, sidebar->visualItemRect(workingCopy), QStringLiteral("Check Out"), shownView});
}

TEST_F(WorkingCopyMenuTest, stageAllStagesEveryChangeWhereverTheFocusIs)
{
    click(openMenu(), "stageAllItems:");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git(
                   {QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")},
                   QStringLiteral("repo")) == "README.md\nnew.txt\n";
    }));
    drainMainQueue();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return record->workingTree().numberOfStagedWorkingTreeEntries() == 2; }));
    QMenu* menu = openMenu();
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("stageAllItems:"))->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("unstageAllItems:"))->isEnabled());
    menu->hide();
}

TEST_F(WorkingCopyMenuTest, theStageShortcutStagesTheChosenFileBeforeTheMenuWasEverOpened)
{
    VLWorkingCopyOutlineView* list = clickFileInActiveWindow(QStringLiteral("README.md"));
    ASSERT_TRUE(list);
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")},
                           QStringLiteral("repo")) == "README.md\n";
    }));
}

TEST_F(WorkingCopyMenuTest, aMenuClosedByEscapeLeavesTheChosenFilesItemsEnabledInTheNextMenu)
{
    VLWorkingCopyOutlineView* list = clickFileInActiveWindow(QStringLiteral("README.md"));
    ASSERT_TRUE(list);
    ASSERT_EQ(QApplication::focusWidget(), list);
    // The user opens the Commit menu from the menu bar and leaves it with Escape: the menu bar keeps
    // the focus for its keyboard walk.
    QMenuBar* bar = window->mainWindow()->menuBar();
    QAction* commitTitle = nullptr;
    for (QAction* title : bar->actions())
        if (title->text().remove(u'&') == QLatin1String("Commit"))
            commitTitle = title;
    ASSERT_TRUE(commitTitle);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(commitTitle).center());
    ASSERT_TRUE(pumpMainQueueUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(pumpMainQueueUntil([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_EQ(QApplication::focusWidget(), bar);
    QMenu* menu = openMenu();
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("stageItems:"))->isEnabled());
    menu->hide();
}

// Tab took the keyboard into the file's diff: the menu's file commands still act on the file
// shown there, and the diff keeps the keyboard.
TEST_F(WorkingCopyMenuTest, theFileCommandsActOnTheChosenFileWhileItsDiffHasTheKeyboard)
{
    VLWorkingCopyOutlineView* list = clickFileInActiveWindow(QStringLiteral("README.md"));
    ASSERT_TRUE(list);
    auto* table = window->window()->findChild<VLDiffItemTableView*>(QStringLiteral("workingCopyDiffTable"));
    ASSERT_TRUE(table);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->diffItemController().diff().has_value(); }));
    QTest::keyClick(list, Qt::Key_Tab);
    ASSERT_TRUE(table->hasKeyboardFocus());
    const auto staged = [&] {
        return folders.git(
            {QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")},
            QStringLiteral("repo"));
    };
    const auto items = [&] {
        QMenu* menu = openMenu();
        const bool stage = menu->findChild<QAction*>(QStringLiteral("stageItems:"))->isEnabled();
        const bool unstage = menu->findChild<QAction*>(QStringLiteral("unstageItems:"))->isEnabled();
        menu->hide();
        return std::pair(stage, unstage);
    };
    EXPECT_EQ(items(), std::pair(true, false));
    // So do the menu's other commands on the file.
    {
        QMenu* menu = openMenu();
        for (const char* command : {"discardLocalChangesForItems:", "openItemsInQuickLook:",
                                    "openItemsWithDefaultApplication:", "openItemsInFinder:"})
            EXPECT_TRUE(menu->findChild<QAction*>(QString::fromLatin1(command))->isEnabled()) << command;
        menu->hide();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return staged() == "README.md\n"; })) << staged().constData();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return items() == std::pair(false, true); }));
    EXPECT_TRUE(table->hasKeyboardFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return staged().isEmpty(); })) << staged().constData();
    // Outside the list and its diff, the keys do nothing to the chosen file.
    auto* subject = window->window()->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_TRUE(subject);
    subject->setFocus();
    EXPECT_EQ(items(), std::pair(false, false));
}

// Tab goes from the file list straight into the file's diff, whose selected row then rests in the
// list; Tab from the diff's last option goes back into the diff.
TEST_F(WorkingCopyMenuTest, tabLeadsIntoTheDiffFromTheListAndFromTheDiffsOptions)
{
    VLWorkingCopyOutlineView* list = clickFileInActiveWindow(QStringLiteral("README.md"));
    ASSERT_TRUE(list);
    auto* table = window->window()->findChild<VLDiffItemTableView*>(QStringLiteral("workingCopyDiffTable"));
    ASSERT_TRUE(table);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->diffItemController().diff().has_value(); }));
    // Whether the right end of the selected row, past its text, is drawn in the highlight.
    const auto isRowHighlighted = [&] {
        const QRect row = list->visualRect(list->currentIndex().siblingAtColumn(1));
        const QColor drawn =
            list->viewport()->grab().toImage().pixelColor(list->viewport()->width() - 4, row.center().y());
        const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
        return std::abs(drawn.red() - highlight.red()) + std::abs(drawn.green() - highlight.green()) +
                   std::abs(drawn.blue() - highlight.blue()) <
               24;
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    EXPECT_TRUE(isRowHighlighted());
    press(Qt::Key_Tab);
    ASSERT_TRUE(table->hasKeyboardFocus());
    EXPECT_FALSE(isRowHighlighted());
    EXPECT_NE(list->viewport()->grab().toImage().pixelColor(
                  list->viewport()->width() - 4, list->visualRect(list->currentIndex()).center().y()),
              list->palette().color(QPalette::Base))
        << "the selection still shows";

    // Up from the diff into its options, and down again.
    auto* wholeFile = window->window()->findChild<QCheckBox*>(QStringLiteral("diffShowsEntireFile"));
    ASSERT_TRUE(wholeFile);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), wholeFile);
    press(Qt::Key_Tab);
    EXPECT_TRUE(table->hasKeyboardFocus());
    // On from the diff to the rest of the window, and the list highlights its row again.
    press(Qt::Key_Tab);
    EXPECT_FALSE(table->hasKeyboardFocus());
    list->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(isRowHighlighted());
}

// The user asks to discard the chosen file from the menu bar and cancels the question with Escape:
// the file list has the keyboard again, and the next menu offers the file's commands.
TEST_F(WorkingCopyMenuTest, aQuestionCancelledFromTheMenuLeavesTheChosenFilesItemsEnabledInTheNextMenu)
{
    VLWorkingCopyOutlineView* list = clickFileInActiveWindow(QStringLiteral("README.md"));
    ASSERT_TRUE(list);
    click(openMenu(), "discardLocalChangesForItems:");
    QDialog* question = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (question = KDAttachedSheet(window->window())) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(question));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !KDAttachedSheet(window->window()); }));
    drainMainQueue();
    QMenu* menu = openMenu();
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("stageItems:"))->isEnabled());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("discardLocalChangesForItems:"))->isEnabled());
    menu->hide();
    EXPECT_EQ(folders.git({QStringLiteral("status"), QStringLiteral("--short")}, QStringLiteral("repo")),
              " M README.md\n?? new.txt\n");
}

// A commit-msg hook refuses the message typed in the description; once its alert is closed the
// user goes on typing: the words go into the description, not to the file list (where a space
// would stage the chosen file), and nothing else changed.
TEST_F(WorkingCopyMenuTest, aRefusedCommitGivesTheKeyboardBackToTheMessage)
{
    folders.git({QStringLiteral("add"), QStringLiteral("README.md")}, QStringLiteral("repo"));
    folders.writeFile(QStringLiteral("repo/.git/hooks/commit-msg"), "#!/bin/sh\necho 'no ticket id' >&2\nexit 1\n");
    QFile::setPermissions(folders.path(QStringLiteral("repo/.git/hooks/commit-msg")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_NO_FATAL_FAILURE(reloadStatus());
    ASSERT_TRUE(clickFileInActiveWindow(QStringLiteral("new.txt")));
    QWidget* main = window->window();
    auto* subject = main->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    auto* body = main->findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    auto* commit = main->findChild<QPushButton*>(QStringLiteral("commitButton"));
    ASSERT_TRUE(subject && body && commit);
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Change"));
    QTest::keyClick(subject, Qt::Key_Tab);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return body->hasFocus() && commit->isEnabled(); }));
    QTest::keyClicks(body, QStringLiteral("Why"));
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    QTest::keyClick(body, Qt::Key_Return, Qt::ControlModifier);
    QDialog* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (alert = KDAttachedSheet(main)) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(alert));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !KDAttachedSheet(main) && QApplication::activeWindow() == main; }));
    drainMainQueue();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" it changed"));
    drainMainQueue();
    EXPECT_EQ(body->toPlainText().toStdString(), "Why it changed");
    EXPECT_EQ(subject->text(), "Change");
    EXPECT_EQ(RepositoryFingerprint::of(folders.path(QStringLiteral("repo"))), before);
}

// Return in Revert to Revision…'s field reverts the chosen file to the revision typed, as the Revert
// button does; the ref chooser beside the field is for the mouse.
TEST_F(WorkingCopyMenuTest, returnInRevertToRevisionRevertsToTheTypedRevision)
{
    folders.git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-am"), QStringLiteral("Second")},
                QStringLiteral("repo"));
    folders.writeFile(QStringLiteral("repo/README.md"), "not committed\n");
    ASSERT_NO_FATAL_FAILURE(reloadStatus());
    VLWorkingCopyOutlineView* list = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (list = clickFileInActiveWindow(QStringLiteral("README.md"))); }));
    QDialog* sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(sheet = sheetOfRowMenuItem(list, QStringLiteral("Revert to Revision\u2026")));
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("revisionField"));
    ASSERT_TRUE(field);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("HEAD~1"));
    QTest::keyClick(field, Qt::Key_Return);
    const auto readme = [this] {
        QFile file(folders.path(QStringLiteral("repo/README.md")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return readme() == "hello\n"; })) << readme().constData();
    EXPECT_FALSE(KDAttachedSheet(window->window()));
}

// A file whose name holds a line break is named on one line in the sheets of its row's menu, as the
// file list names it; in the Stash sheet the name's two parts read as two files.
TEST_F(WorkingCopyMenuTest, theSheetsOfARowNameAFileWithALineBreakInItsNameOnOneLine)
{
    const QString name = QStringLiteral("two\nlines.txt");
    folders.writeFile(QStringLiteral("repo/") + name, "committed\n");
    folders.git({QStringLiteral("add"), QStringLiteral("--"), name}, QStringLiteral("repo"));
    folders.git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("Two lines")},
                QStringLiteral("repo"));
    folders.writeFile(QStringLiteral("repo/") + name, "changed\n");
    ASSERT_NO_FATAL_FAILURE(reloadStatus());
    const QString shown = VLSingleLineText::fromText(name);
    const struct {
        QString item;
        const char* label;
        QString text;
    } cases[] = {
        {QStringLiteral("Stash \u201c%1\u201d\u2026").arg(shown), "stashedFilesLabel",
         VLSingleLineText::fromPath(name)},
        {QStringLiteral("Discard Local Changes\u2026"), "messageText",
         QStringLiteral("Do you really want to revert \u201c%1\u201d to its last committed state?")
             .arg(shown)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        VLWorkingCopyOutlineView* list = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return (list = clickFileInActiveWindow(VLSingleLineText::fromPath(name))); }));
        QDialog* sheet = nullptr;
        ASSERT_NO_FATAL_FAILURE(sheet = sheetOfRowMenuItem(list, c.item));
        ASSERT_TRUE(sheet);
        const auto* label = sheet->findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text().toStdString(), c.text.toStdString());
        sheet->reject();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !KDAttachedSheet(window->window()); }));
    }
    EXPECT_EQ(folders.git({QStringLiteral("status"), QStringLiteral("--short")}, QStringLiteral("repo")),
              " M README.md\n M \"two\\nlines.txt\"\n?? new.txt\n");
}

// Tab from the search field into the list with no file chosen chooses the first, whose diff shows;
// Down goes on to the next. The keyboard had rested on an unchosen first row, which Down passed.
TEST_F(WorkingCopyMenuTest, tabIntoTheListWithNoFileChosenChoosesTheFirstAndDownTheNext)
{
    QWidget* shown = window->window();
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    auto* list = shown->findChild<VLWorkingCopyOutlineView*>();
    ASSERT_TRUE(list);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list->model()->rowCount() == 2; }));
    ASSERT_FALSE(list->selectionModel()->hasSelection());
    const auto chosenFiles = [&] {
        QStringList names;
        for (const QModelIndex& row :
             list->selectionModel()->selectedRows(VLWorkingCopyFileListModel::FileNameColumn))
            names.append(row.data().toString());
        return names;
    };
    const QString first =
        list->model()->index(0, VLWorkingCopyFileListModel::FileNameColumn).data().toString();
    const QString second =
        list->model()->index(1, VLWorkingCopyFileListModel::FileNameColumn).data().toString();
    window->searchField()->setFocus();
    QTest::keyClick(window->searchField(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(chosenFiles(), QStringList{first});
    VLDiffItemTableView* table = nullptr;
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        table = shown->findChild<VLDiffItemTableView*>(QStringLiteral("workingCopyDiffTable"));
        return table && table->isVisible() && table->diffItemController().diff().has_value();
    })) << "no diff of "
        << first.toStdString();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(chosenFiles(), QStringList{second});
}

TEST_F(WorkingCopyMenuTest, ctrlFGoesToTheWindowsSearchFieldForTheFiles)
{
    auto* list = window->window()->findChild<VLWorkingCopyOutlineView*>();
    ASSERT_TRUE(list);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->searchField());
    EXPECT_EQ(window->searchField()->placeholderText(), "Search for File");
}

TEST_F(WorkingCopyMenuTest, theWindowTitleCountsTheChangedFilesAsTheyChange)
{
    const auto title = [&] { return window->window()->windowTitle(); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return title().contains("2 Changed Files"); }))
        << title().toStdString();
    folders.writeFile(QStringLiteral("repo/another.txt"), "new\n");
    VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
        qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return title().contains("3 Changed Files"); }))
        << title().toStdString();
}

TEST_F(WorkingCopyMenuTest, aStatusThatCannotBeReadIsSaidAndNothingIsCommittedFromTheOldOne)
{
    QWidget* main = window->window();
    auto* subject = main->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    auto* commit = main->findChild<QPushButton*>(QStringLiteral("commitButton"));
    auto* said = main->findChild<QLabel*>(QStringLiteral("statusLoadErrorLabel"));
    ASSERT_TRUE(subject && commit && said);
    folders.git({QStringLiteral("add"), QStringLiteral("README.md")}, QStringLiteral("repo"));
    const auto reload = [&] {
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
    };
    reload();
    QTest::keyClicks(subject, QStringLiteral("Change"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commit->isEnabled(); }));
    EXPECT_FALSE(said->isVisible());

    QFile index(folders.path(QStringLiteral("repo/.git/index")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray good = index.readAll();
    index.close();
    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("not an index");
    index.close();
    reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return said->isVisible(); }));
    EXPECT_TRUE(said->text().contains(QStringLiteral("could not be read"))) << said->text().toStdString();
    EXPECT_TRUE(said->text().contains(QStringLiteral("index"))) << said->text().toStdString();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !commit->isEnabled(); }));

    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write(good);
    index.close();
    reload();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !said->isVisible() && commit->isEnabled(); }));
}

TEST_F(WorkingCopyMenuTest, aRepositoryFolderDeletedWhileItsWindowIsOpenShowsThatTheRepositoryIsGone)
{
    const auto shownTexts = [&] {
        QStringList texts;
        for (const QLabel* label : window->window()->findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts.join(QLatin1Char('\n'));
    };
    ASSERT_FALSE(shownTexts().contains("Can't Find the Repository"));
    // The page's title names the repository alone, no longer the working copy that was shown.
    const QString repositoryTitle = VLGitViewHelpers::displayTitleForRepository(*record);
    ASSERT_NE(window->window()->windowTitle(), repositoryTitle);
    ASSERT_TRUE(QDir(folders.path(QStringLiteral("repo"))).removeRecursively());
    // Staging all, as a user would after the folder went.
    click(openMenu(), "stageAllItems:");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownTexts().contains("Velto Can't Find the Repository"); }))
        << shownTexts().toStdString();
    EXPECT_EQ(window->window()->windowTitle(), repositoryTitle);
    // The path above names the repository alone: the working copy it showed is gone with it.
    VLPathControl* path = nullptr;
    for (VLPathControl* control : window->window()->findChildren<VLPathControl*>())
        if (control->isVisible())
            path = control;
    ASSERT_TRUE(path);
    const QString shownPath = QUrl::fromPercentEncoding(path->URL().toEncoded());
    EXPECT_TRUE(shownPath.contains("repo")) << shownPath.toStdString();
    EXPECT_FALSE(shownPath.contains("Working Copy")) << shownPath.toStdString();
}

TEST_F(WorkingCopyMenuTest, theIgnoresPagesListBothPatternFilesAndFollowThem)
{
    folders.writeFile(QStringLiteral("repo/.gitignore"), "# build output\n/build\n*.o\n*.o\n");
    VLRepositoryIgnoresViewController ignores(record, VLGitIgnoreEntriesMode::Ignore);
    VLRepositoryIgnoresViewController excludes(record, VLGitIgnoreEntriesMode::Exclude);
    QWidget pages;
    auto* layout = new QVBoxLayout(&pages);
    layout->addWidget(ignores.view());
    layout->addWidget(excludes.view());
    pages.resize(700, 600);
    pages.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
    const auto rows = [](const VLRepositoryIgnoresViewController& page) {
        QStringList texts;
        for (QWidget* row : page.tableView()->rowViews()) {
            const auto* label = row->findChild<QLabel*>(QStringLiteral("value"));
            texts.append(label ? label->text() : row->findChild<QLabel*>(QStringLiteral("title"))->text());
        }
        return texts;
    };
    // Equal patterns each get their row; comments are no patterns.
    EXPECT_EQ(rows(ignores), (QStringList{"Ignores", "/build", "*.o", "*.o"}));
    EXPECT_EQ(rows(excludes).first(), "Excludes");

    // Excluding the untracked file changes the status, which the page follows.
    folders.writeFile(QStringLiteral("repo/local"), "x\n");
    ErrorPtr error;
    ASSERT_TRUE(VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(0, &error));
    ASSERT_TRUE(VLWorkingCopyRepositoryCommands::forRepository(record).addPatterns(
        {QStringLiteral("/local")}, VLGitIgnoreEntriesMode::Exclude, &error));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows(excludes).contains(QStringLiteral("/local")); }));

    QList<QUrl> edited;
    VLOpenFileController::sharedController().setLauncher(
        [&edited](VLOpenFileController::Opening opening, const QList<QUrl>& fileURLs, const QString&) {
            if (opening == VLOpenFileController::Opening::Editor)
                edited += fileURLs;
        });
    ASSERT_TRUE(ignores.openInEditorButton() && ignores.openInEditorButton()->isVisible());
    QTest::mouseClick(ignores.openInEditorButton(), Qt::LeftButton);
    VLOpenFileController::sharedController().setLauncher({});
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.first().fileName(), ".gitignore");
}

} // namespace

// Profiles alike in name and address are each the repository's identity; the commit view's identity
// menu ticks the first of them alone, the one a commit is said to be made with.
// Without a terminal that starts, Open in Terminal says why and where to choose one.
TEST_F(WorkingCopyMenuTest, openInTerminalWithoutATerminalThatStartsSaysWhyAndWhereToChooseOne)
{
    struct Case {
        QString stored;
        QString title;
        QString reason;
    };
    const QString missing = folders.path(QStringLiteral("no-such-terminal"));
    const QList<Case> cases{
        {{}, "No Terminal Chosen", "Choose the terminal to open folders in at Preferences ▸ General."},
        {missing, "Can't Open “no-such-terminal”",
         QStringLiteral(
             "The terminal “%1” could not be started. Choose another one at Preferences ▸ General.")
             .arg(missing)},
    };
    ASSERT_TRUE(clickFileInActiveWindow(QStringLiteral("README.md")));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.stored.toStdString());
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication), testCase.stored);
        click(openMenu(), "openItemInTerminal:");
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), testCase.title);
        EXPECT_EQ(alert->informativeText(), testCase.reason);
        alert->done(0);
        drainMainQueue();
    }
}

TEST_F(WorkingCopyMenuTest, theIdentityMenuTicksOnlyTheFirstProfileThatIsTheRepositorysIdentity)
{
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Grace Hopper")},
                QStringLiteral("repo"));
    folders.git({QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("grace@example.com")},
                QStringLiteral("repo"));
    bool reloaded = false;
    VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
        VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded && record->user(); }));
    for (const char* title : {"Navy", "Other", "Reserve"}) {
        const bool isGrace = QByteArray(title) != "Other";
        ErrorPtr error;
        ASSERT_TRUE(VLGitUserProfileManager::sharedManager().createGitUserProfile(
            {QString::fromLatin1(title), isGrace ? QStringLiteral("Grace Hopper") : QStringLiteral("Ada Lovelace"),
             isGrace ? QStringLiteral("grace@example.com") : QStringLiteral("ada@example.com"), QString()},
            &error));
    }
    drainMainQueue();
    auto* button = window->window()->findChild<QToolButton*>(QStringLiteral("userProfileButton"));
    ASSERT_TRUE(button && button->menu());
    Q_EMIT button->menu()->aboutToShow();
    const QString grace = QStringLiteral("Grace Hopper <grace@example.com> (No GPG Key)");
    QStringList graceItems;
    QStringList checked;
    for (QAction* item : button->menu()->actions()) {
        if (item->text().endsWith(grace))
            graceItems.append(item->text());
        if (item->isChecked())
            checked.append(item->text());
    }
    ASSERT_EQ(graceItems.size(), 2) << graceItems.join(u'\n').toStdString();
    EXPECT_EQ(checked.join(u'\n').toStdString(), graceItems.first().toStdString());
}

struct CommitMenuTest : WorkingCopyWindowFixture {
    // Commit ▸ Edit Last Commit Message… chosen, with the item on; its sheet once the subject field
    // shows, null otherwise.
    QDialog* chooseEditLastCommitMessage()
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("commitMenu"));
        if (!menu)
            return nullptr;
        Q_EMIT menu->aboutToShow();
        QAction* item = menu->findChild<QAction*>(QStringLiteral("editLastCommitMessage:"));
        EXPECT_TRUE(item && item->isEnabled());
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        QDialog* sheet = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            sheet = KDAttachedSheet(window->window());
            const auto* field =
                sheet ? sheet->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField")) : nullptr;
            return field && field->isVisible();
        }));
        return sheet;
    }
    // The Edit Last Commit Message sheet's Save clicked, once it is on.
    static void clickSave(QDialog* sheet)
    {
        QPushButton* save = nullptr;
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("Save"))
                save = button;
        ASSERT_TRUE(save && save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
    }
    // The Edit Last Commit Message sheet once it has come back after an error; null otherwise.
    QDialog* editLastCommitMessageSheetBack()
    {
        QDialog* sheet = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            sheet = KDAttachedSheet(window->window());
            return sheet && sheet->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
        }));
        return sheet;
    }
    // Velto Tester's repository with new.txt staged and the given settings, its window open on the
    // composer: the composer's subject field and Commit button, or nulls (a failure) if they do not show.
    std::pair<QLineEdit*, QPushButton*>
    openComposerOverAStagedFile(const QList<std::pair<QString, QString>>& settings)
    {
        folders.makeRepository(QStringLiteral("repo"));
        for (const auto& [key, value] :
             QList<std::pair<QString, QString>>{
                 {QStringLiteral("user.name"), QStringLiteral("Velto Tester")},
                 {QStringLiteral("user.email"), QStringLiteral("tester@example.com")}} +
                 settings)
            folders.git({QStringLiteral("config"), key, value}, QStringLiteral("repo"));
        folders.writeFile(QStringLiteral("repo/new.txt"), "new\n");
        folders.git({QStringLiteral("add"), QStringLiteral("new.txt")}, QStringLiteral("repo"));
        openWindow("repo");
        auto* subject = window->window()->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
        auto* commitButton = window->window()->findChild<QPushButton*>(QStringLiteral("commitButton"));
        if (!subject || !commitButton || !pumpMainQueueUntil([&] { return subject->isVisible(); })) {
            ADD_FAILURE() << "the composer does not show";
            return {};
        }
        return {subject, commitButton};
    }
    // Velto Tester's key, which expired in 2020 (made then, for a day).
    static QString makeExpiredKey(const TemporaryGPGHome& gnupg)
    {
        const QByteArray created =
            gnupg.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--faked-system-time"),
                       QStringLiteral("20200101T000000!"), QStringLiteral("--status-fd"), QStringLiteral("1"),
                       QStringLiteral("--quick-gen-key"), QStringLiteral("Velto Tester <tester@example.com>"),
                       QStringLiteral("ed25519"), QStringLiteral("sign"), QStringLiteral("1d")});
        return QString::fromLatin1(created.mid(created.indexOf("KEY_CREATED P ") + 14, 40));
    }
    // What a commit that signs with it reads.
    static QString expiredKeyFailure(const QString& fingerprint)
    {
        return QStringLiteral("GPG Key Expired: Velto Tester <tester@example.com> (%1). gpg does not sign "
                              "with it: choose another signing key, or turn signing off, in the "
                              "repository settings or the Git Config preferences.")
            .arg(fingerprint.right(8));
    }
    // The window's sheet once it shows the text; null (a failure naming the texts shown) otherwise.
    QDialog* sheetShowing(const QString& text)
    {
        QDialog* sheet = nullptr;
        QStringList texts;
        const bool shown = pumpMainQueueUntil([&] {
            sheet = KDAttachedSheet(window->window());
            if (!sheet)
                return false;
            texts.clear();
            for (const QLabel* label : sheet->findChildren<QLabel*>())
                texts.append(label->text());
            return texts.contains(text);
        });
        EXPECT_TRUE(shown) << texts.join(u'|').toStdString();
        return shown ? sheet : nullptr;
    }
    // Turns signing on with the expired key, then redoes what was undone: the redo fails saying the
    // key expired, and the repository is as it was.
    void redoSigningWithTheExpiredKey(const QString& expired)
    {
        for (const auto& [key, value] : {std::pair{QStringLiteral("commit.gpgsign"), QStringLiteral("true")},
                                         {QStringLiteral("user.signingkey"), expired}})
            folders.git({QStringLiteral("config"), key, value}, QStringLiteral("repo"));
        reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return record->user()->gpgKeyFingerprint() == expired; }));
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));

        edit("redo:");
        QDialog* alert = sheetShowing(expiredKeyFailure(expired));
        ASSERT_TRUE(alert);
        alert->reject();
        settleRepositoryQueue();
        EXPECT_EQ(RepositoryFingerprint::of(folders.path(QStringLiteral("repo"))), before);
    }
};

// Rewording HEAD amends it, which git refuses while a merge or rebase is stopped: the Commit menu's
// item is off then, as History's Edit Commit Message is, instead of failing once the message is typed.
TEST_F(CommitMenuTest, editLastCommitMessageIsOffWhileAMergeOrRebaseIsInProgress)
{
    const struct {
        std::optional<RepositoryState> state;
        const char* folder;
        bool offered;
    } cases[] = {
        {std::nullopt, "plain", true},
        {RepositoryState::MergeConflict, "merging", false},
        {RepositoryState::RebaseInProgress, "rebasing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        if (c.state)
            folders.makeRepository(*c.state, QLatin1String(c.folder));
        else
            folders.makeRepository(QLatin1String(c.folder));
        if (record)
            VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(record);
        openWindow(c.folder);
        ASSERT_EQ(record->workingTree().isMerging(), !c.offered);
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("commitMenu"));
        ASSERT_TRUE(menu);
        menu->popup(window->window()->geometry().center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* item = menu->findChild<QAction*>(QStringLiteral("editLastCommitMessage:"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), "Edit Last Commit Message…");
        EXPECT_EQ(item->isEnabled(), c.offered);
        menu->close();
    }
}

// The sheet shows a subject wider than its field from the start, where the user begins to read it.
TEST_F(CommitMenuTest, editLastCommitMessageShowsALongSubjectFromItsStart)
{
    folders.makeRepository(QStringLiteral("repo"));
    const QString subject = QStringLiteral("Start of a subject ") + QString(200, u'x') + QStringLiteral(" its end");
    folders.git({QStringLiteral("commit"), QStringLiteral("--allow-empty"), QStringLiteral("-m"), subject},
                QStringLiteral("repo"));
    openWindow("repo");
    QDialog* sheet = chooseEditLastCommitMessage();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_EQ(field->text(), subject);
    PaintedTextRecorder painted(field->size());
    field->render(&painted);
    ASSERT_FALSE(painted.textSpans().isEmpty()) << painted.texts().join(u'|').toStdString();
    EXPECT_GE(painted.textSpans().first().first, 0) << "the subject's start is scrolled out of the field";
    KDAttachedSheet(window->window())->reject();
}

// gpg unable to sign the amended commit (its key's secret part is gone) leaves the commit as it
// was, and the sheet comes back after the error with the message the user typed.
TEST_F(CommitMenuTest, aRewordGPGCannotSignGivesTheSheetBackWithTheTypedMessage)
{
    TemporaryGPGHome gnupg;
    const QString fingerprint = gnupg.makeKey(QStringLiteral("Signer <signer@example.com>"));
    gnupg.gpg({QStringLiteral("--yes"), QStringLiteral("--delete-secret-keys"), fingerprint});
    folders.makeRepository(QStringLiteral("repo"));
    for (const auto& [key, value] : {std::pair{"user.name", "Signer"},
                                     {"user.email", "signer@example.com"},
                                     {"user.signingkey", ""},
                                     {"commit.gpgsign", "true"}})
        folders.git(
            {QStringLiteral("config"), QLatin1String(key), *value ? QString::fromLatin1(value) : fingerprint},
            QStringLiteral("repo"));
    openWindow("repo");
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));

    QDialog* sheet = chooseEditLastCommitMessage();
    ASSERT_TRUE(sheet);
    auto* subject = sheet->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    subject->selectAll();
    QTest::keyClicks(subject, QStringLiteral("A subject typed with care"));
    QTest::keyClicks(sheet->findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField")),
                     QStringLiteral("And a body."));
    ASSERT_NO_FATAL_FAILURE(clickSave(sheet));

    QDialog* error = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        error = KDAttachedSheet(window->window());
        return error && !error->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    }));
    QStringList texts;
    for (const QLabel* label : error->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Could Not Sign Data"))) << texts.join(u'|').toStdString();
    EXPECT_EQ(RepositoryFingerprint::of(folders.path(QStringLiteral("repo"))), before);
    error->reject();
    QDialog* again = editLastCommitMessageSheetBack();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"))->text(),
              "A subject typed with care");
    EXPECT_EQ(again->findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"))->toPlainText(),
              "And a body.");
    again->reject();
    settleRepositoryQueue();
    EXPECT_EQ(RepositoryFingerprint::of(folders.path(QStringLiteral("repo"))), before);
}

// In a run that has not asked gpg for its keys yet, committing from the composer waits for the
// listing: a key gpg lists as expired fails with that reason, and a key of another address asks
// first. Nothing is committed and the typed message stays.
TEST_F(CommitMenuTest, signingCommitsReadGPGsKeysFirstAndAnExpiredKeyFailsSayingSo)
{
    TemporaryGPGHome gnupg;
    UserDefaults::standardUserDefaults().registerDefaults(
        {{QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail), true}});
    const QString expired = makeExpiredKey(gnupg);
    const QString elsewhere = gnupg.makeKey(QStringLiteral("Velto Signer <signer@example.com>"));
    QLineEdit* subject = nullptr;
    QPushButton* commitButton = nullptr;
    std::tie(subject, commitButton) =
        openComposerOverAStagedFile({{QStringLiteral("commit.gpgsign"), QStringLiteral("true")}});
    ASSERT_TRUE(subject);

    const struct {
        QString signingKey;
        QString shown;
    } cases[] = {
        {expired, expiredKeyFailure(expired)},
        {elsewhere, QStringLiteral("Do you want to commit with a non-matching GPG key?")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        folders.git({QStringLiteral("config"), QStringLiteral("user.signingkey"), c.signingKey},
                    QStringLiteral("repo"));
        reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return record->user()->gpgKeyFingerprint() == c.signingKey; }));
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
        subject->setFocus();
        subject->selectAll();
        QTest::keyClicks(subject, QStringLiteral("Signed with care"));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return commitButton->isEnabled(); }));
        QTest::mouseClick(commitButton, Qt::LeftButton);

        QDialog* alert = sheetShowing(c.shown);
        ASSERT_TRUE(alert);
        alert->reject();
        settleRepositoryQueue();
        EXPECT_EQ(RepositoryFingerprint::of(folders.path(QStringLiteral("repo"))), before);
        EXPECT_EQ(subject->text(), "Signed with care");
    }
}

// A commit undone while Velto did not sign, redone once signing is on with a key gpg lists as
// expired (gpg's keys not yet read in this run), fails saying so; the message stays in the composer.
TEST_F(CommitMenuTest, aRedoneCommitThatSignsWithAnExpiredKeyFailsSayingSo)
{
    TemporaryGPGHome gnupg;
    const QString expired = makeExpiredKey(gnupg);
    QLineEdit* subject = nullptr;
    QPushButton* commitButton = nullptr;
    std::tie(subject, commitButton) = openComposerOverAStagedFile({});
    ASSERT_TRUE(subject);
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Redone with care"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commitButton->isEnabled(); }));
    QTest::mouseClick(commitButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editMenuItem("undo:") == "Undo Commit"; }));
    edit("undo:");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editMenuItem("redo:") == "Redo Commit"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Redone with care"; }));
    ASSERT_NO_FATAL_FAILURE(redoSigningWithTheExpiredKey(expired));
    EXPECT_EQ(subject->text(), "Redone with care");
    // The commit is still to be redone, and nothing is to be undone.
    EXPECT_EQ(editMenuItem("redo:"), "Redo Commit");
    EXPECT_TRUE(editMenuItem("undo:").endsWith(" (disabled)")) << editMenuItem("undo:").toStdString();
}

// Rewording HEAD amends it: with a signing key gpg lists as expired (gpg's keys not yet read in
// this run) the amend fails saying so, and the sheet comes back with the typed message.
TEST_F(CommitMenuTest, aRewordThatSignsWithAnExpiredKeyFailsSayingSoAndGivesTheSheetBack)
{
    TemporaryGPGHome gnupg;
    const QString expired = makeExpiredKey(gnupg);
    folders.makeRepository(QStringLiteral("repo"));
    for (const auto& [key, value] : {std::pair{QStringLiteral("user.name"), QStringLiteral("Velto Tester")},
                                     {QStringLiteral("user.email"), QStringLiteral("tester@example.com")},
                                     {QStringLiteral("user.signingkey"), expired},
                                     {QStringLiteral("commit.gpgsign"), QStringLiteral("true")}})
        folders.git({QStringLiteral("config"), key, value}, QStringLiteral("repo"));
    openWindow("repo");
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));

    QDialog* sheet = chooseEditLastCommitMessage();
    ASSERT_TRUE(sheet);
    auto* subject = sheet->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    subject->selectAll();
    QTest::keyClicks(subject, QStringLiteral("Reworded with care"));
    ASSERT_NO_FATAL_FAILURE(clickSave(sheet));

    QDialog* error = sheetShowing(expiredKeyFailure(expired));
    ASSERT_TRUE(error);
    error->reject();
    QDialog* again = editLastCommitMessageSheetBack();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"))->text(),
              "Reworded with care");
    again->reject();
    settleRepositoryQueue();
    EXPECT_EQ(RepositoryFingerprint::of(folders.path(QStringLiteral("repo"))), before);
}

// A reword undone while Velto did not sign, redone once signing is on with a key gpg lists as
// expired (gpg's keys not yet read in this run), fails saying so and changes nothing.
TEST_F(CommitMenuTest, aRedoneRewordThatSignsWithAnExpiredKeyFailsSayingSo)
{
    TemporaryGPGHome gnupg;
    const QString expired = makeExpiredKey(gnupg);
    folders.makeRepository(QStringLiteral("repo"));
    for (const auto& [key, value] :
         {std::pair{"user.name", "Velto Tester"}, {"user.email", "tester@example.com"}})
        folders.git({QStringLiteral("config"), QLatin1String(key), QLatin1String(value)},
                    QStringLiteral("repo"));
    openWindow("repo");
    QDialog* sheet = chooseEditLastCommitMessage();
    ASSERT_TRUE(sheet);
    auto* subject = sheet->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    subject->selectAll();
    QTest::keyClicks(subject, QStringLiteral("Reworded with care"));
    ASSERT_NO_FATAL_FAILURE(clickSave(sheet));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editMenuItem("undo:") == "Undo Edit Commit Message"; }));
    edit("undo:");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editMenuItem("redo:") == "Redo Edit Commit Message"; }));
    ASSERT_NO_FATAL_FAILURE(redoSigningWithTheExpiredKey(expired));
    EXPECT_EQ(editMenuItem("redo:"), "Redo Edit Commit Message");
}

// From the file list the keyboard alone reaches the file's diff, stages chosen lines of a chunk,
// discards another chunk once asked, undoes it and unstages on the staged side; the Working Copy
// menu names what its chunk items act on and enables them only while the diff can.
TEST_F(WorkingCopyMenuTest, theKeyboardStagesUnstagesAndDiscardsChunksAndChosenLinesInTheDiff)
{
    QByteArray numbered;
    for (int i = 1; i <= 30; ++i)
        numbered += "line " + QByteArray::number(i) + '\n';
    folders.writeFile(QStringLiteral("repo/f.txt"), numbered);
    folders.git({QStringLiteral("add"), QStringLiteral("f.txt")}, QStringLiteral("repo"));
    folders.git(
        {QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("Numbers")},
        QStringLiteral("repo"));
    QByteArray edited = numbered;
    edited.replace("line 3\n", "line 3\nnew a\nnew b\n").replace("line 25\n", "twenty-five\n");
    folders.writeFile(QStringLiteral("repo/f.txt"), edited);
    ASSERT_NO_FATAL_FAILURE(reloadStatus());
    VLWorkingCopyOutlineView* list = nullptr;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (list = clickFileInActiveWindow(QStringLiteral("f.txt"))); }));
    auto* table = window->window()->findChild<VLDiffItemTableView*>(QStringLiteral("workingCopyDiffTable"));
    ASSERT_TRUE(table);
    // Until the diff shows that many chunks with that many added lines.
    const auto shows = [&](qsizetype chunks, qsizetype added, VLDiffMode mode) {
        return pumpMainQueueUntil([&] {
            const VLDiffItemController& rows = table->diffItemController();
            return !rows.isLoading() && rows.diff() && rows.diffMode() == mode &&
                   rows.diff()->totalChunks() == chunks && rows.diff()->linesAdded() == added &&
                   table->rowCount() == 1 + 2 * chunks &&
                   !VLGitRepositoryController::sharedControllerForRepository(record)
                        ->undoController()
                        ->isLocked();
        });
    };
    ASSERT_TRUE(shows(2, 3, VLDiffMode::WorkingTreeToIndex));
    const auto staged = [&] {
        return folders.git({QStringLiteral("show"), QStringLiteral(":f.txt")}, QStringLiteral("repo"));
    };
    const auto file = [&] {
        QFile f(folders.path(QStringLiteral("repo/f.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The chunk items as the menu shows them: title, keys, "(disabled)" when they are.
    const auto chunkItems = [&] {
        QMenu* menu = openMenu();
        QStringList items;
        for (const char* action : {"stageChunk:", "unstageChunk:", "discardChunk:"}) {
            const QAction* item = menu->findChild<QAction*>(QString::fromLatin1(action));
            items.append(item ? item->text() + u' ' + item->shortcut().toString() +
                                    (item->isEnabled() ? QString() : QStringLiteral(" (disabled)"))
                              : QStringLiteral("none"));
        }
        menu->hide();
        return items.join(QStringLiteral(" | ")).toStdString();
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        drainMainQueue();
    };
    EXPECT_EQ(chunkItems(), "Stage Chunk Ctrl+Alt+S (disabled) | Unstage Chunk Ctrl+Alt+U (disabled) | "
                            "Discard Chunk… Ctrl+Alt+R (disabled)");

    // Tab goes from the list straight into the diff, onto its first changed line.
    press(Qt::Key_Tab);
    ASSERT_TRUE(table->hasKeyboardFocus())
        << "Tab from the file list ends on " << QApplication::focusWidget()->metaObject()->className();
    EXPECT_EQ(table->currentLineIndex(), 3);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(chunkItems(), "Stage Lines Ctrl+Alt+S | Unstage Lines Ctrl+Alt+U (disabled) | "
                            "Discard Lines… Ctrl+Alt+R");
    press(Qt::Key_Up, Qt::ShiftModifier);
    press(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QByteArray oneLineStaged = numbered;
    oneLineStaged.replace("line 3\n", "line 3\nnew a\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return staged() == oneLineStaged; })) << staged().constData();
    EXPECT_EQ(file(), edited);
    ASSERT_TRUE(shows(2, 2, VLDiffMode::WorkingTreeToIndex));
    // The keyboard stays on the chunk, whose one line left is a chunk again.
    EXPECT_EQ(table->currentChunkIndex(), 0);
    EXPECT_EQ(chunkItems(), "Stage Chunk Ctrl+Alt+S | Unstage Chunk Ctrl+Alt+U (disabled) | "
                            "Discard Chunk… Ctrl+Alt+R");

    // Discarding asks as the button does; Escape leaves everything where it was.
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(table->currentChunkIndex(), 1);
    press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QDialog* question = nullptr;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (question = KDAttachedSheet(window->window())) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(question));
    press(Qt::Key_Escape);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !KDAttachedSheet(window->window()) && table->hasKeyboardFocus(); }));
    EXPECT_EQ(file(), edited);
    press(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (question = KDAttachedSheet(window->window())) != nullptr; }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(question));
    press(Qt::Key_Return);
    QByteArray withoutSecond = edited;
    withoutSecond.replace("twenty-five\n", "line 25\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return file() == withoutSecond; })) << file().constData();
    ASSERT_TRUE(shows(1, 1, VLDiffMode::WorkingTreeToIndex));
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return file() == edited; })) << file().constData();
    EXPECT_EQ(staged(), oneLineStaged);

    // With the focus back in the list the chunk items rest.
    list->setFocus();
    EXPECT_EQ(chunkItems(), "Stage Chunk Ctrl+Alt+S (disabled) | Unstage Chunk Ctrl+Alt+U (disabled) | "
                            "Discard Chunk… Ctrl+Alt+R (disabled)");

    // On the staged side the staged line unstages.
    auto* stagedSide = window->window()->findChild<QToolButton*>(QStringLiteral("stagedDiffButton"));
    ASSERT_TRUE(stagedSide);
    stagedSide->setFocus();
    press(Qt::Key_Space);
    ASSERT_TRUE(shows(1, 1, VLDiffMode::IndexToBase));
    list->setFocus();
    press(Qt::Key_Tab);
    ASSERT_TRUE(table->hasKeyboardFocus());
    EXPECT_EQ(chunkItems(), "Stage Chunk Ctrl+Alt+S (disabled) | Unstage Chunk Ctrl+Alt+U | "
                            "Discard Chunk… Ctrl+Alt+R (disabled)");
    press(Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return staged() == numbered; })) << staged().constData();
    EXPECT_EQ(file(), edited);
}

// A keyboard user goes from the file list into its diff, then writes the message and commits:
// Tab leads there before the rest of the window and its toolbar.
TEST_F(WorkingCopyMenuTest, tabLeadsFromTheDiffToTheCommitMessageAndOnToCommit)
{
    folders.git({QStringLiteral("add"), QStringLiteral("README.md")}, folders.path(QStringLiteral("repo")));
    reloadStatus();
    VLWorkingCopyOutlineView* list = clickFileInActiveWindow(QStringLiteral("README.md"));
    ASSERT_TRUE(list);
    auto* table = window->window()->findChild<VLDiffItemTableView*>(QStringLiteral("workingCopyDiffTable"));
    ASSERT_TRUE(table);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return table->diffItemController().diff().has_value(); }));
    const auto press = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    press();
    ASSERT_TRUE(table->hasKeyboardFocus());
    press();
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "commitSubjectTextField");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Fix the readme"));
    QStringList reached;
    for (int step = 0; step < 8 && QApplication::focusWidget()->objectName() != "commitButton"; ++step) {
        press();
        reached.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(reached.value(reached.size() - 1), "commitButton") << reached.join(' ').toStdString();
    EXPECT_FALSE(reached.contains(window->searchField()->objectName())) << reached.join(' ').toStdString();
    EXPECT_FALSE(reached.contains("repositorySidebar")) << reached.join(' ').toStdString();
}

// Ctrl+Shift+M takes the keyboard to the commit message from wherever it is in the window.
TEST_F(WorkingCopyMenuTest, goToCommitMessageTakesTheKeyboardToTheSubject)
{
    VLWorkingCopyOutlineView* list = clickFileInActiveWindow(QStringLiteral("README.md"));
    ASSERT_TRUE(list);
    auto* subject = window->window()->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_TRUE(subject);
    QMenu* menu = openMenu();
    QAction* item = menu->findChild<QAction*>(QStringLiteral("goToCommitMessage:"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    menu->close();
    drainMainQueue();
    for (QWidget* from : {static_cast<QWidget*>(list), static_cast<QWidget*>(window->searchField())}) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        drainMainQueue();
        EXPECT_EQ(QApplication::focusWidget(), subject) << from->objectName().toStdString();
    }
}
