#include "MainQueue.h"
#include "MainQueuePump.h"
#include "NotificationCenter.h"
#include "RepositoryFingerprint.h"
#include "RepositoryWindowFixture.h"
#include "SheetPlacement.h"
#include "VLBackupManager.h"
#include "VLCollapsableView.h"
#include "VLEmptyViewButton.h"
#include "VLEmptyViewController.h"
#include "VLGitDeleteSubmoduleActionValidator.h"
#include "VLGitInitSubmoduleActionValidator.h"
#include "VLGitMoveSubmoduleActionValidator.h"
#include "VLGitOpenSubmoduleActionValidator.h"
#include "VLGitRefsManagers.h"
#include "VLGitRenameSubmoduleActionValidator.h"
#include "VLGitRepositoryController.h"
#include "VLGitSubmodule.h"
#include "VLGitSynchronizeSubmoduleActionValidator.h"
#include "VLGitUpdateSubmoduleActionValidator.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLGitWorkingTree.h"
#include "VLImages.h"
#include "VLMainContentViewController.h"
#include "VLMenuItem.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRemotesInitializer.h"
#include "VLRepositoryViewController.h"
#include "VLSingleLineText.h"
#include "VLSubmoduleActionSenderValidator.h"
#include "VLSubmoduleConfigView.h"
#include "VLSubmoduleMenuGenerator.h"
#include "VLSubmoduleViewController.h"
#include "VLSubmodulesGroupMenuGenerator.h"
#include "VLSubmodulesInitializer.h"
#include "VLSubmodulesRepositoryCommands.h"
#include "VLUndoController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeActionSenderValidator.h"
#include "VLWorkingTreeInitializer.h"
#include "VLWorkingTreeItem.h"
#include "VLWorkspaceSidebarViewController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace {

// What a sheet or an alert says: the texts of its labels in sight.
QStringList labelTexts(QWidget* view)
{
    QStringList texts;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->isVisibleTo(view) && !label->text().isEmpty())
            texts.append(label->text());
    return texts;
}

// Repository ▸ Submodules of a real window over a superproject made by git, with a bare library
// to add over file:// (which git allows here only because the test's global configuration says so).
class SubmodulesView : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        VLGitRefsManagers::install();
        static const bool installed = [] {
            VLWorkingTreeInitializer::install();
            VLWorkingCopyInitializer::install();
            VLRemotesInitializer::install();
            VLSubmodulesInitializer::install();
            return true;
        }();
        (void)installed;
        folders.git({"config", "--global", "protocol.file.allow", "always"});
        presentErrorsOnWindow();
        folders.makeRepository("library");
        folders.writeFile("library/second.txt", "2\n");
        folders.commitAll("library", "Second");
        folders.git({"clone", "-q", "--bare", folders.path("library"), folders.path("library.git")});
        libraryURL = QUrl::fromLocalFile(folders.path("library.git")).toString();
        folders.makeRepository();
        record = makeRecord("repo");
        showWindow();
        settle();
    }

    VLGitRepositoryController& controller() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record);
    }

    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                           [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
    }

    QMenu* submodulesMenu() const
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("submodulesMenu"));
        EXPECT_TRUE(menu);
        Q_EMIT menu->aboutToShow();
        return menu;
    }
    static QStringList titles(QMenu* menu)
    {
        QStringList titles;
        for (QAction* item : menu->actions())
            titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return titles;
    }
    static QStringList visibleTitles(QMenu* menu)
    {
        QStringList titles;
        for (QAction* item : menu->actions())
            if (item->isVisible())
                titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return titles;
    }
    static QAction* item(QMenu* menu, const QString& title)
    {
        for (QAction* action : menu->actions())
            if (action->text() == title)
                return action;
        ADD_FAILURE() << title.toStdString();
        return nullptr;
    }
    QMenu* submoduleMenu(const QString& name) const
    {
        return submodulesMenu()->findChild<QMenu*>(QStringLiteral("submoduleMenu:") + name);
    }

    template <class Widget> Widget* shown(const std::function<bool(Widget*)>& matches)
    {
        Widget* found = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* widget = qobject_cast<Widget*>(top);
                    widget && widget->isVisible() && matches(widget))
                    found = widget;
            return found != nullptr;
        });
        return found;
    }
    // A dialogue or alert shown over the window.
    QDialog* shownDialogue()
    {
        return shown<QDialog>([this](QDialog* top) { return top != window->window(); });
    }
    QWidget* shownSheet()
    {
        return shown<QWidget>([this](QWidget* top) {
            return top != window->window() && top->windowModality() == Qt::WindowModal &&
                   top->findChild<QLineEdit*>(QStringLiteral("submodulePathField"));
        });
    }
    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    // Add Submodule… typed in and submitted, until the sheet has gone and the reloads have run.
    void addThroughSheet(const QString& path)
    {
        item(submodulesMenu(), "Add Submodule…")->trigger();
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QPushButton* add = buttonTitled(sheet, "Add Submodule");
        ASSERT_TRUE(add);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), libraryURL);
        EXPECT_FALSE(add->isEnabled()) << "no path yet";
        auto* pathField = sheet->findChild<QLineEdit*>("submodulePathField");
        QTest::keyClicks(pathField, "../outside");
        EXPECT_FALSE(add->isEnabled()) << "outside the repository";
        pathField->clear();
        QTest::keyClicks(pathField, path);
        ASSERT_TRUE(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return QFile::exists(folders.path("repo/" + path + "/.git")); }));
        settle();
    }

    QString libraryURL;
};

} // namespace

TEST_F(SubmodulesView, addSubmoduleFromTheMenuClonesItAndListsItWithItsCommands)
{
    EXPECT_EQ(titles(submodulesMenu()), QStringList{"Add Submodule…"});
    addThroughSheet("lib");

    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "--list"}, "repo"),
              "submodule.lib.path=lib\nsubmodule.lib.url=" + libraryURL.toUtf8() + "\n");
    EXPECT_EQ(titles(submodulesMenu()),
              (QStringList{"lib", "-", "Fetch Submodule…", "Update Submodule…", "Fetch All Submodules",
                           "Update All Submodules", "-", "Add Submodule…"}));
    EXPECT_TRUE(item(submodulesMenu(), "Fetch All Submodules")->isEnabled());
    EXPECT_FALSE(item(submodulesMenu(), "Update All Submodules")->isEnabled()) << "nothing to update";
    QMenu* lib = submoduleMenu("lib");
    ASSERT_TRUE(lib);
    const QStringList dialogues{"Open “lib”",
                                "-",
                                "Checkout Revision",
                                "-",
                                "Fetch “lib”…",
                                "Update “lib”…",
                                "Initialize “lib”…",
                                "Synchronize “lib”…",
                                "-",
                                "Move “lib”…",
                                "Rename “lib”…",
                                "Delete “lib”…"};
    EXPECT_EQ(visibleTitles(lib), dialogues);
    EXPECT_FALSE(item(lib, "Update “lib”…")->isEnabled()) << "at its recorded commit";
    EXPECT_FALSE(item(lib, "Initialize “lib”…")->isEnabled()) << "it is initialised";
    // Alt shows the quick forms in their places, and letting it go brings the dialogues' back.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(lib, &altDown);
    QStringList quick = dialogues;
    quick[4] = "Quick Fetch “lib”";
    quick[5] = "Quick Update “lib”";
    EXPECT_EQ(visibleTitles(lib), quick);
    EXPECT_TRUE(item(lib, "Quick Fetch “lib”")->isEnabled());
    EXPECT_FALSE(item(lib, "Quick Update “lib”")->isEnabled());
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(lib, &altUp);
    EXPECT_EQ(visibleTitles(lib), dialogues);
    ASSERT_TRUE(record->submoduleForName("lib"));
    EXPECT_EQ(record->submoduleForName("lib")->status(), VLGitSubmoduleStatus::Clean);
}

// A URL relative to the parent's is git's own way to name a neighbour: of the parent's remote, or of
// the parent's folder while it has none. The check reaches that repository and .gitmodules keeps
// the URL as typed.
TEST_F(SubmodulesView, aRelativeURLIsCheckedWhereGitTakesItAndRecordedAsTyped)
{
    folders.git({"clone", "-q", "--bare", folders.path("library"), folders.path("repo/sub.git")});
    folders.git({"clone", "-q", "--bare", folders.path("library"), folders.path("server/lib.git")});
    const struct {
        const char* url;
        const char* path;
        bool withRemote;
    } cases[] = {
        {"../library.git", "beside", false}, {"./sub.git", "inside", false}, {"../lib.git", "served", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.withRemote) {
            folders.git({"remote", "add", "origin", folders.path("server/parent.git")}, "repo");
            settle();
            ASSERT_TRUE(record->remoteForName("origin"));
        }
        libraryURL = QString::fromLatin1(c.url);
        addThroughSheet(c.path);
        EXPECT_EQ(
            folders.git({"config", "-f", ".gitmodules", QString("submodule.%1.url").arg(c.path)}, "repo"),
            QByteArray(c.url) + "\n");
        EXPECT_TRUE(QFile::exists(folders.path("repo/") + c.path + "/second.txt"));
    }
}

// A submodule's entry in the menu reads its name as the rest of the window does: an ampersand as
// text, a tab in one line.
TEST_F(SubmodulesView, theMenuNamesASubmoduleWithAnAmpersandOrATabAsItsNameReads)
{
    const QStringList names{QStringLiteral("R&D"), QStringLiteral("tab\tlib")};
    for (const QString& name : names)
        folders.git({"submodule", "add", "-q", "--", libraryURL, name}, "repo");
    settle();
    for (const QString& name : names) {
        QMenu* menu = submoduleMenu(name);
        ASSERT_TRUE(menu) << name.toStdString();
        EXPECT_EQ(menu->menuAction()->iconText(), VLSingleLineText::fromText(name))
            << menu->menuAction()->iconText().toStdString();
    }
}

// Undoing an add that made the folders on the submodule's path takes them too, as git rm takes the
// emptied folders of a file; a folder that holds something else stays.
TEST_F(SubmodulesView, undoingAnAddInNewFoldersLeavesNoEmptyFolderBehind)
{
    folders.writeFile("repo/kept/notes.txt", "mine\n");
    VLUndoController& undo = *controller().undoController();
    for (const QString& path : {QStringLiteral("libs/deep lib"), QStringLiteral("kept/lib")}) {
        SCOPED_TRACE(path.toStdString());
        addThroughSheet(path);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
        ASSERT_EQ(undo.undoMenuItemTitle(), "Undo Add Submodule");
        undo.undo();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/" + path)); }));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
    }
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/libs")));
    EXPECT_EQ(folders.git({"status", "--porcelain", "--untracked-files=all"}, "repo"), "?? kept/notes.txt\n");
}

TEST_F(SubmodulesView, aGitDirectoryLeftByAnEarlierSubmoduleIsReusedOrTrashedAsTheUserSays)
{
    addThroughSheet("lib");
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    folders.git({"rm", "-q", "lib"}, "repo");
    folders.git({"commit", "-q", "-m", "Remove lib"}, "repo");
    const auto trashedMarkers = [] {
        int count = 0;
        QDirIterator files(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               "/Trash/files",
                           {"marker"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            count += files.next().isEmpty() ? 0 : 1;
        return count;
    };
    const struct {
        const char* button;
        bool keepsOldGitDirectory;
    } choices[] = {{"Reuse Git Directory", true}, {"Overwrite", false}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.button);
        folders.writeFile("repo/.git/modules/lib/marker", "old\n");
        const int markersBefore = trashedMarkers();
        settle();
        item(submodulesMenu(), "Add Submodule…")->trigger();
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), libraryURL);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("submodulePathField"), "lib");
        QTest::mouseClick(buttonTitled(sheet, "Add Submodule"), Qt::LeftButton);

        QMessageBox* alert = shown<QMessageBox>(
            [](QMessageBox* box) { return box->objectName() == "reuseGitDirectoryAlert"; });
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), "A git directory for “lib” is found locally.");
        EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
        EXPECT_FALSE(QFile::exists(folders.path("repo/lib/.git")));
        QTest::mouseClick(buttonTitled(alert, choice.button), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(folders.path("repo/lib/.git")); }));
        settle();
        ASSERT_TRUE(record->submoduleForName("lib"));
        EXPECT_EQ(record->submoduleForName("lib")->status(), VLGitSubmoduleStatus::Clean);
        EXPECT_EQ(QFile::exists(folders.path("repo/.git/modules/lib/marker")), choice.keepsOldGitDirectory);
        EXPECT_EQ(trashedMarkers() - markersBefore, choice.keepsOldGitDirectory ? 0 : 1);
        // Back to no submodule, the Git directory left again, for the next choice.
        folders.git({"rm", "-q", "-f", "lib"}, "repo");
    }
}

TEST_F(SubmodulesView, updateBringsTheSubmoduleBackToItsRecordedCommitAndThePageSaysSo)
{
    addThroughSheet("lib");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();

    VLSubmoduleViewController page;
    page.setRepository(record);
    page.setArguments({.submoduleName = "lib"});
    page.view()->show();
    page.update();
    EXPECT_EQ(page.valueForLabel("Path"), "lib");
    EXPECT_EQ(page.valueForLabel("URL"), libraryURL);
    EXPECT_EQ(page.valueForLabel("Status"), "updated, 1 commit behind");
    const QString recorded =
        QString::fromLatin1(folders.git({"rev-parse", "--short=7", ":lib"}, "repo").trimmed());
    EXPECT_TRUE(page.valueForLabel("Recorded Revision").startsWith(recorded.left(7)));

    item(submoduleMenu("lib"), "Update “lib”…")->trigger();
    QWidget* sheet = shown<QWidget>([this](QWidget* top) {
        return top != window->window() && top->windowModality() == Qt::WindowModal &&
               buttonTitled(top, "Update");
    });
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("recursiveBox")->isChecked());
    const QStringList said = labelTexts(sheet);
    EXPECT_TRUE(said.join(u'\n').contains(
        "However, in your project repository's index, the submodule pointer is at " +
        page.valueForLabel("Recorded Revision")))
        << said.join(u'\n').toStdString();
    QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/lib") == folders.git({"rev-parse", ":lib"}, "repo");
    }));
    settle();
    page.update();
    EXPECT_EQ(page.valueForLabel("Status"), "clean");
    EXPECT_EQ(page.valueForLabel("Revision"), page.valueForLabel("Recorded Revision"));

    QDir(folders.path("repo/lib")).removeRecursively();
    settle();
    page.update();
    EXPECT_EQ(page.currentView(), page.invalidSubmoduleViewController().view());
    EXPECT_EQ(page.invalidSubmoduleViewController().titleText(), "Invalid Submodule");
}

// A commit made in the submodule on a detached HEAD is held by no ref of the submodule: updating
// would leave it to the reflog. The update names it and offers a branch first, and Undo checks the
// submodule out at that commit again.
TEST_F(SubmodulesView, updateAwayFromACommitOnNoBranchWarnsOffersABranchAndIsUndone)
{
    addThroughSheet("lib");
    folders.git({"checkout", "-q", "--detach"}, "repo/lib");
    folders.writeFile("repo/lib/local.txt", "local\n");
    folders.commitAll("repo/lib", "Local work");
    const auto headOf = [this] {
        return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo/lib").trimmed());
    };
    const QString local = headOf();
    const QString recorded = QString::fromLatin1(folders.git({"rev-parse", ":lib"}, "repo").trimmed());
    settle();
    struct Case {
        const char* name;
        QString branchName;
        QString button;
    };
    const QList<Case> cases{
        {"cancel", {}, "Cancel"},
        {"keep it on a branch", "kept-work", "Create Branch and Update"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        item(submoduleMenu("lib"), "Update “lib”…")->trigger();
        QWidget* sheet = shown<QWidget>([this](QWidget* top) {
            return top != window->window() && top->windowModality() == Qt::WindowModal &&
                   buttonTitled(top, "Update") && !qobject_cast<QMessageBox*>(top);
        });
        ASSERT_TRUE(sheet);
        QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
        QMessageBox* alert = shown<QMessageBox>(
            [](QMessageBox* box) { return box->text().startsWith(QStringLiteral("Updating")); });
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), "Updating “lib” leaves 1 commit on no branch.");
        EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
        EXPECT_TRUE(alert->informativeText().startsWith(
            QStringLiteral("No branch, tag or remote branch holds “%1 Local work”").arg(local.left(7))))
            << alert->informativeText().toStdString();
        if (!testCase.branchName.isEmpty())
            QTest::keyClicks(alert->findChild<QLineEdit*>("branchNameField"), testCase.branchName);
        QPushButton* button = buttonTitled(alert, testCase.button);
        ASSERT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        drainMainQueue();
        if (testCase.branchName.isEmpty()) {
            settle();
            EXPECT_EQ(headOf(), local) << "nothing is updated";
            continue;
        }
        ASSERT_TRUE(pumpMainQueueUntil([&] { return headOf() == recorded; }));
        settle();
        EXPECT_EQ(folders.git({"rev-parse", "refs/heads/kept-work"}, "repo/lib").trimmed(), local.toLatin1());
        VLUndoController& undo = *controller().undoController();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
        EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Update Submodule");
        undo.undo();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return headOf() == local; }));
        settle();
        EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Update Submodule");
    }
}

namespace {

// The files of a folder, each with its bytes, sorted by path; ".git" files included.
QMap<QString, QByteArray> folderContents(const QString& root)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        contents.insert(QDir(root).relativeFilePath(path),
                        file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return contents;
}

class SubmoduleLayoutView : public SubmodulesView {
protected:
    void SetUp() override
    {
        SubmodulesView::SetUp();
        backups.emplace();
        VLBackupManager::sharedManager().setBackupLocation(backups->filePath("Backups"));
        addThroughSheet("lib");
        folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
        settle();
    }
    void TearDown() override
    {
        VLBackupManager::sharedManager().setBackupLocation(QString());
        SubmodulesView::TearDown();
    }

    VLUndoController& undo() const { return *controller().undoController(); }
    // Clicks the submodule's row in the working copy's file list; answers the working copy, whose
    // detail then shows the submodule's page (null when the row never came).
    VLWorkingCopyContainerViewController* clickLibInTheWorkingCopy()
    {
        auto* workingCopy = dynamic_cast<VLWorkingCopyViewController*>(
            window->mainContentViewController().repositoryViewController()->detailViewController());
        if (!workingCopy)
            return nullptr;
        VLWorkingCopyContainerViewController* container = workingCopy->workingCopyContainerViewController();
        VLWorkingCopyFileListViewController* list =
            container->statusViewController()->fileListViewController();
        QModelIndex row;
        if (!pumpMainQueueUntil([&] {
                return (row = list->model()->indexForIdentifier(QStringLiteral("file:lib"))).isValid();
            }))
            return nullptr;
        QTest::mouseClick(list->outlineView()->viewport(), Qt::LeftButton, {},
                          list->outlineView()->visualRect(row.siblingAtColumn(1)).center());
        return container;
    }
    void waitForUndoLock()
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo().isLocked(); }));
    }
    QWidget* shownDialogue(const QString& title)
    {
        return shown<QWidget>([this, title](QWidget* top) {
            return top != window->window() && top->windowModality() == Qt::WindowModal &&
                   buttonTitled(top, title);
        });
    }
    QStringList backupFolders() const
    {
        return QDir(backups->filePath("Backups")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QByteArray status() const { return folders.git({"status", "--porcelain"}, "repo"); }
    // Delete “lib”… from its menu, confirmed, until the folder has gone and the records follow.
    void deleteLibThroughItsDialogue()
    {
        item(submoduleMenu("lib"), "Delete “lib”…")->trigger();
        QWidget* sheet = shownDialogue("Delete Submodule");
        ASSERT_TRUE(sheet);
        const QList<QLabel*> labels = sheet->findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text() == "Delete Submodule “lib”";
        })) << "the user sees which submodule goes";
        QTest::mouseClick(buttonTitled(sheet, "Delete Submodule"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/lib")); }));
        waitForUndoLock();
        settle();
    }
    // Branch "older" records each submodule's commit before, which has no second.txt, over changes
    // to their second.txt that git will not check that commit out over: the alert that follows the
    // checkout of "older" answered Update, or null (a failure).
    QMessageBox* refusedUpdateAfterCheckingOutOlder(const QStringList& submodules)
    {
        folders.git({"checkout", "-q", "-b", "older"}, "repo");
        for (const QString& submodule : submodules)
            folders.git({"checkout", "-q", "HEAD~1"}, "repo/" + submodule);
        folders.git({"commit", "-q", "-am", "Older " + submodules.join(" and ")}, "repo");
        folders.git({"checkout", "-q", "-"}, "repo");
        folders.git({"submodule", "-q", "update"}, "repo");
        for (const QString& submodule : submodules)
            folders.writeFile("repo/" + submodule + "/second.txt", "changed\n");
        settle();

        VLRefsRepositoryCommands::forRepository(record).checkoutRevision(QStringLiteral("older"));
        QWidget* question = shownDialogue("Do Not Update");
        if (!question) {
            ADD_FAILURE() << "no question whether to update the submodules";
            return nullptr;
        }
        QTest::mouseClick(buttonTitled(question, "Update"), Qt::LeftButton);
        return shown<QMessageBox>([](QMessageBox* box) { return box->isVisible(); });
    }

    std::optional<QTemporaryDir> backups;
};

} // namespace

TEST_F(SubmoduleLayoutView, deletingASubmoduleWithLocalChangesAndUndoingBringsItBackByteForByte)
{
    folders.writeFile("repo/lib/second.txt", "changed, not committed\n");
    folders.writeFile("repo/lib/notes.txt", "untracked\n");
    settle();
    const QMap<QString, QByteArray> before = folderContents(folders.path("repo/lib"));
    const QByteArray gitmodules = folders.git({"show", ":.gitmodules"}, "repo");

    item(submoduleMenu("lib"), "Delete “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Delete Submodule");
    ASSERT_TRUE(sheet);
    auto* changes = sheet->findChild<QLabel*>("localChangesLabel");
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->text(), "Local changes in “lib” are deleted too; Undo brings them back.");
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("keepWorkingTreeBox")->isChecked());
    QTest::mouseClick(buttonTitled(sheet, "Delete Submodule"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/lib")); }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(folders.git({"ls-files", "--", "lib"}, "repo"), "");
    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "--list"}, "repo"), "");
    EXPECT_FALSE(record->submoduleForName("lib"));
    EXPECT_EQ(titles(submodulesMenu()), QStringList{"Add Submodule…"});
    EXPECT_EQ(backupFolders().size(), 1);

    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Delete Submodule");
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !folders.git({"ls-files", "--", "lib"}, "repo").isEmpty();
    }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(folderContents(folders.path("repo/lib")), before);
    EXPECT_EQ(folders.git({"show", ":.gitmodules"}, "repo"), gitmodules);
    EXPECT_EQ(status(), " M lib\n") << "staged as before, its own changes kept";
    ASSERT_TRUE(record->submoduleForName("lib"));
    EXPECT_TRUE(record->submoduleForName("lib")->isDirty());
    EXPECT_TRUE(backupFolders().isEmpty()) << "the restored backup goes";

    EXPECT_EQ(undo().redoMenuItemTitle(), "Redo Delete Submodule");
    undo().redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/lib")); }));
    waitForUndoLock();
    EXPECT_EQ(backupFolders().size(), 1) << "a redo backs up again";
}

// git will not take the section out of a .gitmodules with unstaged edits of its own: the alert says
// so and what to do, and the submodule, its folder and the edits stay.
TEST_F(SubmoduleLayoutView, deletingASubmoduleBesideUnstagedEditsOfGitmodulesSaysWhatToDo)
{
    const QByteArray edited = folders.git({"show", ":.gitmodules"}, "repo") + "# moving to lib2 later\n";
    folders.writeFile("repo/.gitmodules", edited);
    settle();
    const QMap<QString, QByteArray> before = folderContents(folders.path("repo/lib"));

    item(submoduleMenu("lib"), "Delete “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Delete Submodule");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Delete Submodule"), Qt::LeftButton);
    QMessageBox* alert = shown<QMessageBox>([](QMessageBox* box) { return box->isVisible(); });
    ASSERT_TRUE(alert);
    const QStringList said = labelTexts(alert);
    EXPECT_TRUE(said.contains("Local changes are in the way")) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.contains("“.gitmodules” has changes of its own that are not staged, and deleting “lib” "
                              "would have to change that file too. Nothing was deleted: stage, commit or "
                              "discard the changes to “.gitmodules”, then delete the submodule again."))
        << said.join(u'\n').toStdString();
    ASSERT_TRUE(alert->button(QMessageBox::Ok));
    QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
    settle();
    EXPECT_EQ(folderContents(folders.path("repo/lib")), before);
    EXPECT_EQ(folders.git({"ls-files", "--", "lib"}, "repo"), "lib\n");
    QFile gitmodules(folders.path("repo/.gitmodules"));
    ASSERT_TRUE(gitmodules.open(QIODevice::ReadOnly));
    EXPECT_EQ(gitmodules.readAll(), edited);
    EXPECT_TRUE(record->submoduleForName("lib"));
    EXPECT_TRUE(backupFolders().isEmpty()) << backupFolders().join(' ').toStdString();
}

// git puts a section added again last in .gitmodules: the undo gives the file back its bytes, so
// that nothing is left changed.
TEST_F(SubmoduleLayoutView, undoingTheDeleteOfASubmoduleNamedFirstLeavesGitmodulesAsItWas)
{
    addThroughSheet("zz");
    folders.git({"commit", "-q", "-m", "Add zz"}, "repo");
    settle();
    const auto gitmodules = [&] {
        QFile file(folders.path("repo/.gitmodules"));
        return QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    };
    const QString before = gitmodules();
    ASSERT_TRUE(before.indexOf("\"lib\"") < before.indexOf("\"zz\""));
    const RepositoryFingerprint fingerprint = RepositoryFingerprint::of(folders.path("repo"));
    for (const bool keepsFiles : {false, true}) {
        SCOPED_TRACE(keepsFiles ? "keeping its files" : "with its files");
        item(submoduleMenu("lib"), "Delete “lib”…")->trigger();
        QWidget* sheet = shownDialogue("Delete Submodule");
        ASSERT_TRUE(sheet);
        if (keepsFiles)
            QTest::mouseClick(sheet->findChild<QCheckBox*>("keepWorkingTreeBox"), Qt::LeftButton);
        QTest::mouseClick(buttonTitled(sheet, "Delete Submodule"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return folders.git({"ls-files", "--", "lib"}, "repo").isEmpty();
        }));
        waitForUndoLock();
        settle();
        EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Delete Submodule");
        undo().undo();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return !folders.git({"ls-files", "--", "lib"}, "repo").isEmpty();
        }));
        waitForUndoLock();
        settle();
        EXPECT_EQ(gitmodules(), before);
        EXPECT_EQ(QString::fromUtf8(folders.git({"show", ":.gitmodules"}, "repo")), before);
        EXPECT_EQ(status(), "") << "nothing staged or changed";
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, fingerprint) << after.differences(fingerprint).join('\n').toStdString();
        ASSERT_TRUE(record->submoduleForName("lib"));
    }
}

// The sheet, Edit ▸ Undo and Redo name one submodule or several, as many as the delete took.
TEST_F(SubmoduleLayoutView, theUndoOfADeleteNamesOneSubmoduleOrSeveral)
{
    addThroughSheet("zz");
    folders.git({"commit", "-q", "-m", "Add zz"}, "repo");
    settle();
    const struct {
        QStringList names;
        QString title;
    } cases[] = {
        {{"lib"}, "Delete Submodule"},
        {{"lib", "zz"}, "Delete Submodules"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(' ').toStdString());
        QList<std::shared_ptr<VLGitSubmodule>> submodules;
        for (const QString& name : c.names)
            submodules.append(record->submoduleForName(name));
        // As the sidebar's Delete of the selected submodules asks for it.
        VLSubmodulesRepositoryCommands::forRepository(record).deleteSubmodules(submodules);
        QWidget* sheet = shownDialogue(c.title);
        ASSERT_TRUE(sheet);
        QTest::mouseClick(buttonTitled(sheet, c.title), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/lib")); }));
        waitForUndoLock();
        settle();
        EXPECT_EQ(undo().undoMenuItemTitle(), "Undo " + c.title);
        undo().undo();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return folders.git({"ls-files", "--", "lib", "zz"}, "repo") == "lib\nzz\n";
        }));
        waitForUndoLock();
        settle();
        EXPECT_EQ(undo().redoMenuItemTitle(), "Redo " + c.title);
        ASSERT_TRUE(record->submoduleForName("lib") && record->submoduleForName("zz"));
    }
}

// git's removal of "vendor/inner" takes the folder "vendor" with it; the undo makes it again and
// puts the submodule back, its files and its Git directory, without an error.
TEST_F(SubmoduleLayoutView, undoingTheDeleteOfANestedSubmoduleMakesItsEmptiedFolderAgain)
{
    addThroughSheet("vendor/inner");
    folders.git({"commit", "-q", "-m", "Add inner"}, "repo");
    settle();
    const QMap<QString, QByteArray> before = folderContents(folders.path("repo/vendor/inner"));
    item(submoduleMenu("vendor/inner"), "Delete “vendor/inner”…")->trigger();
    QWidget* sheet = shownDialogue("Delete Submodule");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Delete Submodule"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/vendor")); }));
    waitForUndoLock();
    settle();

    const auto shownAlert = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* alert = qobject_cast<QMessageBox*>(top); alert && alert->isVisible())
                return alert;
        return static_cast<QMessageBox*>(nullptr);
    };
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !folders.git({"ls-files", "--", "vendor/inner"}, "repo").isEmpty() || shownAlert();
    }));
    waitForUndoLock();
    settle();
    EXPECT_FALSE(shownAlert()) << (shownAlert() ? shownAlert()->informativeText().toStdString() : "");
    EXPECT_EQ(folderContents(folders.path("repo/vendor/inner")), before);
    EXPECT_TRUE(titles(submodulesMenu()).contains("vendor/inner"))
        << titles(submodulesMenu()).join(u'|').toStdString();
}

// The records keep the submodule's URL without its password; the undo of a delete adds the
// submodule again with the URL git had, password and all, as the user's file held it.
TEST_F(SubmoduleLayoutView, undoingADeleteGivesTheURLBackItsPassword)
{
    const QString url = "https://me:secret@example.invalid/lib.git";
    folders.git({"config", "-f", ".gitmodules", "submodule.lib.url", url}, "repo");
    folders.git({"commit", "-q", "-am", "Lib over https"}, "repo");
    folders.git({"config", "submodule.lib.url", url}, "repo");
    folders.git({"remote", "set-url", "origin", url}, "repo/lib");
    settle();
    ASSERT_TRUE(record->submoduleForName("lib"));
    EXPECT_EQ(record->submoduleForName("lib")->url(), "https://me@example.invalid/lib.git");

    deleteLibThroughItsDialogue();
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !folders.git({"ls-files", "--", "lib"}, "repo").isEmpty();
    }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "submodule.lib.url"}, "repo").trimmed(),
              url.toUtf8());
    EXPECT_FALSE(storeFilesHold("secret"));
}

// A URL relative to the superproject stays relative in .gitmodules after the undo of a delete,
// though the submodule's origin holds the URL git resolved it to.
TEST_F(SubmoduleLayoutView, undoingADeleteKeepsARelativeURLOfGitmodules)
{
    folders.git({"config", "-f", ".gitmodules", "submodule.lib.url", "../library.git"}, "repo");
    folders.git({"commit", "-q", "-am", "Lib next to the superproject"}, "repo");
    settle();
    // The submodule's own records, as its window loads them, hold its origin.
    const auto lib = record->submoduleForName("lib")->submoduleRepository();
    ASSERT_TRUE(lib);
    bool reloaded = false;
    VLGitRepositoryController::sharedControllerForRepository(lib)->reloadWithOptions(
        VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    ASSERT_TRUE(lib->originRemote());
    settle();

    deleteLibThroughItsDialogue();
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !folders.git({"ls-files", "--", "lib"}, "repo").isEmpty();
    }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "submodule.lib.url"}, "repo"), "../library.git\n");
    EXPECT_EQ(folders.git({"diff", "HEAD", "--", ".gitmodules"}, "repo"), "");
}

TEST_F(SubmoduleLayoutView, aBackupThatCannotBeRestoredIsReportedAndItsFilesKept)
{
    deleteLibThroughItsDialogue();
    // A file where the folder was: the copy cannot go back there.
    folders.writeFile("repo/lib", "in the way\n");

    EXPECT_TRUE(undo().canUndo());
    undo().undo();
    QMessageBox* alert = shown<QMessageBox>([](QMessageBox*) { return true; });
    ASSERT_TRUE(alert);
    const QString said = alert->text() + u'\n' + alert->informativeText();
    EXPECT_TRUE(said.contains("The deleted submodules' files could not be put back")) << said.toStdString();
    alert->close();
    waitForUndoLock();
    ASSERT_EQ(backupFolders().size(), 1);
    EXPECT_TRUE(backupFolders().first().startsWith("Unrestored-")) << "set aside, named in the message";
    EXPECT_TRUE(said.contains(backupFolders().first())) << said.toStdString();
    EXPECT_EQ(status(), "M  .gitmodules\nD  lib\n?? lib\n") << "nothing added over the user's file";
    VLBackupManager::sharedManager().removeAllBackups();
    EXPECT_EQ(backupFolders().size(), 1) << "a backup set aside outlives the next start";
}

TEST_F(SubmoduleLayoutView, movingRenamesAfterTheNewPathAndUndoMovesAndRenamesBack)
{
    folders.git({"config", "-f", ".gitmodules", "--rename-section", "submodule.lib", "submodule.library"},
                "repo");
    folders.git({"add", ".gitmodules"}, "repo");
    folders.git({"commit", "-q", "-m", "Name it library"}, "repo");
    settle();
    ASSERT_TRUE(record->submoduleForName("library"));

    item(submoduleMenu("library"), "Move “library”…")->trigger();
    QWidget* sheet = shownDialogue("Move");
    ASSERT_TRUE(sheet);
    auto* path = sheet->findChild<QLineEdit*>("destinationPathField");
    EXPECT_EQ(path->text(), "lib");
    EXPECT_FALSE(buttonTitled(sheet, "Move")->isEnabled()) << "unchanged";
    path->setText("README.md");
    EXPECT_FALSE(buttonTitled(sheet, "Move")->isEnabled());
    path->setText("vendor/lib");
    ASSERT_TRUE(buttonTitled(sheet, "Move")->isEnabled());
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("renameBox")->isChecked());
    QTest::mouseClick(buttonTitled(sheet, "Move"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(folders.path("repo/vendor/lib/.git")); }));
    waitForUndoLock();
    settle();
    ASSERT_TRUE(record->submoduleForName("vendor/lib"));
    EXPECT_EQ(record->submoduleForName("vendor/lib")->status(), VLGitSubmoduleStatus::Clean);

    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Move Submodule");
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "-f", ".gitmodules", "--list"}, "repo")
            .startsWith("submodule.library.");
    }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "--list"}, "repo"),
              "submodule.library.path=lib\nsubmodule.library.url=" + libraryURL.toUtf8() + "\n");
    EXPECT_EQ(status(), "");
    ASSERT_TRUE(record->submoduleForName("library"));
    EXPECT_EQ(record->submoduleForName("library")->status(), VLGitSubmoduleStatus::Clean);
}

TEST_F(SubmoduleLayoutView, renamingRefusesATakenOrInvalidNameAndUndoRenamesBack)
{
    item(submoduleMenu("lib"), "Rename “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Rename");
    ASSERT_TRUE(sheet);
    auto* name = sheet->findChild<QLineEdit*>("destinationNameField");
    name->setText("my lib");
    EXPECT_FALSE(buttonTitled(sheet, "Rename")->isEnabled());
    name->setText("third-party/lib");
    ASSERT_TRUE(buttonTitled(sheet, "Rename")->isEnabled());
    QTest::mouseClick(buttonTitled(sheet, "Rename"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return QFileInfo::exists(folders.path("repo/.git/modules/third-party/lib")); }));
    waitForUndoLock();
    settle();
    ASSERT_TRUE(record->submoduleForName("third-party/lib"));
    EXPECT_EQ(record->submoduleForName("third-party/lib")->status(), VLGitSubmoduleStatus::Clean);

    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(folders.path("repo/.git/modules/lib")); }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(status(), "");
    ASSERT_TRUE(record->submoduleForName("lib"));
    EXPECT_EQ(record->submoduleForName("lib")->status(), VLGitSubmoduleStatus::Clean);
}

TEST_F(SubmoduleLayoutView, theInvalidSubmodulePageRepairsAMissingCheckout)
{
    QDir(folders.path("repo/lib")).removeRecursively();
    settle();
    VLSubmoduleViewController page;
    page.setRepository(record);
    page.setArguments({.submoduleName = "lib"});
    page.view()->show();
    page.update();
    ASSERT_EQ(page.currentView(), page.invalidSubmoduleViewController().view());
    QStringList buttons;
    for (VLEmptyViewButton* button : page.invalidSubmoduleViewController().buttons())
        buttons.append(button->text());
    ASSERT_EQ(buttons, (QStringList{"Repair", "Delete"}));

    QTest::mouseClick(page.invalidSubmoduleViewController().buttons().first(), Qt::LeftButton);
    QWidget* sheet = shownDialogue("Repair");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Repair"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(folders.path("repo/lib/second.txt")); }));
    settle();
    page.update();
    EXPECT_EQ(page.valueForLabel("Status"), "clean");
    EXPECT_EQ(status(), "");
}

TEST_F(SubmoduleLayoutView, synchronizeCopiesTheChangedURLIntoTheSubmodulesOrigin)
{
    const QString moved = QUrl::fromLocalFile(folders.path("moved.git")).toString();
    folders.git({"config", "-f", ".gitmodules", "submodule.lib.url", moved}, "repo");
    settle();
    item(submoduleMenu("lib"), "Synchronize “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Synchronize");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Synchronize"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "remote.origin.url"}, "repo/lib").trimmed() == moved.toUtf8();
    }));
    EXPECT_EQ(folders.git({"config", "submodule.lib.url"}, "repo").trimmed(), moved.toUtf8());
}

namespace {

QStringList menuTitles(QMenu* menu)
{
    QStringList titles;
    for (QAction* item : menu->actions())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    return titles;
}

QAction* menuItem(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions())
        if (action->text() == title)
            return action;
    ADD_FAILURE() << title.toStdString();
    return nullptr;
}

} // namespace

TEST_F(SubmoduleLayoutView, theSubmodulesContextMenuChecksOutABranchOrTagOfItsRepositoryAndUndoGoesBack)
{
    folders.git({"tag", "v1", "HEAD~1"}, "repo/lib");
    std::unique_ptr<QMenu> menu(
        VLSubmoduleMenuGenerator::menuForSubmodule(record->submoduleForName("lib"), nullptr));
    EXPECT_EQ(visibleTitles(menu.get()),
              (QStringList{"Open “lib”", "-", "Checkout Revision", "-", "Fetch “lib”…", "Update “lib”…",
                           "Initialize “lib”…", "Synchronize “lib”…", "-", "Move “lib”…", "Rename “lib”…",
                           "Delete “lib”…"}));
    QAction* checkout = menuItem(menu.get(), "Checkout Revision");
    ASSERT_TRUE(checkout && checkout->menu());
    QMenu* revisions = checkout->menu();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return menuTitles(revisions).contains("v1"); }));
    EXPECT_EQ(menuTitles(revisions),
              (QStringList{"Branches", "main", "-", "Remote Branches", "origin/main", "-", "Tags", "v1"}));
    EXPECT_TRUE(menuItem(revisions, "main")->isChecked());
    EXPECT_FALSE(menuItem(revisions, "main")->isEnabled()) << "checked out";
    EXPECT_FALSE(menuItem(revisions, "v1")->isChecked());

    menuItem(revisions, "v1")->trigger();
    const QByteArray v1 = folders.git({"rev-parse", "v1^{commit}"}, "repo/lib");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return folders.git({"rev-parse", "HEAD"}, "repo/lib") == v1; }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(record->submoduleForName("lib")->status(), VLGitSubmoduleStatus::Updated);
    EXPECT_EQ(status(), " M lib\n");
    menu.reset(VLSubmoduleMenuGenerator::menuForSubmodule(record->submoduleForName("lib"), nullptr));
    revisions = menuItem(menu.get(), "Checkout Revision")->menu();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return menuTitles(revisions).contains("v1"); }));
    EXPECT_EQ(menuTitles(revisions),
              (QStringList{"Branches", "main", "-", "Remote Branches", "origin/main", "-", "Tags", "v1"}))
        << "at a tag: no hash item";
    EXPECT_TRUE(menuItem(revisions, "v1")->isChecked());

    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Checkout Submodule Revision");
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "--abbrev-ref", "HEAD"}, "repo/lib").trimmed() == "main";
    }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(status(), "");
}

TEST_F(SubmoduleLayoutView, anUninitialisedSubmoduleOffersNoCheckoutAndTheGroupOffersAdd)
{
    folders.git({"clone", "-q", folders.path("repo"), folders.path("copy")});
    const auto copy = makeRecord("copy");
    bool reloaded = false;
    VLGitRepositoryController::sharedControllerForRepository(copy)->reloadWithOptions(
        VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded && copy->submoduleForName("lib"); }));
    std::unique_ptr<QMenu> menu(
        VLSubmoduleMenuGenerator::menuForSubmodule(copy->submoduleForName("lib"), nullptr));
    QAction* checkout = menuItem(menu.get(), "Checkout Revision");
    ASSERT_TRUE(checkout);
    EXPECT_FALSE(checkout->isEnabled());
    EXPECT_FALSE(checkout->menu());
    EXPECT_FALSE(menuItem(menu.get(), "Open “lib”")->isEnabled());
    EXPECT_TRUE(menuItem(menu.get(), "Initialize “lib”…")->isEnabled());

    std::unique_ptr<QMenu> group(VLSubmodulesGroupMenuGenerator::menuForRepository(record, nullptr));
    EXPECT_EQ(menuTitles(group.get()), QStringList{"Add Submodule…"});
}

TEST_F(SubmoduleLayoutView, quickFetchBringsNewCommitsAndTheFetchDialoguePrunesGoneBranches)
{
    folders.git({"push", "-q", folders.path("library.git"), "main:topic"}, "library");
    folders.writeFile("library/third.txt", "3\n");
    folders.commitAll("library", "Third");
    folders.git({"push", "-q", folders.path("library.git"), "main"}, "library");
    std::unique_ptr<QMenu> menu(
        VLSubmoduleMenuGenerator::menuForSubmodule(record->submoduleForName("lib"), nullptr));
    menuItem(menu.get(), "Quick Fetch “lib”")->trigger();
    const QByteArray third = folders.git({"rev-parse", "HEAD"}, "library");
    // git fetch writes one ref after the other: origin/main can be there before origin/topic.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "--verify", "-q", "origin/main"}, "repo/lib") == third &&
               !folders.git({"for-each-ref", "refs/remotes/origin/topic"}, "repo/lib").isEmpty();
    }));

    folders.git({"push", "-q", folders.path("library.git"), ":topic"}, "library");
    menuItem(menu.get(), "Fetch “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Fetch");
    ASSERT_TRUE(sheet);
    auto* submodules = sheet->findChild<QComboBox*>("submodulesPopUp");
    ASSERT_TRUE(submodules);
    EXPECT_EQ(submodules->currentText(), "lib");
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("pruneBox")->isChecked());
    sheet->findChild<QCheckBox*>("pruneBox")->click();
    QTest::mouseClick(buttonTitled(sheet, "Fetch"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"for-each-ref", "--format=%(refname)", "refs/remotes/origin/topic"}, "repo/lib")
            .isEmpty();
    })) << "pruned";
}

// The remote that failed is the submodule's: the window's own remote of that name is not offered
// for editing, as if its URL were the one that failed.
TEST_F(SubmoduleLayoutView, aSubmoduleFetchThatCannotConnectOffersNotTheWindowsOwnRemote)
{
    folders.git({"remote", "add", "origin", folders.path("library.git")}, "repo");
    // Port 1 on this machine: nothing listens there.
    folders.git({"remote", "set-url", "origin", "http://127.0.0.1:1/team/lib.git"}, "repo/lib");
    settle();
    std::unique_ptr<QMenu> menu(
        VLSubmoduleMenuGenerator::menuForSubmodule(record->submoduleForName("lib"), nullptr));
    menuItem(menu.get(), "Quick Fetch “lib”")->trigger();
    QWidget* alert = shownDialogue("Close");
    ASSERT_TRUE(alert);
    QStringList labels;
    for (const QLabel* label : alert->findChildren<QLabel*>())
        labels.append(label->text());
    EXPECT_TRUE(labels.contains("Connection to Remote Failed")) << labels.join(u'\n').toStdString();
    EXPECT_FALSE(buttonTitled(alert, "Edit Connection Settings"));
    QTest::mouseClick(buttonTitled(alert, "Close"), Qt::LeftButton);
}

// The checkout stands, but the user who chose Update hears that the submodule stayed where it was.
TEST_F(SubmoduleLayoutView, anAutomaticUpdateThatGitRefusesAfterACheckoutIsReported)
{
    // The commit the branch records, which the submodule has checked out.
    const QByteArray head = folders.git({"rev-parse", "HEAD:lib"}, "repo");
    QMessageBox* alert = refusedUpdateAfterCheckingOutOlder({"lib"});
    ASSERT_TRUE(alert);
    QStringList labels;
    for (const QLabel* label : alert->findChildren<QLabel*>())
        labels.append(label->text());
    for (const QPlainTextEdit* text : alert->findChildren<QPlainTextEdit*>())
        labels.append(text->toPlainText());
    EXPECT_TRUE(labels.join(u'\n').contains("second.txt")) << labels.join(u'\n').toStdString();
    ASSERT_TRUE(alert->button(QMessageBox::Ok));
    QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_EQ(folders.git({"branch", "--show-current"}, "repo"), "older\n");
    EXPECT_EQ(folders.git({"rev-parse", "HEAD"}, "repo/lib"), head);
    EXPECT_EQ(folders.git({"status", "--porcelain"}, "repo/lib"), " M second.txt\n");
}

// Each submodule git refuses to update is named with its reason: the second refusal does not hide
// the first.
TEST_F(SubmoduleLayoutView, anAutomaticUpdateThatGitRefusesInTwoSubmodulesNamesBoth)
{
    folders.git({"submodule", "-q", "add", libraryURL, "other"}, "repo");
    folders.git({"commit", "-q", "-m", "Add other"}, "repo");
    QMessageBox* alert = refusedUpdateAfterCheckingOutOlder({"lib", "other"});
    ASSERT_TRUE(alert);
    const QString said = labelTexts(alert).join(u'\n');
    EXPECT_TRUE(said.contains("Submodules Not Updated")) << said.toStdString();
    for (const char* name : {"lib", "other"})
        EXPECT_TRUE(
            said.contains(QStringLiteral("The submodule “%1” has local changes to “second.txt”, which "
                                         "the update would overwrite.")
                              .arg(QString::fromLatin1(name))))
            << said.toStdString();
    ASSERT_TRUE(alert->button(QMessageBox::Ok));
    QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
    for (const char* path : {"repo/lib", "repo/other"})
        EXPECT_EQ(folders.git({"status", "--porcelain"}, QString::fromLatin1(path)), " M second.txt\n");
}

// The question says what Update does: after a checkout that took the submodule away, its clean folder
// goes to the Trash; after one that recorded another commit for it, it is checked out there.
TEST_F(SubmoduleLayoutView, theUpdateQuestionNamesWhatGoesToTheTrashAndWhatIsCheckedOut)
{
    folders.git({"branch", "without-lib", "HEAD~1"}, "repo");
    folders.git({"checkout", "-q", "-b", "older"}, "repo");
    folders.git({"checkout", "-q", "HEAD~1"}, "repo/lib");
    folders.git({"commit", "-q", "-am", "Older lib"}, "repo");
    folders.git({"checkout", "-q", "-"}, "repo");
    folders.git({"submodule", "-q", "update"}, "repo");
    const QString main = QString::fromUtf8(folders.git({"branch", "--show-current"}, "repo").trimmed());
    settle();
    const auto waitForCheckout = [&] {
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return !VLGitWorkingCopyActivityManager::sharedManager().isUpdatingRepository(*record); }));
        settle();
    };
    const auto questionAfterCheckingOut = [&](const QString& branch) {
        VLRefsRepositoryCommands::forRepository(record).checkoutRevision(branch);
        QWidget* question = shownDialogue("Do Not Update");
        QStringList labels;
        if (!question)
            return labels;
        for (const QLabel* label : question->findChildren<QLabel*>())
            labels.append(label->text());
        QTest::mouseClick(buttonTitled(question, "Do Not Update"), Qt::LeftButton);
        waitForCheckout();
        return labels;
    };
    const QString away = questionAfterCheckingOut("without-lib").join(u'\n');
    EXPECT_TRUE(away.contains("Moves the folder of “lib”, which the project no longer has, to the Trash."))
        << away.toStdString();
    EXPECT_FALSE(away.contains("Checks out")) << away.toStdString();
    EXPECT_TRUE(QFile::exists(folders.path("repo/lib/.git"))) << "Do Not Update leaves the folder";

    VLRefsRepositoryCommands::forRepository(record).checkoutRevision(main);
    waitForCheckout();
    const QString moved = questionAfterCheckingOut("older").join(u'\n');
    EXPECT_TRUE(moved.contains("Checks out “lib” at the recorded commit.")) << moved.toStdString();
    EXPECT_FALSE(moved.contains("Trash")) << moved.toStdString();
}

TEST_F(SubmoduleLayoutView, theConfigurationTabsSetAndUnsetOptionsInTheirOwnFileWithUndo)
{
    VLSubmoduleViewController page;
    page.setRepository(record);
    page.setArguments({.submoduleName = "lib"});
    page.view()->show();
    page.update();
    ASSERT_TRUE(page.tabBar());
    EXPECT_EQ(page.tabBar()->count(), 3);
    EXPECT_TRUE(page.tabBar()->isTabEnabled(2));
    const QByteArray shared = folders.git({"config", "-f", ".gitmodules", "--list"}, "repo");
    const QByteArray local = folders.git({"config", "--local", "--list"}, "repo");

    page.tabBar()->setCurrentIndex(1);
    QComboBox* ignore = page.configView(1)->popUpForOption(VLGitSubmoduleOption::IgnoreMode);
    ASSERT_TRUE(ignore);
    EXPECT_EQ(ignore->currentText(), "Use Default");
    ignore->setCurrentIndex(ignore->findText("dirty"));
    Q_EMIT ignore->activated(ignore->currentIndex());
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "-f", ".gitmodules", "--list"}, "repo") ==
               shared + "submodule.lib.ignore=dirty\n";
    }));
    waitForUndoLock();
    settle();
    page.update();
    EXPECT_EQ(folders.git({"config", "--local", "--list"}, "repo"), local);
    EXPECT_EQ(ignore->currentText(), "dirty");

    QComboBox* update = page.configView(2)->popUpForOption(VLGitSubmoduleOption::UpdateStrategy);
    update->setCurrentIndex(update->findText("rebase"));
    Q_EMIT update->activated(update->currentIndex());
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "--list"}, "repo").contains("submodule.lib.update=rebase\n");
    }));
    waitForUndoLock();
    settle();
    update->setCurrentIndex(0);
    Q_EMIT update->activated(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "--list"}, "repo") == local;
    }));
    waitForUndoLock();
    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Unset Submodule Update Strategy");
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "--list"}, "repo").contains("submodule.lib.update=rebase\n");
    }));
    waitForUndoLock();
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "--list"}, "repo") == local;
    }));
    waitForUndoLock();
    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Set Submodule Ignore Mode");
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "-f", ".gitmodules", "--list"}, "repo") == shared;
    }));
}

// git runs an update command ("!…") of the local configuration, which the record reads as no value
// of its own: the undo of a strategy chosen over it puts the command back, where it unset the key.
TEST_F(SubmoduleLayoutView, undoingAnOptionChosenOverTextTheRecordDoesNotKnowPutsThatTextBack)
{
    const QByteArray command = "!git merge --ff-only";
    folders.git({"config", "--local", "submodule.lib.update", command}, "repo");
    settle();
    const QByteArray local = folders.git({"config", "--local", "--list"}, "repo");
    ASSERT_TRUE(local.contains("submodule.lib.update=" + command + "\n")) << local.toStdString();
    VLSubmoduleViewController page;
    page.setRepository(record);
    page.setArguments({.submoduleName = "lib"});
    page.view()->show();
    page.update();
    ASSERT_TRUE(page.tabBar());
    page.tabBar()->setCurrentIndex(2);

    QComboBox* update = page.configView(2)->popUpForOption(VLGitSubmoduleOption::UpdateStrategy);
    ASSERT_TRUE(update);
    update->setCurrentIndex(update->findText("rebase"));
    Q_EMIT update->activated(update->currentIndex());
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "submodule.lib.update"}, "repo") == "rebase\n";
    }));
    waitForUndoLock();
    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Set Submodule Update Strategy");
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "--list"}, "repo") == local;
    })) << folders.git({"config", "--local", "--list"}, "repo").toStdString();
    waitForUndoLock();
    EXPECT_EQ(undo().redoMenuItemTitle(), "Redo Set Submodule Update Strategy");
    undo().redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "submodule.lib.update"}, "repo") == "rebase\n";
    }));
    waitForUndoLock();
    undo().undo();
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"config", "--local", "--list"}, "repo") == local;
    }));
}

TEST_F(SubmoduleLayoutView, theValidatorsSayWhyACommandCannotRunForTheSubmodulesState)
{
    const auto lib = record->submoduleForName("lib");
    ASSERT_TRUE(lib);
    const auto message = [&](auto validator) {
        validator.submodule = lib;
        ErrorPtr error;
        const bool accepted = validator.validate(&error);
        return accepted ? QStringLiteral("accepted")
               : error  ? error->localizedFailureReason()
                        : QStringLiteral("-");
    };
    VLGitRenameSubmoduleActionValidator unchangedName(record);
    unchangedName.destinationName = " lib ";
    VLGitMoveSubmoduleActionValidator unchangedPath(record);
    unchangedPath.destinationPath = "lib";
    VLGitMoveSubmoduleActionValidator newPath(record);
    newPath.destinationPath = "vendor/lib";
    const std::pair<QString, QString> cases[] = {
        {message(VLGitUpdateSubmoduleActionValidator(record)), "Submodule 'lib' status is clean"},
        {message(VLGitInitSubmoduleActionValidator(record)), "Submodule does not need init"},
        {message(VLGitSynchronizeSubmoduleActionValidator(record)), "Submodule does not need synchronize"},
        {message(unchangedName), "-"},
        {message(unchangedPath), "-"},
        {message(newPath), "accepted"},
        {message(VLGitOpenSubmoduleActionValidator(record)), "accepted"},
        {message(VLGitDeleteSubmoduleActionValidator(record)), "accepted"},
    };
    for (const auto& [said, expected] : cases)
        EXPECT_EQ(said, expected);
    VLGitDeleteSubmoduleActionValidator none(record);
    ErrorPtr error;
    EXPECT_FALSE(none.validate(&error));
    EXPECT_EQ(error->localizedFailureReason(), "No submodule given");

    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();
    EXPECT_EQ(message(VLGitUpdateSubmoduleActionValidator(record)), "accepted");
    EXPECT_TRUE(item(submoduleMenu("lib"), "Update “lib”…")->isEnabled());
}

TEST_F(SubmoduleLayoutView, theSenderValidatorEnablesEachCommandForItsSubmoduleItsListOrTheRepository)
{
    // "other" is registered in .gitmodules and committed but not initialised here.
    folders.git({"submodule", "add", "-q", "--", libraryURL, "other"}, "repo");
    folders.git({"commit", "-q", "-m", "Add other"}, "repo");
    folders.git({"submodule", "deinit", "-q", "-f", "--", "other"}, "repo");
    QDir(folders.path("repo/.git/modules/other")).removeRecursively();
    settle();
    const auto lib = record->submoduleForName("lib");
    const auto other = record->submoduleForName("other");
    ASSERT_TRUE(lib && other);
    ASSERT_EQ(other->status(), VLGitSubmoduleStatus::Uninitialized);

    VLSubmoduleActionSenderValidator validator(record);
    const auto enabled = [&](const char* action, const QVariant& data) {
        QAction item;
        item.setObjectName(QString::fromLatin1(action));
        item.setData(data);
        return validator.validateMenuItem(&item);
    };
    const auto one = [](const std::shared_ptr<VLGitSubmodule>& submodule) {
        return QVariant::fromValue(std::shared_ptr<ManagedObject>(submodule));
    };
    const auto list = [](const QList<std::shared_ptr<VLGitSubmodule>>& submodules) {
        VLMenuItemRecords records;
        for (const auto& submodule : submodules)
            records.append(submodule);
        return QVariant::fromValue(records);
    };
    const struct {
        const char* action;
        QVariant data;
        bool expected;
    } cases[] = {
        {"addSubmodule:", {}, true},
        {"relocateSubmodule:", {}, true},
        {"openSubmodule:", one(lib), true},
        {"openSubmodule:", one(other), false},
        {"openSubmodule:", {}, false},
        {"fetchSubmodule:", one(other), false},
        {"fetchSubmodule:", {}, true},
        {"fetchSubmodules:", list({other}), false},
        {"fetchSubmodules:", list({other, lib}), true},
        {"fetchSubmodules:", {}, false},
        {"fetchAllSubmodules:", {}, true},
        {"updateSubmodule:", one(lib), false},
        {"updateSubmodule:", one(other), true},
        {"updateSubmodule:", {}, true},
        {"updateSubmodules:", list({lib}), false},
        {"updateSubmodules:", list({lib, other}), true},
        {"updateAllSubmodules:", {}, true},
        {"deleteSubmodules:", list({lib}), true},
        {"deleteSubmodules:", {}, false},
        {"initSubmodule:", one(other), true},
        {"initSubmodule:", one(lib), false},
        {"synchronizeSubmodule:", one(lib), false},
        {"restoreSubmodule:", {}, true},
        {"checkoutSubmoduleRevision:", QVariant(QStringLiteral("main")), false},
    };
    for (size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(enabled(cases[index].action, cases[index].data), cases[index].expected)
            << cases[index].action << " (case " << index << ")";

    // A revision of the checkout submenu asks about the submodule of the submenu's own item.
    folders.git({"tag", "v1", "HEAD~1"}, "repo/lib");
    std::unique_ptr<QMenu> menu(VLSubmoduleMenuGenerator::menuForSubmodule(lib, nullptr));
    QMenu* revisions = menuItem(menu.get(), "Checkout Revision")->menu();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return menuTitles(revisions).contains("v1"); }));
    QAction* v1 = menuItem(revisions, "v1");
    EXPECT_EQ(v1->objectName(), "checkoutSubmoduleRevision:");
    EXPECT_TRUE(validator.validateMenuItem(v1));
    EXPECT_TRUE(v1->isEnabled());

    // Without submodules the commands for all of them have nothing to act on.
    folders.makeRepository("plain");
    VLSubmoduleActionSenderValidator plain(makeRecord("plain"));
    for (const char* action : {"fetchAllSubmodules:", "updateAllSubmodules:", "updateSubmodule:"}) {
        QAction item;
        item.setObjectName(QString::fromLatin1(action));
        EXPECT_FALSE(plain.validateMenuItem(&item)) << action;
    }
}

TEST_F(SubmoduleLayoutView, updateAllSubmodulesBringsEachMovedOneBackAndTheDialogueCanDoTheSame)
{
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();
    const QByteArray recorded = folders.git({"rev-parse", ":lib"}, "repo");
    QAction* all = item(submodulesMenu(), "Update All Submodules");
    ASSERT_TRUE(all);
    ASSERT_TRUE(all->isEnabled());
    all->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/lib") == recorded;
    }));
    settle();
    EXPECT_FALSE(item(submodulesMenu(), "Update All Submodules")->isEnabled());

    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();
    item(submoduleMenu("lib"), "Update “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Update");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("submodulesPopUp")->currentText(), "lib");
    sheet->findChild<QCheckBox*>("allSubmodulesBox")->click();
    const QStringList said = labelTexts(sheet);
    EXPECT_TRUE(said.contains("Update will check out all submodules at their respective index revisions."))
        << said.join(u'\n').toStdString();
    QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/lib") == recorded;
    }));
}

// git skips a submodule whose update strategy is None and exits 0: the update read as done.
// git refuses to check out a submodule over its own local changes: the alert names the submodule,
// its changed file and what to do, and the changes stay.
TEST_F(SubmoduleLayoutView, anUpdateRefusedByTheSubmodulesLocalChangesNamesThemAndSaysWhatToDo)
{
    folders.git({"checkout", "-q", "HEAD~1"}, "repo/lib");
    folders.git({"commit", "-q", "-am", "Older lib"}, "repo");
    folders.git({"checkout", "-q", "-"}, "repo/lib");
    // The older commit has no second.txt: git will not check it out over the file's changes.
    folders.writeFile("repo/lib/second.txt", "changed\n");
    const QByteArray head = folders.git({"rev-parse", "HEAD"}, "repo/lib");
    settle();

    item(submoduleMenu("lib"), "Update “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Update");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
    QMessageBox* alert = shown<QMessageBox>([](QMessageBox* box) { return box->isVisible(); });
    ASSERT_TRUE(alert);
    const QStringList said = labelTexts(alert);
    EXPECT_TRUE(said.contains("Local changes are in the way")) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.contains("The submodule “lib” has local changes to “second.txt”, which the update would "
                              "overwrite. It was left as it is: commit, stash or discard those changes in "
                              "“lib”, then update again."))
        << said.join(u'\n').toStdString();
    ASSERT_TRUE(alert->button(QMessageBox::Ok));
    QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
    EXPECT_EQ(folders.git({"rev-parse", "HEAD"}, "repo/lib"), head);
    EXPECT_EQ(folders.git({"status", "--porcelain"}, "repo/lib"), " M second.txt\n");
}

// A submodule updated by merging or rebasing stops on a conflict inside it: the alert says where it
// stopped, on which files, and what to do there, in place of git's output; the submodule is left
// mid-way for the user to finish.
TEST_F(SubmoduleLayoutView, anUpdateByMergeOrRebaseThatStopsOnAConflictSaysWhereAndWhatToDo)
{
    // The merge or rebase in the submodule makes commits of the user's.
    folders.git({"config", "user.name", "User"}, "repo/lib");
    folders.git({"config", "user.email", "user@example.com"}, "repo/lib");
    folders.git({"checkout", "-q", "-b", "theirs"}, "repo/lib");
    folders.writeFile("repo/lib/clash.txt", "theirs\n");
    folders.git({"add", "clash.txt"}, "repo/lib");
    folders.git({"commit", "-q", "-m", "Theirs"}, "repo/lib");
    const QString recorded =
        QString::fromLatin1(folders.git({"rev-parse", "--short=7", "HEAD"}, "repo/lib").trimmed());
    folders.git({"add", "lib"}, "repo");
    folders.git({"commit", "-q", "-m", "Record theirs"}, "repo");
    folders.git({"checkout", "-q", "-b", "mine", "HEAD~1"}, "repo/lib");
    folders.writeFile("repo/lib/clash.txt", "mine\n");
    folders.git({"add", "clash.txt"}, "repo/lib");
    folders.git({"commit", "-q", "-m", "Mine"}, "repo/lib");
    const struct {
        const char* mode;
        QString reason;
        QStringList abort;
    } cases[] = {
        {"merge",
         "Merging the recorded commit " + recorded +
             " into the submodule “lib” stopped on conflicts in “clash.txt”. Open “lib”, resolve them and "
             "commit the merge there, or abort the merge to put “lib” back as it was.",
         {"merge", "--abort"}},
        {"rebase",
         "Rebasing the commits of the submodule “lib” onto the recorded commit " + recorded +
             " stopped on conflicts in “clash.txt”. Open “lib”, resolve them and continue the rebase there, "
             "or abort the rebase to put “lib” back as it was.",
         {"rebase", "--abort"}}};
    for (const auto& update : cases) {
        SCOPED_TRACE(update.mode);
        folders.git({"config", "submodule.lib.update", update.mode}, "repo");
        settle();
        item(submoduleMenu("lib"), "Update “lib”…")->trigger();
        QWidget* sheet = shownDialogue("Update");
        ASSERT_TRUE(sheet);
        QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
        // Held weakly: the alert may be deleted as it closes.
        const QPointer<QMessageBox> alert =
            shown<QMessageBox>([](QMessageBox* box) { return box->isVisible(); });
        ASSERT_TRUE(alert);
        const QStringList said = labelTexts(alert);
        EXPECT_TRUE(said.contains("The submodule “lib” was not updated")) << said.join(u'\n').toStdString();
        EXPECT_TRUE(said.contains(update.reason)) << said.join(u'\n').toStdString();
        EXPECT_FALSE(said.join(u'\n').contains("Unable to")) << said.join(u'\n').toStdString();
        QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
        EXPECT_EQ(folders.git({"diff", "--name-only", "--diff-filter=U"}, "repo/lib"), "clash.txt\n");
        folders.git(update.abort, "repo/lib");
        settle();
    }
}

// git refuses an update command in .gitmodules (it would run what the project ships) and a strategy
// it does not know in the local configuration, before anything moves: the alert says which file
// holds what, never git's bare "invalid value", and nothing ran or changed.
TEST_F(SubmoduleLayoutView, anUpdateWhoseStrategyGitRefusesSaysWhichFileSetsWhatAndChangesNothing)
{
    const QString marker = folders.path("ran");
    const struct {
        QStringList setting;
        QString reason;
    } cases[] = {
        {{"-f", ".gitmodules", "submodule.lib.update", "!touch " + marker},
         "Git does not take the update strategy that .gitmodules sets for the submodule “lib”: there it must "
         "be checkout, rebase, merge or none, and git runs a command (“!…”) only from your own "
         "configuration. Nothing was updated: choose the strategy in the submodule's settings, then update "
         "again."},
        {{"--local", "submodule.lib.update", "Checkout"},
         "Git does not know the update strategy “Checkout” that .git/config sets for the submodule “lib”: it "
         "must be checkout, rebase, merge, none or a command (“!…”). Nothing was updated: choose the "
         "strategy in the submodule's settings, then update again."},
    };
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    for (const auto& update : cases) {
        SCOPED_TRACE(update.setting.join(u' ').toStdString());
        folders.git(QStringList{"config"} + update.setting, "repo");
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        item(submoduleMenu("lib"), "Update “lib”…")->trigger();
        QWidget* sheet = shownDialogue("Update");
        ASSERT_TRUE(sheet);
        QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
        // Held weakly: the alert may be deleted as it closes.
        const QPointer<QMessageBox> alert =
            shown<QMessageBox>([](QMessageBox* box) { return box->isVisible(); });
        ASSERT_TRUE(alert);
        const QStringList said = labelTexts(alert);
        EXPECT_TRUE(said.contains("The submodule “lib” was not updated")) << said.join(u'\n').toStdString();
        EXPECT_TRUE(said.contains(update.reason)) << said.join(u'\n').toStdString();
        QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !alert || !alert->isVisible(); }));
        settle();
        EXPECT_FALSE(QFile::exists(marker));
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << before.differences(after).join('\n').toStdString();
        const qsizetype key = update.setting.size() - 2;
        folders.git(QStringList{"config"} + update.setting.mid(0, key) +
                        QStringList{"--unset", update.setting[key]},
                    "repo");
    }
}

TEST_F(SubmoduleLayoutView, updatingASubmoduleWhoseStrategyIsNoneSaysWhyInsteadOfEndingAsDone)
{
    folders.git({"config", "submodule.lib.update", "none"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();
    item(submoduleMenu("lib"), "Update “lib”…")->trigger();
    QWidget* sheet = shownDialogue("Update");
    ASSERT_TRUE(sheet);
    auto* reason = sheet->findChild<QLabel*>("errorMessage");
    ASSERT_TRUE(reason);
    VLCollapsableView* reasonArea = nullptr;
    for (QWidget* w = reason; w && !reasonArea; w = w->parentWidget())
        reasonArea = qobject_cast<VLCollapsableView*>(w);
    ASSERT_TRUE(reasonArea);
    EXPECT_TRUE(reasonArea->isExpanded());
    EXPECT_EQ(reason->text(), "The update strategy of “lib” is None: git leaves the submodule as it is.");
    EXPECT_FALSE(buttonTitled(sheet, "Update")->isEnabled());

    sheet->findChild<QCheckBox*>("allSubmodulesBox")->click();
    EXPECT_TRUE(buttonTitled(sheet, "Update")->isEnabled());
    EXPECT_FALSE(reasonArea->isExpanded());
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
}

TEST_F(SubmoduleLayoutView, editingTheURLOfOneFilePointsTheCheckoutsOriginAtItAndUndoPutsItBack)
{
    VLSubmoduleViewController page;
    page.setRepository(record);
    page.setArguments({.submoduleName = "lib"});
    page.view()->show();
    page.update();
    page.tabBar()->setCurrentIndex(1);
    QTest::mouseClick(page.configView(1)->editURLButton(), Qt::LeftButton);
    QWidget* sheet = shownDialogue("Change");
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>("submoduleURLField");
    EXPECT_EQ(field->text(), libraryURL);
    EXPECT_FALSE(buttonTitled(sheet, "Change")->isEnabled()) << "unchanged";
    field->setText("ext::sh -c evil");
    EXPECT_FALSE(buttonTitled(sheet, "Change")->isEnabled());
    const QString moved = QUrl::fromLocalFile(folders.path("moved.git")).toString();
    field->setText(moved);
    ASSERT_TRUE(buttonTitled(sheet, "Change")->isEnabled());
    QTest::mouseClick(buttonTitled(sheet, "Change"), Qt::LeftButton);
    const auto origin = [&] {
        return QString::fromUtf8(folders.git({"config", "remote.origin.url"}, "repo/lib").trimmed());
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return origin() == moved; }));
    waitForUndoLock();
    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "submodule.lib.url"}, "repo").trimmed(),
              moved.toUtf8());
    EXPECT_EQ(folders.git({"config", "--local", "submodule.lib.url"}, "repo").trimmed(), moved.toUtf8());

    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Edit Submodule Remote URL");
    undo().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return origin() == libraryURL; }));
    waitForUndoLock();
    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "submodule.lib.url"}, "repo").trimmed(),
              libraryURL.toUtf8());
}

namespace {

// Whether a label on the view shows the icon's picture, at the size the label shows it.
bool showsPicture(QWidget* view, const QIcon& icon)
{
    for (QLabel* label : view->findChildren<QLabel*>()) {
        const QPixmap shown = label->pixmap();
        if (label->isVisibleTo(view) && !shown.isNull() &&
            shown.toImage() == icon.pixmap(shown.deviceIndependentSize().toSize()).toImage())
            return true;
    }
    return false;
}

QStringList buttonTitles(QWidget* view)
{
    QStringList titles;
    for (QPushButton* button : view->findChildren<QPushButton*>())
        if (button->isVisibleTo(view))
            titles.append(button->text());
    return titles;
}

} // namespace

// A commit made inside a submodule from a terminal reaches its entry without a refresh: the status
// that shows the new commit brings the submodule's record along.
TEST_F(SubmoduleLayoutView, aCommitMadeInsideASubmoduleShowsInItsEntryWithoutARefresh)
{
    const auto libEntry = [&] { return record->workingTree().workingTreeEntryForPath("lib"); };
    ASSERT_TRUE(record->submoduleForName("lib") && record->submoduleForName("lib")->isStatusClean());
    VLWorkingCopyFileDetailViewController detail;
    detail.setRepository(record);
    detail.view()->resize(700, 400);
    detail.view()->show();
    folders.writeFile("repo/lib/later.txt", "later\n");
    folders.git({"add", "later.txt"}, "repo/lib");
    folders.git({"commit", "-q", "-m", "Later"}, "repo/lib");
    const QString expected = "Submodule is “updated” at revision " +
                             VLGitViewHelpers::shortCommitHashFromCommitHash(
                                 QString::fromUtf8(folders.git({"rev-parse", "HEAD"}, "repo/lib").trimmed()));
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const auto entry = libEntry();
        if (!entry || entry->currentSubmoduleRevision() == entry->indexSubmoduleRevision())
            return false;
        detail.setWorkingTreeEntry(entry);
        detail.update();
        return labelTexts(detail.view()).contains(expected);
    })) << labelTexts(detail.view()).join(u'|').toStdString();
}

// A submodule staged again from a terminal reaches the records along with the status that shows it:
// its entry reads as a submodule, not as a file without changes.
TEST_F(SubmoduleLayoutView, aSubmoduleStagedFromATerminalShowsInItsEntryWithoutARefresh)
{
    VLWorkingCopyFileDetailViewController detail;
    detail.setRepository(record);
    detail.view()->resize(700, 400);
    detail.view()->show();
    folders.git({"submodule", "add", "-q", libraryURL, "second"}, "repo");
    folders.git({"restore", "-q", "--staged", ".gitmodules", "second"}, "repo");
    settle();
    ASSERT_FALSE(record->submoduleForName("second")) << "no gitlink, no submodule";
    folders.git({"add", ".gitmodules", "second"}, "repo");
    const QString expected = "Submodule is “clean” at revision " +
                             VLGitViewHelpers::shortCommitHashFromCommitHash(QString::fromUtf8(
                                 folders.git({"rev-parse", "HEAD"}, "repo/second").trimmed()));
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const auto entry = record->workingTree().workingTreeEntryForPath("second");
        if (!entry)
            return false;
        detail.setWorkingTreeEntry(entry);
        detail.update();
        return labelTexts(detail.view()).contains(expected);
    })) << labelTexts(detail.view()).join(u'|').toStdString();
    EXPECT_TRUE(record->submoduleForName("second"));
}

// A submodule's new commit staged from a terminal reaches its record: the commit the index records
// for it (the page's pointer) and its state, clean again rather than "updated".
TEST_F(SubmoduleLayoutView, aSubmoduleCommitStagedFromATerminalReachesItsRecord)
{
    const auto lib = [&] { return record->submoduleForName("lib"); };
    folders.git({"commit", "-q", "--allow-empty", "-m", "Later"}, "repo/lib");
    const QString later = QString::fromUtf8(folders.git({"rev-parse", "HEAD"}, "repo/lib").trimmed());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return lib() && lib()->isStatusUpdated(); }));
    folders.git({"add", "lib"}, "repo");
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return lib() && lib()->indexCommitHash() == later && lib()->isStatusClean();
    })) << (lib() ? lib()->indexCommitHash().toStdString() : "no record");
}

// A file changed inside a submodule from a terminal, and changed back, reaches its entry without a
// refresh: the status that sees the submodule dirty, or clean again, brings its record along.
TEST_F(SubmoduleLayoutView, anEditInsideASubmoduleAndItsRevertShowInItsEntryWithoutARefresh)
{
    const auto lib = [&] { return record->submoduleForName("lib"); };
    ASSERT_TRUE(lib() && lib()->numberOfDirtyChanges() == 0);
    VLWorkingCopyFileDetailViewController detail;
    detail.setRepository(record);
    detail.view()->resize(700, 400);
    detail.view()->show();
    folders.writeFile("repo/lib/second.txt", "changed in a terminal\n");
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const auto entry = record->workingTree().workingTreeEntryForPath("lib");
        if (!entry || entry->currentStatus() != VLGitFileStatus::DirtySubmodule)
            return false;
        detail.setWorkingTreeEntry(entry);
        detail.update();
        return labelTexts(detail.view())
            .join(u'\n')
            .split(u'\n')
            .contains("1 uncommitted change inside the submodule");
    })) << labelTexts(detail.view()).join(u'|').toStdString();
    EXPECT_TRUE(labelTexts(detail.view())
                    .contains("Submodule is at its recorded revision " +
                              VLGitViewHelpers::shortCommitHashFromCommitHash(lib()->commitHash())))
        << "not “clean” above its changes: " << labelTexts(detail.view()).join(u'|').toStdString();

    folders.writeFile("repo/lib/second.txt", "2\n");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return lib() && lib()->numberOfDirtyChanges() == 0; }))
        << "the record still counts the change undone";
}

// A second file changed inside an already dirty submodule leaves the superproject's status as it
// was; the count in its entry follows all the same.
TEST_F(SubmoduleLayoutView, aFurtherEditInsideADirtySubmoduleRaisesTheCountItsEntryReads)
{
    VLWorkingCopyFileDetailViewController detail;
    detail.setRepository(record);
    detail.view()->resize(700, 400);
    detail.view()->show();
    const auto entryReads = [&](const QString& expected) {
        return pumpMainQueueUntil([&] {
            const auto entry = record->workingTree().workingTreeEntryForPath("lib");
            if (!entry || entry->currentStatus() != VLGitFileStatus::DirtySubmodule)
                return false;
            detail.setWorkingTreeEntry(entry);
            detail.update();
            return labelTexts(detail.view()).join(u'\n').split(u'\n').contains(expected);
        });
    };
    folders.writeFile("repo/lib/second.txt", "changed in a terminal\n");
    ASSERT_TRUE(entryReads("1 uncommitted change inside the submodule"))
        << labelTexts(detail.view()).join(u'|').toStdString();
    settle();
    folders.writeFile("repo/lib/notes.txt", "not committed\n");
    EXPECT_TRUE(entryReads("2 uncommitted changes inside the submodule"))
        << labelTexts(detail.view()).join(u'|').toStdString();
}

// At another commit than the recorded one its entry reads as modified, not as dirty: what lies in
// its folder showed only after a refresh.
TEST_F(SubmoduleLayoutView, anUntrackedFileInASubmoduleAtAnotherCommitShowsInItsEntryWithoutARefresh)
{
    const auto lib = [&] { return record->submoduleForName("lib"); };
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();
    ASSERT_TRUE(lib() && lib()->isStatusUpdated() && lib()->numberOfDirtyChanges() == 0);
    VLWorkingCopyFileDetailViewController detail;
    detail.setRepository(record);
    detail.view()->resize(700, 400);
    detail.view()->show();
    folders.writeFile("repo/lib/notes.txt", "not committed\n");
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const auto entry = record->workingTree().workingTreeEntryForPath("lib");
        if (!entry)
            return false;
        detail.setWorkingTreeEntry(entry);
        detail.update();
        // Under the checked-out and the recorded revision, in one label.
        return labelTexts(detail.view()).join(u'\n').contains("\n1 uncommitted change inside the submodule");
    })) << labelTexts(detail.view()).join(u'|').toStdString();

    QFile::remove(folders.path("repo/lib/notes.txt"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return lib() && lib()->numberOfDirtyChanges() == 0; }))
        << "the record still counts the file removed";
}

TEST_F(SubmoduleLayoutView, theWorkingCopyShowsMovesRevertsAndDeletesASubmoduleEntryAsASubmodule)
{
    const QByteArray recorded = folders.git({"rev-parse", "HEAD:lib"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    folders.writeFile("repo/lib/notes.txt", "not committed\n");
    settle();
    const auto libEntry = [&] { return record->workingTree().workingTreeEntryForPath("lib"); };
    ASSERT_TRUE(libEntry() && libEntry()->isSubmodule());
    VLWorkingCopyRepositoryCommands& commands = VLWorkingCopyRepositoryCommands::forController(controller());

    VLWorkingCopyFileDetailViewController detail;
    detail.setRepository(record);
    detail.view()->resize(700, 400);
    detail.view()->show();
    // A file whose change is all staged, shown first, leaves no switch over the submodule's page.
    folders.writeFile("repo/staged.txt", "staged\n");
    folders.git({"add", "--", "staged.txt"}, "repo");
    settle();
    detail.setWorkingTreeEntry(record->workingTree().workingTreeEntryForPath("staged.txt"));
    detail.update();
    ASSERT_TRUE(detail.stagedButton()->isChecked());
    detail.setWorkingTreeEntry(libEntry());
    detail.update();
    EXPECT_FALSE(detail.stagedButton()->isVisibleTo(detail.view()));
    EXPECT_FALSE(detail.unstagedButton()->isVisibleTo(detail.view()));
    folders.git({"rm", "-q", "--cached", "--", "staged.txt"}, "repo");
    QFile::remove(folders.path("repo/staged.txt"));
    settle();
    const QString checkedOut = QString::fromUtf8(folders.git({"rev-parse", "HEAD"}, "repo/lib").trimmed());
    const QStringList said = labelTexts(detail.view());
    EXPECT_TRUE(said.contains("Submodule is “updated” at revision " +
                              VLGitViewHelpers::shortCommitHashFromCommitHash(checkedOut)))
        << said.join(u'|').toStdString();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const QString& text) {
        return text.startsWith("Checked out: ") &&
               text.endsWith("\n1 uncommitted change inside the submodule");
    })) << said.join(u'|').toStdString();
    EXPECT_EQ(buttonTitles(detail.view()),
              (QStringList{"Open Submodule", "Update Submodule…", "Stage Submodule"}));
    EXPECT_TRUE(showsPicture(detail.view(), VLImages::imageNamed("sidebar_submodule")))
        << "the submodule's picture, as in the sidebar, not a file's";
    QFile::remove(folders.path("repo/lib/notes.txt"));
    settle();

    // Delete is offered for the submodule entry, by the submodules' own validator.
    VLWorkingTreeActionSenderValidator validator(record);
    validator.setWorkingTreeEntries(QList<VLGitWorkingTreeEntry>{*libEntry()});
    QAction deleteItem;
    deleteItem.setObjectName("deleteItems:");
    EXPECT_TRUE(validator.validateMenuItem(&deleteItem));

    // Moving opens the submodule's move dialogue, not a save panel.
    commands.moveEntry(*libEntry());
    const QPointer<QWidget> move = shownDialogue("Move");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->findChild<QLineEdit*>("destinationPathField")->text(), "lib");
    QTest::mouseClick(buttonTitled(move, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !move || !move->isVisible(); }));

    // Discarding brings the checkout back to the recorded commit, though git has nothing to revert.
    commands.revertEntries({*libEntry()}, QStringLiteral("HEAD"));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/lib") == recorded;
    }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(status(), "");

    // Removing goes through the submodules' delete, which asks first.
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();
    ASSERT_TRUE(libEntry());
    commands.removeEntries({*libEntry()});
    QWidget* sheet = shownDialogue("Delete Submodule");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Delete Submodule"), Qt::LeftButton);
    // The folder goes before git takes the entry out of the index.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !QFileInfo::exists(folders.path("repo/lib")) &&
               folders.git({"ls-files", "--", "lib"}, "repo").isEmpty();
    }));
    waitForUndoLock();
    EXPECT_EQ(undo().undoMenuItemTitle(), "Undo Delete Submodule");
    // The deleted entry's row names it without a revision: it has none left.
    settle();
    ASSERT_TRUE(libEntry());
    EXPECT_FALSE(libEntry()->currentSubmoduleRevision());
    EXPECT_EQ(VLWorkingTreeItem(*libEntry(), 0).displayTitle(), "lib");
}

// A submodule moved (or added) since the commit goes, folder and all, when it is discarded or
// reverted: while work of its own lies inside, neither is offered; without, both are.
TEST_F(SubmoduleLayoutView, aMovedSubmoduleWithWorkInsideIsNeitherDiscardedNorReverted)
{
    folders.git({"mv", "lib", "moved"}, "repo");
    for (const bool hasWorkInside : {true, false}) {
        if (hasWorkInside)
            folders.writeFile("repo/moved/notes.txt", "not committed\n");
        else
            QFile::remove(folders.path("repo/moved/notes.txt"));
        settle();
        const auto entry = record->workingTree().workingTreeEntryForPath("moved");
        ASSERT_TRUE(entry && entry->isSubmodule());
        ASSERT_EQ(entry->hasChangesInsideSubmodule(), hasWorkInside);
        VLWorkingTreeActionSenderValidator validator(record);
        validator.setWorkingTreeEntries(QList<VLGitWorkingTreeEntry>{*entry});
        for (const char* command : {"discardLocalChangesForItems:", "revertItemsToRevision:"}) {
            QAction item;
            item.setObjectName(command);
            EXPECT_EQ(validator.validateMenuItem(&item), !hasWorkInside) << command;
        }
    }
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/moved/.git")));
}

// A submodule changed only inside gives git nothing to stage: its page says so and offers to open
// it, without a Staged/Unstaged switch no click moves, and Move to Trash keeps the work inside it.
// Once committed inside, the page stages its new commit.
TEST_F(SubmoduleLayoutView, aSubmoduleChangedInsideSaysWhatToDoAndItsWorkIsNotTrashed)
{
    folders.writeFile("repo/lib/second.txt", "changed, not committed\n");
    settle();
    VLWorkingCopyContainerViewController* container = clickLibInTheWorkingCopy();
    ASSERT_TRUE(container);
    VLWorkingCopyFileDetailViewController* detail = container->fileDetailViewController();
    QWidget* page = detail->view();
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return labelTexts(page).contains("1 uncommitted change inside the submodule\nNothing to stage here: "
                                         "commit them inside the submodule, then stage its new commit.");
    })) << labelTexts(page).join(u'|').toStdString();
    EXPECT_FALSE(detail->stagedButton()->isVisibleTo(page));
    EXPECT_FALSE(detail->unstagedButton()->isVisibleTo(page));
    EXPECT_EQ(buttonTitles(page), QStringList{"Open Submodule"});

    VLWorkingCopyFileListViewController* list = container->statusViewController()->fileListViewController();
    list->outlineView()->setFocus();
    QTest::keyClick(list->outlineView(), Qt::Key_Delete, Qt::ControlModifier);
    QMessageBox* alert = shown<QMessageBox>([](QMessageBox* box) { return box->isVisible(); });
    ASSERT_TRUE(alert);
    EXPECT_TRUE(labelTexts(alert).contains(
        "Files changed inside the submodule “lib” are not committed there: deleting it would throw them "
        "away. Open the submodule, commit or discard its changes, then delete it."))
        << labelTexts(alert).join(u'\n').toStdString();
    QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
    settle();
    QFile inside(folders.path("repo/lib/second.txt"));
    ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
    EXPECT_EQ(inside.readAll(), "changed, not committed\n");
    EXPECT_EQ(folders.git({"ls-files", "--", "lib"}, "repo"), "lib\n");

    folders.commitAll("repo/lib", "Inside");
    settle();
    QPushButton* stage = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return (stage = buttonTitled(page, "Stage Submodule")) != nullptr;
    })) << buttonTitles(page).join(u'|').toStdString();
    EXPECT_FALSE(detail->stagedButton()->isVisibleTo(page));
    QTest::mouseClick(stage, Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"diff", "--cached", "--name-only"}, "repo") == "lib\n";
    }));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return buttonTitled(page, "Unstage Submodule") != nullptr; }))
        << buttonTitles(page).join(u'|').toStdString();
}

// Discarding a submodule entry brings its checkout back by an update that starts once the discard
// has reloaded: Edit ▸ Undo, read after every turn of the main loop where a user could choose it,
// is not offered while the checkout is still away from the recorded commit.
TEST_F(SubmoduleLayoutView, discardingASubmoduleEntryOffersNoUndoBeforeItsCheckoutIsBack)
{
    const QByteArray recorded = folders.git({"rev-parse", "HEAD:lib"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    settle();
    const auto libEntry = record->workingTree().workingTreeEntryForPath("lib");
    ASSERT_TRUE(libEntry && libEntry->isSubmodule());
    const auto checkedOut = [&] { return folders.git({"rev-parse", "HEAD"}, "repo/lib"); };
    QStringList offeredAway;
    const auto readEditMenu = [&] {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("editMenu"));
        Q_EMIT menu->aboutToShow();
        QAction* item = menu->findChild<QAction*>(QStringLiteral("undo:"));
        if (item->isEnabled() && checkedOut() != recorded)
            offeredAway.append(item->text());
    };
    ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLUndoControllerDidChangeNotification), &undo(),
        [&](const Notification&) { MainQueue::async(readEditMenu); });

    VLWorkingCopyRepositoryCommands::forController(controller())
        .revertEntries({*libEntry}, QStringLiteral("HEAD"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return checkedOut() == recorded; }));
    waitForUndoLock();
    observer.reset();
    drainMainQueue();
    EXPECT_EQ(offeredAway.join(u'|').toStdString(), "");
}

// The work inside a submodule is its own, which no undo of the superproject holds: discarding the
// submodule's entry brings its recorded commit back and leaves that work, whatever the user's
// submodule.recurse says.
TEST_F(SubmoduleLayoutView, discardingASubmoduleEntryKeepsTheWorkInsideItWhateverSubmoduleRecurseSays)
{
    folders.git({"config", "submodule.recurse", "true"}, "repo");
    const QByteArray recorded = folders.git({"rev-parse", "HEAD:lib"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    folders.writeFile("repo/lib/README.md", "work inside\n");
    settle();
    const auto libEntry = record->workingTree().workingTreeEntryForPath("lib");
    ASSERT_TRUE(libEntry && libEntry->isSubmodule());

    VLWorkingCopyRepositoryCommands::forController(controller())
        .revertEntries({*libEntry}, QStringLiteral("HEAD"));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/lib") == recorded;
    }));
    waitForUndoLock();
    QFile inside(folders.path("repo/lib/README.md"));
    ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
    EXPECT_EQ(inside.readAll(), "work inside\n");
}

namespace {

// The sidebar's selection, as the sidebar area's own would report it.
class SelectingSidebar : public VLWorkspaceSidebarViewController {
public:
    std::optional<QString> selectedSubmoduleName() const override { return selected; }
    static inline std::optional<QString> selected;
};

class SelectedSubmoduleView : public SubmoduleLayoutView {
protected:
    void SetUp() override
    {
        VLAbstractRepositorySidebarViewController::setFactory(
            [] { return std::make_unique<SelectingSidebar>(); });
        SubmoduleLayoutView::SetUp();
        folders.git({"submodule", "add", "-q", libraryURL, "other"}, "repo");
        folders.git({"commit", "-q", "-m", "Add other"}, "repo");
        settle();
    }
    void TearDown() override
    {
        SubmoduleLayoutView::TearDown();
        VLAbstractRepositorySidebarViewController::setFactory({});
        SelectingSidebar::selected.reset();
    }
};

} // namespace

TEST_F(SelectedSubmoduleView, fetchAndUpdateOfTheMenuTakeTheSidebarsSelectedSubmoduleElseTheFirst)
{
    for (const auto& [selected, preselected] :
         {std::pair<std::optional<QString>, QString>{"other", "other"}, {std::nullopt, "lib"}}) {
        SelectingSidebar::selected = selected;
        item(submodulesMenu(), "Fetch Submodule…")->trigger();
        const QPointer<QWidget> sheet = shownDialogue("Fetch");
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->findChild<QComboBox*>("submodulesPopUp")->currentText(), preselected);
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }

    const QByteArray recorded = folders.git({"rev-parse", "HEAD:other"}, "repo");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/other");
    settle();
    SelectingSidebar::selected = "other";
    QAction* update = item(submodulesMenu(), "Update Submodule…");
    ASSERT_TRUE(update && update->isEnabled());
    update->trigger();
    QWidget* sheet = shownDialogue("Update");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("submodulesPopUp")->currentText(), "other");
    QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/other") == recorded;
    }));
}

TEST_F(SubmodulesView, theDestinationPanelTakesAnEmptyFolderInsideAndSaysWhyItRefusesAnother)
{
    QDir().mkpath(folders.path("repo/vendor/lib"));
    folders.writeFile("repo/docs/readme.txt", "x\n");
    item(submodulesMenu(), "Add Submodule…")->trigger();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* popUp = sheet->findChild<QToolButton*>("submoduleDestinationPopUp");
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->text(), "None Selected");
    auto* pathField = sheet->findChild<QLineEdit*>("submodulePathField");
    const auto choose = [&](const QString& folder) {
        Q_EMIT popUp->menu()->aboutToShow();
        const QList<QAction*> items = popUp->menu()->actions();
        ASSERT_EQ(items.last()->text(), "Select Destination…");
        items.last()->trigger();
        const QPointer<QFileDialog> panel =
            shown<QFileDialog>([](QFileDialog* d) { return d->objectName() == "submoduleDestinationPanel"; });
        ASSERT_TRUE(panel);
        // Into the folder, then Select, as a person would.
        panel->setDirectory(folders.path(folder));
        QMetaObject::invokeMethod(panel, "accept");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !panel || !panel->isVisible(); }));
        drainMainQueue();
    };

    choose("repo/docs");
    EXPECT_TRUE(pathField->text().isEmpty()) << "a folder with files is refused";
    EXPECT_TRUE(labelTexts(sheet).contains("Destination directory must be empty"))
        << labelTexts(sheet).join(u'|').toStdString();
    choose("repo/vendor/lib");
    EXPECT_EQ(pathField->text(), "vendor/lib") << labelTexts(sheet).join(u'|').toStdString();
    EXPECT_EQ(popUp->text(), "lib");

    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), libraryURL);
    QPushButton* add = buttonTitled(sheet, "Add Submodule");
    ASSERT_TRUE(add && add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(folders.path("repo/vendor/lib/.git")); }));
    settle();
    ASSERT_TRUE(record->submoduleForPath("vendor/lib"));
}

// A newer commit of the submodule's remote: the submodule is clean at its recorded commit, so
// Update, Initialize and Synchronize have nothing to do; the window's Checkout Revision reaches the
// commit through the remote branch, after which Update brings the submodule back.
TEST_F(SubmoduleLayoutView, aNewerCommitOfItsRemoteIsCheckedOutThroughTheRemoteBranchThenUpdateBringsItBack)
{
    const QByteArray recorded = folders.git({"rev-parse", "HEAD:lib"}, "repo");
    folders.writeFile("library/third.txt", "3\n");
    folders.commitAll("library", "Third");
    folders.git({"push", "-q", folders.path("library.git"), "main"}, "library");
    const QByteArray third = folders.git({"rev-parse", "HEAD"}, "library");
    folders.git({"fetch", "-q"}, "repo/lib");
    settle();

    QMenu* menu = submoduleMenu("lib");
    ASSERT_TRUE(menu);
    for (const char* title : {"Update “lib”…", "Initialize “lib”…", "Synchronize “lib”…"})
        EXPECT_FALSE(item(menu, title)->isEnabled()) << title << " of a clean submodule";
    QMenu* revisions = item(menu, "Checkout Revision")->menu();
    ASSERT_TRUE(revisions);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return menuTitles(revisions).contains("origin/main"); }));
    EXPECT_EQ(menuTitles(revisions),
              (QStringList{"Branches", "main", "-", "Remote Branches", "origin/main"}));
    EXPECT_TRUE(item(revisions, "origin/main")->isEnabled());
    EXPECT_FALSE(item(revisions, "origin/main")->isChecked());

    item(revisions, "origin/main")->trigger();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return folders.git({"rev-parse", "HEAD"}, "repo/lib") == third; }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(record->submoduleForName("lib")->status(), VLGitSubmoduleStatus::Updated);
    menu = submoduleMenu("lib");
    QAction* update = item(menu, "Update “lib”…");
    ASSERT_TRUE(update && update->isEnabled());
    update->trigger();
    QWidget* sheet = shownDialogue("Update");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"rev-parse", "HEAD"}, "repo/lib") == recorded;
    }));
    waitForUndoLock();
    settle();
    EXPECT_EQ(status(), "");
}

// A pull of the superproject often records a commit the submodule has not fetched yet: its update
// fetches it. The check for commits left on no branch cannot resolve it before, and refused the
// update as "Unknown Revision" with no word of git's.
TEST_F(SubmoduleLayoutView, updateToARecordedCommitNotFetchedYetFetchesItAndStillWarnsOfWorkOnNoBranch)
{
    folders.writeFile("library/third.txt", "3\n");
    folders.commitAll("library", "Third");
    folders.git({"push", "-q", folders.path("library.git"), "main"}, "library");
    const QByteArray third = folders.git({"rev-parse", "HEAD"}, "library").trimmed();
    folders.git({"update-index", "--cacheinfo", "160000," + QString::fromLatin1(third) + ",lib"}, "repo");
    folders.git({"commit", "-q", "-m", "Point lib at Third"}, "repo");
    const auto headOf = [this] { return folders.git({"rev-parse", "HEAD"}, "repo/lib").trimmed(); };
    const auto update = [this] {
        item(submoduleMenu("lib"), "Update “lib”…")->trigger();
        QWidget* sheet = shown<QWidget>([this](QWidget* top) {
            return top != window->window() && top->windowModality() == Qt::WindowModal &&
                   buttonTitled(top, "Update") && !qobject_cast<QMessageBox*>(top);
        });
        ASSERT_TRUE(sheet);
        QTest::mouseClick(buttonTitled(sheet, "Update"), Qt::LeftButton);
    };

    folders.git({"checkout", "-q", "--detach"}, "repo/lib");
    folders.writeFile("repo/lib/local.txt", "local\n");
    folders.commitAll("repo/lib", "Local work");
    const QByteArray local = headOf();
    settle();
    update();
    QMessageBox* alert = shown<QMessageBox>(
        [](QMessageBox* box) { return box->text().startsWith(QStringLiteral("Updating")); });
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Updating “lib” leaves 1 commit on no branch.");
    QTest::mouseClick(buttonTitled(alert, "Cancel"), Qt::LeftButton);
    drainMainQueue();
    EXPECT_EQ(headOf(), local);

    folders.git({"checkout", "-q", "main"}, "repo/lib");
    settle();
    update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return headOf() == third; })) << status().toStdString();
}

namespace {

// What the dialogue shown over the window says, all of it, once it is shown; closed then.
QString takeShownDialogueText(const std::function<QDialog*()>& shownDialogue)
{
    QDialog* dialogue = shownDialogue();
    if (!dialogue)
        return {};
    QStringList texts;
    for (const QLabel* label : dialogue->findChildren<QLabel*>())
        texts.append(label->text());
    for (const QPlainTextEdit* details : dialogue->findChildren<QPlainTextEdit*>())
        texts.append(details->toPlainText());
    for (const QTextEdit* details : dialogue->findChildren<QTextEdit*>())
        texts.append(details->toPlainText());
    dialogue->done(0);
    return texts.join(u'\n');
}

} // namespace

// Add Submodule is an undo step: its undo deletes the submodule it cloned, Git directory and all,
// unless the submodule changed since, which it refuses, naming it; its redo clones it again. An
// added submodule not yet committed can be deleted through the sidebar as well.
TEST_F(SubmodulesView, addingIsUndoneAndRedoneAndASubmoduleNotYetCommittedCanBeDeleted)
{
    VLUndoController& undo = *controller().undoController();
    const QByteArray statusBefore = folders.git({"status", "--porcelain", "--ignored"}, "repo");
    addThroughSheet("lib");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Add Submodule");

    folders.writeFile("repo/lib/notes.txt", "made in the submodule since\n");
    settle();
    undo.undo();
    const QString refusal = takeShownDialogueText([this] { return shownDialogue(); });
    EXPECT_TRUE(refusal.contains("“lib”")) << refusal.toStdString();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
    EXPECT_TRUE(QFile::exists(folders.path("repo/lib/notes.txt")));
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Add Submodule") << "the refused undo stays";

    QFile::remove(folders.path("repo/lib/notes.txt"));
    settle();
    undo.undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/lib")); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
    settle();
    EXPECT_EQ(folders.git({"status", "--porcelain", "--ignored"}, "repo"), statusBefore);
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/modules/lib")));

    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Add Submodule");
    undo.redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(folders.path("repo/lib/.git")); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
    settle();
    ASSERT_TRUE(record->submoduleForName("lib"));

    item(submoduleMenu("lib"), "Delete “lib”…")->trigger();
    QWidget* sheet = shown<QWidget>([this](QWidget* top) {
        return top != window->window() && top->windowModality() == Qt::WindowModal &&
               buttonTitled(top, "Delete Submodule");
    });
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Delete Submodule"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/lib")); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
    settle();
    EXPECT_EQ(folders.git({"ls-files", "--", "lib", ".gitmodules"}, "repo"), "");
    EXPECT_EQ(folders.git({"status", "--porcelain", "--ignored"}, "repo"), statusBefore);
}

// A committed file named "--" is a file like any other: it does not make the new submodule look
// committed, so its undo still deletes it.
TEST_F(SubmodulesView, addingIsUndoneBesideAFileNamedDoubleDash)
{
    folders.writeFile("repo/--", "a file\n");
    folders.commitAll("repo", "double dash");
    settle();
    VLUndoController& undo = *controller().undoController();
    const QByteArray statusBefore = folders.git({"status", "--porcelain", "--ignored"}, "repo");
    addThroughSheet("lib");
    ASSERT_EQ(undo.undoMenuItemTitle(), "Undo Add Submodule");

    undo.undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFileInfo::exists(folders.path("repo/lib")); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
    settle();
    EXPECT_EQ(folders.git({"status", "--porcelain", "--ignored"}, "repo"), statusBefore);
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Add Submodule");
}

// git stops adding an empty repository after it cloned it: the folder and the Git directory it
// made go again, also the Git directory's parent made for a name with a "/", whose empty folder
// would stop a later add of that name; no step is left to undo.
TEST_F(SubmodulesView, aFailedAddLeavesNeitherItsFolderNorItsGitDirectory)
{
    folders.git({"init", "-q", "--bare", folders.path("empty.git")});
    libraryURL = QUrl::fromLocalFile(folders.path("empty.git")).toString();
    const struct {
        const char* path;
        const char* gitDirectoryGone; // below .git/modules
    } cases[] = {{"lib", "lib"}, {"vendor/lib", "vendor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        item(submodulesMenu(), "Add Submodule…")->trigger();
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), libraryURL);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("submodulePathField"), c.path);
        QTest::mouseClick(buttonTitled(sheet, "Add Submodule"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
        const QString said = takeShownDialogueText([this] { return shownDialogue(); });
        EXPECT_FALSE(said.isEmpty()) << "the failed add said nothing";
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller().undoController()->isLocked(); }));
        settle();
        EXPECT_FALSE(QFileInfo::exists(folders.path("repo/") + c.path));
        EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/modules/") + c.gitDirectoryGone));
        EXPECT_TRUE(QFileInfo(folders.path("repo/.git/modules")).isDir());
        EXPECT_NE(controller().undoController()->undoMenuItemTitle(), "Undo Add Submodule");
    }
}

// Without the user's leave git clones no submodule from a local repository: the add says how to
// give it or what to enter instead, leaves the repository as it was and no step to undo.
TEST_F(SubmodulesView, anAddFromALocalRepositoryThatGitRefusesSaysHowToAllowIt)
{
    folders.git({"config", "--global", "--unset", "protocol.file.allow"});
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    for (const QString& url : {libraryURL, folders.path("library.git")}) {
        SCOPED_TRACE(url.toStdString());
        item(submodulesMenu(), "Add Submodule…")->trigger();
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), url);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("submodulePathField"), "lib");
        QTest::mouseClick(buttonTitled(sheet, "Add Submodule"), Qt::LeftButton);
        // What the alert says, git's own output kept apart under its disclosure.
        QDialog* alert =
            shown<QDialog>([&](QDialog* top) { return top != window->window() && top != sheet; });
        ASSERT_TRUE(alert);
        QStringList labels;
        for (const QLabel* label : alert->findChildren<QLabel*>())
            labels.append(label->text());
        const QString said = labels.join(u'\n');
        alert->done(0);
        EXPECT_TRUE(said.contains("run “git config --global protocol.file.allow always” in a terminal"))
            << said.toStdString();
        EXPECT_FALSE(said.contains("transport 'file' not allowed")) << said.toStdString();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller().undoController()->isLocked(); }));
        settle();
        EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
        EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/modules/lib")));
        EXPECT_NE(controller().undoController()->undoMenuItemTitle(), "Undo Add Submodule");
        EXPECT_FALSE(record->submoduleForName("lib"));
    }
}

// The entry names the submodule's checkout as it stands once its HEAD was detached from a terminal,
// not by the branch its records held when its menu last read them; a branch checked out names only
// the commit it stands at, and another branch checked out there at the same commit names it. Below
// the two revisions it lists the commits between them: those the checkout adds, those it rewinds.
TEST_F(SubmoduleLayoutView, theEntryOfASubmoduleDetachedOutsideNamesNoBranch)
{
    std::unique_ptr<QMenu> menu(
        VLSubmoduleMenuGenerator::menuForSubmodule(record->submoduleForName("lib"), nullptr));
    QMenu* revisions = menuItem(menu.get(), "Checkout Revision")->menu();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return menuTitles(revisions).contains("main"); }));
    ASSERT_TRUE(menuItem(revisions, "main")->isChecked());
    const QByteArray recorded = folders.git({"rev-parse", "HEAD"}, "repo/lib");
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    const QByteArray checkedOut = folders.git({"rev-parse", "HEAD"}, "repo/lib");
    settle();

    VLWorkingCopyContainerViewController* container = clickLibInTheWorkingCopy();
    ASSERT_TRUE(container);
    const auto shortHash = [](const QByteArray& hash) {
        return VLGitViewHelpers::shortCommitHashFromCommitHash(QString::fromUtf8(hash.trimmed()));
    };
    const QString recordedSubject = QString::fromUtf8(
        folders.git({"log", "-1", "--format=%s", recorded.trimmed()}, "repo/lib").trimmed());
    const QString expected = "Checked out: " + shortHash(checkedOut) +
                             "\nRecorded in the index: " + shortHash(recorded) + "\nRewound commits:\n< " +
                             recordedSubject;
    QWidget* detail = container->fileDetailViewController()->view();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return labelTexts(detail).contains(expected); }))
        << labelTexts(detail).join(u'|').toStdString();

    // Back on its branch, moved on by a commit, that branch names the checkout alone, not the commit
    // the index records.
    folders.git({"checkout", "-q", "main"}, "repo/lib");
    folders.git({"commit", "-q", "--allow-empty", "-m", "Later"}, "repo/lib");
    const QByteArray later = folders.git({"rev-parse", "HEAD"}, "repo/lib");
    settle();
    menu.reset(VLSubmoduleMenuGenerator::menuForSubmodule(record->submoduleForName("lib"), nullptr));
    revisions = menuItem(menu.get(), "Checkout Revision")->menu();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return menuTitles(revisions).contains("main") && menuItem(revisions, "main")->isChecked(); }));
    const QString onBranch = "Checked out: main (" + shortHash(later) +
                             ")\nRecorded in the index: " + shortHash(recorded) + "\nNew commits:\n> Later";
    EXPECT_TRUE(pumpMainQueueUntil([&] { return labelTexts(detail).contains(onBranch); }))
        << labelTexts(detail).join(u'|').toStdString();

    // Switched in a terminal to another branch at the same commit: that branch names the checkout.
    folders.git({"checkout", "-q", "-b", "other"}, "repo/lib");
    settle();
    const QString switched = "Checked out: other (" + shortHash(later) +
                             ")\nRecorded in the index: " + shortHash(recorded) + "\nNew commits:\n> Later";
    EXPECT_TRUE(pumpMainQueueUntil([&] { return labelTexts(detail).contains(switched); }))
        << labelTexts(detail).join(u'|').toStdString();

    // Gone both ways, eleven commits on an earlier one: both lists, newest first, the new one cut.
    folders.git({"checkout", "-q", "--detach", "HEAD~2"}, "repo/lib");
    QString diverged = "\nNew commits:";
    for (int number = 11; number >= 1; --number) {
        folders.git({"commit", "-q", "--allow-empty", "-m", "Local " + QByteArray::number(12 - number)},
                    "repo/lib");
        if (number > 1)
            diverged += "\n> Local " + QString::number(number);
    }
    diverged += "\n> …\nRewound commits:\n< " + recordedSubject;
    settle();
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const QStringList texts = labelTexts(detail);
        return std::any_of(texts.begin(), texts.end(),
                           [&](const QString& text) { return text.endsWith(diverged); });
    })) << labelTexts(detail).join(u'|').toStdString();
}

// A submodule whose new commit is staged, its checkout at that commit, lists what the staged commit
// moves over since HEAD's: there is nothing between the checkout and the index.
TEST_F(SubmoduleLayoutView, theEntryOfAStagedSubmoduleCommitListsItsCommitsSinceHEAD)
{
    folders.git({"commit", "-q", "--allow-empty", "-m", "Later"}, "repo/lib");
    folders.git({"commit", "-q", "--allow-empty", "-m", "Latest"}, "repo/lib");
    folders.git({"add", "lib"}, "repo");
    settle();

    VLWorkingCopyContainerViewController* container = clickLibInTheWorkingCopy();
    ASSERT_TRUE(container);
    QWidget* detail = container->fileDetailViewController()->view();
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const QStringList texts = labelTexts(detail);
        return std::any_of(texts.begin(), texts.end(), [](const QString& text) {
            return text.endsWith("New commits:\n> Latest\n> Later");
        });
    })) << labelTexts(detail).join(u'|').toStdString();
}

// An invalid submodule's page and entry say what is missing and what Repair does: its Git directory
// gone (which Repair cannot put right, and says so), its folder deleted by hand, its .gitmodules
// entry taken out.
TEST_F(SubmoduleLayoutView, anInvalidSubmoduleSaysWhatIsMissingAndWhatRepairDoes)
{
    VLSubmoduleViewController page;
    page.setRepository(record);
    page.setArguments({.submoduleName = "lib"});
    page.view()->show();
    const auto describedAfter = [&](const std::function<void()>& change) {
        change();
        settle();
        page.update();
        return page.invalidSubmoduleViewController().descriptionText().toStdString();
    };

    EXPECT_EQ(describedAfter([&] { QDir(folders.path("repo/.git/modules/lib")).removeRecursively(); }),
              "The “.git” of “lib” leads to no Git directory. Put that directory back, or move the folder "
              "“lib” away: Repair then checks it out again.");
    QTest::mouseClick(page.invalidSubmoduleViewController().buttons().first(), Qt::LeftButton);
    QWidget* sheet = shownDialogue("Repair");
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Repair"), Qt::LeftButton);
    QMessageBox* alert = shown<QMessageBox>([](QMessageBox* box) { return box->isVisible(); });
    ASSERT_TRUE(alert);
    const QStringList said = labelTexts(alert);
    EXPECT_TRUE(said.contains("“lib” could not be repaired: its “.git” leads to no Git directory. Put that "
                              "directory back, or move the folder “lib” away and repair again."))
        << said.join(u'\n').toStdString();
    QTest::mouseClick(alert->button(QMessageBox::Ok), Qt::LeftButton);
    waitForUndoLock();

    EXPECT_EQ(describedAfter([&] { QDir(folders.path("repo/lib")).removeRecursively(); }),
              "The folder “lib” is missing. Repair checks it out again at its recorded revision.");
    VLWorkingCopyFileDetailViewController detail;
    detail.setRepository(record);
    detail.view()->resize(700, 400);
    detail.view()->show();
    detail.setWorkingTreeEntry(record->workingTree().workingTreeEntryForPath("lib"));
    detail.update();
    EXPECT_TRUE(labelTexts(detail.view()).contains("Submodule folder is missing"))
        << labelTexts(detail.view()).join(u'|').toStdString();

    EXPECT_EQ(describedAfter([&] {
                  folders.git({"config", "-f", ".gitmodules", "--remove-section", "submodule.lib"}, "repo");
              }),
              "“lib” is in the index, but .gitmodules has no entry for it. Repair adds one with its path and "
              "URL.");
}
