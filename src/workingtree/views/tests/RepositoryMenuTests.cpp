/*
 * Drives a real main window over a scratch Git repository to check the Repository menu's patch and
 * Git LFS commands, the save-patch dialogue and the undo steps they leave. The fixture class below
 * makes the repository "shop" and offers helpers that click menus, fill in sheets, press Undo and
 * read files back. The helpers mostly return once the input has been sent, while Git's work goes
 * on behind it, so the tests wait for a visible result such as a file's contents, an alert or the
 * undo controller's state. Results are checked with git itself or on disk wherever possible, not
 * just in the window.
 */
#include "KDResponderChain.h"
#include "MainQueuePump.h"
#include "RepositoryWindowFixture.h"
#include "UserDefaults.h"
#include "VLActiveRepository.h"
#include "VLActiveRepositoryController.h"
#include "VLApplyPatchToWorkingCopyDialogueViewController.h"
#include "VLGitActionController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitBranch.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTree.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLOpenFileController.h"
#include "VLPatchFilePasteboardItem.h"
#include "VLRemoveLFSTrackedFilePatternViewController.h"
#include "VLRepositoryMenuController.h"
#include "VLSavePatchDialogueViewController.h"
#include "VLUndoController.h"
#include "VLWorkingTreeInitializer.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts with its own "shop" and a window showing `record`. The helpers contents() and
// git() are tied to the folder "shop", so they go on reading it even when a test puts another
// repository into `record`.
class RepositoryMenuTest : public RepositoryWindowFixture {
protected:
    // The order matters: the managers and the working-tree area are installed before the window
    // appears, and `record` is set before showWindow(). The final drain lets work queued by the
    // opening window finish before a test acts.
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        // Reloads bring the refs, as the application's refs area has them do.
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        // A function-local static is initialised once per process, so the working-tree area is
        // installed by the first test and left alone by the later ones.
        static const bool installed = [] {
            VLWorkingTreeInitializer::install();
            return true;
        }();
        (void)installed;
        presentErrorsOnWindow();
        folders.makeRepository(QStringLiteral("shop"));
        record = makeRecord(QStringLiteral("shop"));
        showWindow();
        drainMainQueue();
    }

    // Opens the menu (and submenu) as a person would and clicks the item.
    void clickMenuItem(const char* command, const char* submenu = nullptr)
    {
        // An ASSERT that fails here leaves just this helper; the calling test continues with its
        // next line. That also requires the helper to return void.
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
        ASSERT_TRUE(menu);
        // popup() returns at once, where exec() would block until the menu closed and leave no
        // chance to click.
        menu->popup(window->window()->geometry().center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        if (submenu) {
            QMenu* sub = menu->findChild<QMenu*>(QString::fromLatin1(submenu));
            ASSERT_TRUE(sub);
            // actionGeometry() is in the menu's own coordinates, which is what mouseClick expects.
            // The submenu's entry is clicked in the parent, and the submenu must be visible before
            // its own items have a place to click.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sub->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return sub->isVisible(); }));
            menu = sub;
        }
        // Items are found by object name, which is the command's name. The search is recursive, so
        // an item of a submenu would be found from the parent too, but the parent has no geometry
        // for it; the click lands only when `submenu` was given and `menu` now points there.
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled()) << command;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        // Runs what the click queued, so a sheet or command it starts is under way when the caller
        // goes on.
        drainMainQueue();
    }
    // Repository ▸ Git LFS ▸ Track Files…, typed into and sent with Return.
    void trackThroughTheMenu(const QString& typed)
    {
        clickMenuItem("gitLFSAddTrackedFiles:", "gitLFSMenu");
        QLineEdit* field = nullptr;
        // The sheet is recognised by its field "patternField" among the visible top-level widgets,
        // and the first one found is kept.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->isVisible() && !field)
                    field = widget->findChild<QLineEdit*>("patternField");
            return field != nullptr;
        }));
        // The text arrives as single key presses, so it must be exactly what a person would type,
        // including the backslashes of an escaped pattern.
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Reads the state without opening the menu: emitting aboutToShow runs the handlers that an
    // opening menu would run. The recursive search reaches submenu items as well, so
    // "gitLFSInstall:" needs no submenu name here. The command must name an existing item, as the
    // result is used directly.
    bool menuItemIsEnabled(const char* command)
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
        Q_EMIT menu->aboutToShow();
        return menu->findChild<QAction*>(QString::fromLatin1(command))->isEnabled();
    }
    // Goes through the keyboard shortcut, so the menu item and its validation are tested along
    // with the step. It returns once the keys are sent, and callers wait for the undo's effect
    // themselves.
    void undo()
    {
        // The shortcut is matched against the active window, so the window has to be active before
        // the keys are sent.
        window->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window->window()));
        // A shortcut reaches only an enabled item, and the menus are validated on a later turn.
        const QAction* item = window->mainWindow()->findChild<QAction*>(QStringLiteral("undo:"));
        ASSERT_TRUE(item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return item->isEnabled(); }, 30000));
        QTest::keySequence(window->window(), QKeySequence::Undo);
    }
    // A missing file and an empty one both give empty bytes. A check that something is not
    // contained therefore also passes when the file does not exist; where that matters, a test
    // checks the file's existence separately.
    QByteArray contents(const QString& relative) const
    {
        QFile file(folders.path(QStringLiteral("shop/") + relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray git(const QStringList& arguments) const
    {
        return folders.git(arguments, QStringLiteral("shop"));
    }
    // Repository ▸ Apply Patch…, the file chosen in the sheet's panel, then Apply Patch.
    void applyFromSheet(const QString& patchFile)
    {
        // Ends with the click on Apply Patch and does not wait for the patch, since the outcome
        // may be a changed file or an alert; the caller waits for the one it expects.
        clickMenuItem("applyPatch:");
        QDialog* sheet = nullptr;
        // Other dialogs may be open, so the sheet is told apart by its "patchFileMenu" pop-up.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QDialog*>(widget);
                    dialog && dialog->isVisible() && dialog->findChild<QComboBox*>("patchFileMenu"))
                    sheet = dialog;
            }
            return sheet != nullptr;
        }));
        auto* fileMenu = sheet->findChild<QComboBox*>("patchFileMenu");
        QPushButton* submit = nullptr;
        for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Apply Patch"))
                submit = button;
        }
        ASSERT_TRUE(submit);
        EXPECT_FALSE(submit->isEnabled()) << "no file chosen yet";
        // "Select Patch File…" opens the file panel; the file chosen there fills the pop-up.
        fileMenu->showPopup();
        // End moves to the last entry of the pop-up's list, and Return chooses it.
        QTest::keyClick(fileMenu->view(), Qt::Key_End);
        QTest::keyClick(fileMenu->view(), Qt::Key_Return);
        QFileDialog* panel = nullptr;
        // The panel is created under the sheet's window and may exist before it is shown, so both
        // are waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            panel = sheet->window()->findChild<QFileDialog*>("patchFilePanel");
            return panel && panel->isVisible();
        }));
        // It opens in the repository, whichever folder the application started in.
        EXPECT_EQ(panel->directory().canonicalPath().toStdString(),
                  QDir(folders.path(QStringLiteral("shop"))).canonicalPath().toStdString());
        // The file is given by its full path, because patches lie beside the repository while the
        // panel starts inside it. Return in the name field then accepts the panel.
        panel->selectFile(folders.path(patchFile));
        QLineEdit* fileName = panel->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(fileName);
        QTest::keyClick(fileName, Qt::Key_Return);
        drainMainQueue();
        // The pop-up shows the file's name alone. `patchFile` must therefore lie directly in the
        // scratch folder, as "change.patch" does, for the two to be equal.
        EXPECT_EQ(fileMenu->currentText(), patchFile);
        ASSERT_TRUE(submit->isEnabled());
        QTest::mouseClick(submit, Qt::LeftButton);
    }
    // The texts of the alert shown, closed once read; empty when none is shown.
    QString takeAlertText()
    {
        // Meant to be polled. The alert is closed as it is read, so a second call no longer finds
        // it, and the caller must keep the text from the call that returned it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            // The Apply Patch sheet is a dialog with labels too, and is passed over so that its
            // texts are not taken for an alert.
            if (!dialog || !dialog->isVisible() || dialog->findChild<QComboBox*>("patchFileMenu"))
                continue;
            QStringList texts;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text());
            dialog->done(0);
            return texts.join(QLatin1Char(' '));
        }
        return {};
    }
};

} // namespace

TEST_F(RepositoryMenuTest, applyPatchFromTheMenuChangesTheFileAndUndoRevertsIt)
{
    // The patch is made from a real edit: the file is changed, the diff taken, and the checkout
    // then puts "hello" back. Without that checkout the patch would find its line already there.
    folders.writeFile(QStringLiteral("shop/README.md"), "hello\npatched\n");
    const QByteArray patch = git({"diff"});
    git({"checkout", "--", "README.md"});
    folders.writeFile(QStringLiteral("change.patch"), patch);
    folders.writeFile(QStringLiteral("empty.patch"), "");

    applyFromSheet("empty.patch");
    QString alert;
    // The text is stored inside the wait, since reading the alert also closes it and leaves
    // nothing to read afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(alert = takeAlertText()).isEmpty(); }, 30000));
    EXPECT_TRUE(alert.contains("empty.patch") && alert.contains("is empty")) << alert.toStdString();
    // The refused patch must leave the file as it was, which also gives the second sheet a clean
    // start.
    EXPECT_EQ(contents("README.md"), "hello\n");

    applyFromSheet("change.patch");
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents("README.md") == "hello\npatched\n"; }, 30000));
    // The file can change on disk before the main queue has handled the command's end, so the
    // queue is drained before the undo title is read.
    drainMainQueue();

    VLUndoController& undoController = VLActiveRepositoryController::sharedController()
                                           .activeRepositoryForRepository(record)
                                           ->undoController();
    EXPECT_EQ(undoController.undoMenuItemTitle(), "Undo Apply Patch");
    undo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents("README.md") == "hello\n"; }, 30000))
        << contents("README.md").constData();
}

TEST_F(RepositoryMenuTest, installingGitLFSSetsUpThisRepositoryOnlyAndUndoUninstallsIt)
{
    // GIT_CONFIG_GLOBAL tells git which file to use as the user's configuration. It is the file an
    // install without --local would write, so comparing it before and after shows that the install
    // stayed within the repository.
    const QString globalConfig = qEnvironmentVariable("GIT_CONFIG_GLOBAL");
    const auto globalConfigText = [&] {
        QFile file(globalConfig);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray globalBefore = globalConfigText();
    EXPECT_FALSE(menuItemIsEnabled("gitLFSUninstall:"));
    EXPECT_FALSE(menuItemIsEnabled("gitLFSFetch:")) << "Git LFS is not set up yet";

    clickMenuItem("gitLFSInstall:", "gitLFSMenu");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(folders.path("shop/.git/hooks/pre-push")); }, 30000));
    // With --local git reads the repository's own configuration alone, so a filter set for the
    // user could not satisfy this check.
    EXPECT_TRUE(git({"config", "--local", "--get", "filter.lfs.clean"}).contains("git-lfs"));
    EXPECT_EQ(globalConfigText(), globalBefore) << "the user's configuration is left alone";
    // The hook on disk comes first and the record learns of it later, so the menu is checked once
    // the record has caught up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return record->isGitLFSEnabled(); }, 30000));
    EXPECT_TRUE(menuItemIsEnabled("gitLFSUninstall:"));
    drainMainQueue();

    undo();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !QFile::exists(folders.path("shop/.git/hooks/pre-push")); }, 30000));
    // git config --get exits with 1 when the key is absent, so this shows that the filter is gone
    // and not merely emptied.
    EXPECT_EQ(folders.gitStatus({"config", "--local", "--get", "filter.lfs.clean"}, "shop"), 1);
}

// A linked worktree runs the hooks of its repository: Git LFS set up there is set up in it too.
TEST_F(RepositoryMenuTest, aLinkedWorktreeOfARepositoryWithGitLFSOffersItsCommands)
{
    // --local writes to the configuration of "shop", which its linked worktrees share; nothing is
    // installed in the worktree itself.
    git({"lfs", "install", "--local"});
    git({"worktree", "add", "-q", "-b", "linked", folders.path(QStringLiteral("linked"))});
    // `record` must be the worktree's before showWindow() is called again. The old record is kept
    // just long enough to take its active repository away.
    const auto shop = std::exchange(record, makeRecord(QStringLiteral("linked")));
    VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(shop);
    showWindow();
    drainMainQueue();
    EXPECT_TRUE(QTest::qWaitFor([&] { return record->isGitLFSEnabled(); }, 10000));
    EXPECT_TRUE(menuItemIsEnabled("gitLFSUninstall:"));
    EXPECT_FALSE(menuItemIsEnabled("gitLFSInstall:"));
}

TEST_F(RepositoryMenuTest, trackingFilesFromTheMenuAddsThePatternAndUndoRemovesOnlyIt)
{
    // A pattern from before the command is in place, so an undo that emptied or deleted the file
    // would be noticed.
    folders.writeFile(QStringLiteral("shop/.gitattributes"), "*.zip filter=lfs diff=lfs merge=lfs -text\n");
    clickMenuItem("gitLFSInstall:", "gitLFSMenu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return record->isGitLFSEnabled(); }, 30000));

    trackThroughTheMenu(QStringLiteral("*.psd"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents(".gitattributes").contains("*.psd"); }, 30000));

    VLUndoController& undoController = VLActiveRepositoryController::sharedController()
                                           .activeRepositoryForRepository(record)
                                           ->undoController();
    // Undo is offered once the step knows what it added.
    ASSERT_TRUE(QTest::qWaitFor([&] { return undoController.canUndo(); }, 30000));
    EXPECT_EQ(undoController.undoMenuItemTitle(), "Undo Add LFS Tracking");
    undo();
    // git-lfs rewrites the file in place: it is read once the undo's removal has ended.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return undoController.canRedo() && !undoController.isLocked(); }, 30000));
    EXPECT_FALSE(contents(".gitattributes").contains("*.psd")) << "*.psd removed";
    EXPECT_TRUE(contents(".gitattributes").contains("*.zip")) << "a pattern tracked before stays";
}

// A file's name with a character git patterns reserve is tracked escaped; git-lfs cannot untrack
// such a pattern, so its undo took nothing away while saying nothing.
TEST_F(RepositoryMenuTest, undoOfTrackingAnEscapedNameRemovesItsPattern)
{
    folders.writeFile(QStringLiteral("shop/.gitattributes"), "*.zip filter=lfs diff=lfs merge=lfs -text\n");
    clickMenuItem("gitLFSInstall:", "gitLFSMenu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return record->isGitLFSEnabled(); }, 30000));
    folders.writeFile(QStringLiteral("shop/a[1].bin"), "x");

    // The typed text is a\[1\].bin. Unescaped, [1] would be a character class, and the pattern
    // would match "a1.bin" instead of the file "a[1].bin".
    trackThroughTheMenu(QStringLiteral("a\\[1\\].bin"));
    // git is asked which filter the name gets, which shows that the pattern matches and not just
    // that it was written. The answer reads "a[1].bin: filter: lfs".
    ASSERT_TRUE(QTest::qWaitFor([&] { return git({"check-attr", "filter", "--", "a[1].bin"}).endsWith(": lfs\n"); },
                                30000));

    VLUndoController& undoController = VLActiveRepositoryController::sharedController()
                                           .activeRepositoryForRepository(record)
                                           ->undoController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return undoController.canUndo(); }, 30000));
    undo();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return undoController.canRedo() && !undoController.isLocked(); }, 30000));
    // Comparing the whole file shows that the escaped line went without a remainder and that the
    // *.zip line kept its exact bytes.
    EXPECT_EQ(contents(".gitattributes"), "*.zip filter=lfs diff=lfs merge=lfs -text\n");
    EXPECT_TRUE(git({"check-attr", "filter", "--", "a[1].bin"}).endsWith(": unspecified\n"));
}

// git-lfs writes a backslash of a name as a slash and a leading "!" as it stands, which git reads
// as a negation and ignores: such a pattern would track nothing while the command said it did.
TEST_F(RepositoryMenuTest, aPatternGitLFSCannotStoreIsRefusedSayingWhy)
{
    clickMenuItem("gitLFSInstall:", "gitLFSMenu");
    ASSERT_TRUE(QTest::qWaitFor([&] { return record->isGitLFSEnabled(); }, 30000));
    struct Case {
        const char* typed;
        const char* said;
    };
    // The C++ literals double the backslashes. The first case types back\\slash.dat, the pattern
    // for a name with one backslash, the second types \!first.dat, and the third is typed as it
    // stands. The first two are refused for what git-lfs can store, the third for what git would
    // ignore.
    const Case cases[] = {
        {"back\\\\slash.dat", "Git LFS cannot store the pattern “back\\\\slash.dat”."},
        {"\\!first.dat", "Git LFS cannot store the pattern “\\!first.dat”."},
        {"!*.psd", "Git ignores a pattern that begins with “!” in attributes, so Git LFS cannot track “!*.psd”."},
    };
    for (const Case& testCase : cases) {
        // Adds the typed pattern to a failure's message, as all cases share the same checks.
        SCOPED_TRACE(testCase.typed);
        trackThroughTheMenu(QString::fromUtf8(testCase.typed));
        QString alert;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Draining within each poll lets a refusal that is still queued reach the window
                // before the alert is looked for.
                drainMainQueue();
                alert = takeAlertText();
                return !alert.isEmpty();
            },
            30000));
        EXPECT_TRUE(alert.contains(QString::fromUtf8(testCase.said))) << alert.toStdString();
        // Checked after each case, so a file written by one of them is reported under that case's
        // pattern.
        EXPECT_FALSE(QFile::exists(folders.path("shop/.gitattributes"))) << "nothing written";
    }
}

TEST_F(RepositoryMenuTest, anUndoOfTrackingTakenBeforeTheTrackingEndedRemovesWhatItAdded)
{
    // git sets up Git LFS directly, so no install step lies on the undo stack and the step undone
    // below can only be the tracking's.
    git({"lfs", "install", "--local"});
    drainMainQueue();
    VLUndoController& undoController = VLActiveRepositoryController::sharedController()
                                           .activeRepositoryForRepository(record)
                                           ->undoController();
    // Another command holds the undo lock as the tracking starts, so the tracking runs without
    // it, and that command's end makes Undo available at once.
    undoController.lock(QStringLiteral("another command"));
    VLWorkingTreeRepositoryCommands::forRepository(record).trackPatterns({QStringLiteral("*.psd")});
    undoController.unlock(QStringLiteral("another command"));
    // Deliberately checked without waiting: the undo has to be offered while the tracking may
    // still be running.
    ASSERT_TRUE(undoController.canUndo());
    // Called on the controller and not through undo(), whose waits would run the event loop and
    // give the tracking time to end first.
    undoController.undo();

    // The undo's removal runs after the tracking; git-lfs rewrites the file in place, so it is read
    // once the removal has ended.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return undoController.canRedo() && !undoController.isLocked(); }, 30000));
    // contents() is empty for a missing file, so the next check alone would also pass had nothing
    // been tracked. The file's existence rules that out.
    EXPECT_TRUE(QFile::exists(folders.path("shop/.gitattributes"))) << "the tracking ran";
    EXPECT_FALSE(contents(".gitattributes").contains("*.psd")) << "*.psd removed";
}

TEST_F(RepositoryMenuTest, removingATrackedPatternAsksFirstNamingItAndUndoTracksItAgain)
{
    folders.writeFile(
        QStringLiteral("shop/.gitattributes"),
        "*.psd filter=lfs diff=lfs merge=lfs -text\n*.zip filter=lfs diff=lfs merge=lfs -text\n");
    // Set up with git itself, so the menu leaves no undo step of its own and the one waited for
    // below comes from the removal.
    git({"lfs", "install", "--local"});
    drainMainQueue();
    // The sheet's texts and the button of that title, once it shows.
    const auto answerSheet = [&](const QString& answer) {
        QDialog* sheet = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                    sheet = dialog;
            return sheet != nullptr;
        }));
        // ASSERT cannot be used in a lambda that returns a value, so a sheet that never shows is
        // recorded as a failure and answered with an empty list.
        if (!sheet)
            return QStringList();
        // The texts are gathered before the button is clicked, because the click closes the sheet.
        QStringList texts;
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == answer)
                QTest::mouseClick(button, Qt::LeftButton);
        return texts;
    };
    // As the repository settings' Git LFS page removes a listed pattern.
    VLWorkingTreeRepositoryCommands::forRepository(record).removeTrackedFilePattern(QStringLiteral("*.psd"));
    EXPECT_EQ(answerSheet("Cancel"),
              (QStringList{"Remove Tracked File Pattern",
                           "This will remove the pattern “*.psd” from your Git-LFS tracked files."}));
    // Gives a removal that was wrongly started the chance to run before the file is read.
    drainMainQueue();
    EXPECT_TRUE(contents(".gitattributes").contains("*.psd")) << "a cancelled sheet removes nothing";

    VLWorkingTreeRepositoryCommands::forRepository(record).removeTrackedFilePattern(QStringLiteral("*.psd"));
    answerSheet("Remove");
    VLUndoController& undoController = VLActiveRepositoryController::sharedController()
                                           .activeRepositoryForRepository(record)
                                           ->undoController();
    // The lock is waited for as well as the step, so the file is read after the removal has let go
    // of it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return undoController.canUndo() && !undoController.isLocked(); }, 30000));
    EXPECT_FALSE(contents(".gitattributes").contains("*.psd"));
    EXPECT_TRUE(contents(".gitattributes").contains("*.zip")) << "the other pattern stays";
    EXPECT_EQ(undoController.undoMenuItemTitle(), "Undo Remove LFS Tracking");
    undo();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return undoController.canRedo() && !undoController.isLocked(); }, 30000));
    EXPECT_TRUE(contents(".gitattributes").contains("*.psd")) << "undo tracks it again";

    // Built without being shown, to check the wording: one pattern is named, while three are
    // counted.
    const VLRemoveLFSTrackedFilePatternViewController several({"*.a", "*.b", "*.c"});
    EXPECT_EQ(several.messageTitle(), "Remove Tracked File Patterns");
    EXPECT_EQ(several.messageText(), "This will remove 3 patterns from your Git-LFS tracked files.");
}

TEST_F(RepositoryMenuTest, aPatchDroppedOnTheWindowAppliesItsBytesAndUndoRevertsIt)
{
    // Latin-1 text: the patch is bytes, never text in some encoding.
    folders.writeFile(QStringLiteral("shop/menu.txt"), "caf\xe9\n");
    // The first version is committed so that the diff has something to compare with, and the
    // checkout below returns to it before the patch is dropped.
    git({"add", "menu.txt"});
    git({"commit", "-q", "-m", "menu"});
    folders.writeFile(QStringLiteral("shop/menu.txt"), "caf\xe9 cr\xe8me\n");
    const QByteArray patch = git({"diff"});
    git({"checkout", "--", "menu.txt"});

    QMimeData pasteboard;
    // The byte e9 followed by a line break is not valid UTF-8, so a detour through decoded text
    // would damage the patch. Reading the item back checks that the bytes survive the pasteboard.
    VLPatchFilePasteboardItem(patch).writeToPasteboard(pasteboard);
    ASSERT_TRUE(VLPatchFilePasteboardItem::patchFilePasteboardItemWithPasteboardItem(pasteboard));
    EXPECT_EQ(VLPatchFilePasteboardItem::patchFilePasteboardItemWithPasteboardItem(pasteboard)->patchData(),
              patch);
    QWidget* mainWindow = window->window();
    const QPoint point = mainWindow->rect().center();
    // The events are built by hand and sent as a drag would deliver them, enter first and then the
    // drop. sendEvent() is synchronous, so whether each was accepted can be read at once.
    QDragEnterEvent enter(point, Qt::CopyAction, &pasteboard, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &pasteboard, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &drop);
    ASSERT_TRUE(drop.isAccepted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents("menu.txt") == "caf\xe9 cr\xe8me\n"; }, 30000));

    VLUndoController& undoController = VLActiveRepositoryController::sharedController()
                                           .activeRepositoryForRepository(record)
                                           ->undoController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return undoController.canUndo(); }, 30000));
    EXPECT_EQ(undoController.undoMenuItemTitle(), "Undo Apply Patch");
    undo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return contents("menu.txt") == "caf\xe9\n"; }, 30000));

    // Other data under other types is not taken.
    QMimeData text;
    // The very same patch, but offered as plain text: the type of the data decides whether the
    // window takes it, not what it contains.
    text.setText(QString::fromLatin1(patch));
    QDragEnterEvent other(point, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mainWindow, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(RepositoryMenuTest, savePatchOfACommitAsksForAFolderAndShowsTheFileWritten)
{
    folders.writeFile(QStringLiteral("shop/README.md"), "hello\nsaved\n");
    folders.commitAll(QStringLiteral("shop"), QStringLiteral("Save me"));
    const QString head = QString::fromLatin1(git({"rev-parse", "HEAD"}).trimmed());
    // The target folder has to exist before the panel is pointed at it further down.
    QDir().mkpath(folders.path(QStringLiteral("patches")));
    QList<QUrl> shown;
    // The launcher is replaced so that the files to be shown are recorded in `shown` and no file
    // manager is started. A non-empty list also tells the test that the patch has been written.
    VLOpenFileController::sharedController().setLauncher([&](VLOpenFileController::Opening,
                                                             const QList<QUrl>& fileURLs,
                                                             const QString&) { shown = fileURLs; });

    // The commit was made with git behind the application's back, so the record is reloaded before
    // the commit's hash is sent to it.
    VLGitRepositoryController::sharedControllerForRepository(record)->reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->headBranch() != nullptr; }));
    // As the history's item sends it: the commit's hash as the item's value.
    QAction item;
    // The object name carries the command and the data its argument. The item belongs to no menu;
    // the responder chain finds the handler from the window.
    item.setObjectName(QStringLiteral("savePatch:"));
    item.setData(head);
    ASSERT_TRUE(KDResponderChain::validateItem(&item, window->window()));
    ASSERT_TRUE(KDResponderChain::sendAction(item.objectName(), &item, window->window()));
    QDialog* sheet = nullptr;
    QPushButton* submit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The save-patch sheet is recognised by its "omitPrefixesButton", since other dialogs
            // may be visible.
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                dialog && dialog->isVisible() && dialog->findChild<QCheckBox*>("omitPrefixesButton"))
                sheet = dialog;
        }
        return sheet != nullptr;
    }));
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        if (button->text() == QString::fromUtf8("Save…"))
            submit = button;
    }
    ASSERT_TRUE(submit);
    // A click toggles the box, so this turns the option on only if it starts unticked; the default
    // is put back to false at the end for that reason.
    QTest::mouseClick(sheet->findChild<QCheckBox*>("omitPrefixesButton"), Qt::LeftButton);
    QTest::mouseClick(submit, Qt::LeftButton);
    QFileDialog* panel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        panel = window->window()->findChild<QFileDialog*>("savePatchFolderPanel");
        return panel && panel->isVisible();
    }));
    EXPECT_EQ(panel->directory().canonicalPath().toStdString(),
              QDir(folders.path(QStringLiteral("shop"))).canonicalPath().toStdString());
    panel->setDirectory(folders.path(QStringLiteral("patches")));
    // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
    QMetaObject::invokeMethod(panel, "accept");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !shown.isEmpty(); }));
    ASSERT_EQ(shown.size(), 1);
    // The name follows git format-patch: a four-digit number, then the subject with its space
    // turned into a dash, so "Save me" becomes "0001-Save-me.patch".
    EXPECT_EQ(shown.first().fileName(), "0001-Save-me.patch");
    EXPECT_EQ(QFileInfo(shown.first().toLocalFile()).absolutePath(), folders.path(QStringLiteral("patches")));
    QFile file(shown.first().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // With prefixes git would write "+++ b/README.md", which does not contain the text looked for.
    EXPECT_TRUE(file.readAll().contains("+++ README.md")) << "the prefixes left out, as chosen";
    // The choice is kept in the user defaults and would otherwise carry over into later tests.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsSavePatchOmitPrefixes),
                                                  false);
    // The launcher set above refers to the local `shown`, so it must be removed before this test
    // returns.
    VLOpenFileController::sharedController().setLauncher({});
}
