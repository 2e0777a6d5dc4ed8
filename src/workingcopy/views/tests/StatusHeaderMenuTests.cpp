#include "MainQueuePump.h"
#include "VLActiveRepositoryController.h"
#include "VLElidingToolButton.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitBranch.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRefControl.h"
#include "VLRefsInitializer.h"
#include "VLRepositoryUIController.h"
#include "VLRepositoryViewController.h"
#include "VLUndoController.h"
#include "VLWorkingCopyChangeTrackingMenuGenerator.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"
#include "WorkingCopyWindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A main window over a real repository with a bare remote, "main" and "other" pushed there and a
// local "other"; the status header's two menus are opened from its buttons and their items
// clicked, the outcome read from git.
class StatusHeaderMenuTest : public WorkingCopyWindowFixture {
protected:
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        folders.makeRepository();
        folders.makeBareRepository();
        folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
        folders.git({"branch", "other"}, "repo");
        folders.git({"push", "-q", "origin", "main", "other"}, "repo");
        openWindow("repo");
        window->mainContentViewController().repositoryViewController()->showWorkingCopy();
        drainMainQueue();
    }

    VLRefControl* refControl() const
    {
        auto* control = window->window()->findChild<VLRefControl*>(QStringLiteral("headerRefControl"));
        EXPECT_TRUE(control && control->isVisible());
        return control;
    }

    // The menu of one of the header's buttons, popped up where the button would show it.
    static QMenu* openMenuOf(QToolButton* button)
    {
        EXPECT_TRUE(button->isVisible() && button->isEnabled());
        QMenu* menu = button->menu();
        EXPECT_TRUE(menu);
        if (!menu)
            return nullptr;
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }

    static QAction* itemTitled(QMenu* menu, const QString& title)
    {
        for (QAction* item : menu->actions())
            if (item->text() == title)
                return item;
        return nullptr;
    }

    void choose(QMenu* menu, const QString& title)
    {
        QAction* item = itemTitled(menu, title);
        ASSERT_TRUE(item) << title.toStdString();
        ASSERT_TRUE(item->isEnabled()) << title.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        drainMainQueue();
    }

    // What git says "main" tracks; empty for nothing. One read, so that it never sees half a change.
    QByteArray upstreamOfMain() const
    {
        return folders.git({"for-each-ref", "--format=%(upstream:short)", "refs/heads/main"}, "repo")
            .trimmed();
    }
};

TEST_F(StatusHeaderMenuTest, theTrackedBranchMenuSetsChangesAndRemovesTheUpstreamOfTheHeadBranch)
{
    VLRefControl* control = refControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->refButton()->text(), "main");
    EXPECT_EQ(control->refButton()->toolTip(), "Checked Out Branch");
    ASSERT_EQ(control->trackingRefButton()->text(), "No Tracking");
    EXPECT_EQ(control->trackingRefButton()->toolTip(), "Tracked Branch");

    QMenu* menu = openMenuOf(control->trackingRefButton());
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* item : menu->actions())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(titles, QStringList({"Remote Branches", "origin/main", "origin/other", "-", "Local Branches",
                                   "other", "-", "Remove Tracking"}));
    for (QAction* item : menu->actions())
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString() << ": nothing is tracked yet";
    EXPECT_FALSE(itemTitled(menu, "Remote Branches")->isEnabled());
    EXPECT_FALSE(itemTitled(menu, "Remove Tracking")->isEnabled()) << "nothing to remove";

    // A remote branch, then a local one, each marked afterwards; then no tracking at all.
    const QList<std::pair<QString, QByteArray>> choices{{"origin/main", "origin/main"}, {"other", "other"}};
    for (const auto& [title, upstream] : choices) {
        choose(menu, title);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOfMain() == upstream; }))
            << upstreamOfMain().constData();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return control->trackingRefButton()->text() == title; }));
        menu = openMenuOf(control->trackingRefButton());
        ASSERT_TRUE(menu);
        EXPECT_TRUE(itemTitled(menu, title)->isChecked()) << title.toStdString();
        EXPECT_FALSE(itemTitled(menu, title)->isEnabled()) << "already tracked";
        EXPECT_FALSE(itemTitled(menu, "Remove Tracking")->isChecked());
    }
    choose(menu, "Remove Tracking");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOfMain().isEmpty(); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return control->trackingRefButton()->text() == "No Tracking"; }));
    // Each is one step of the repository's undo.
    VLGitRepositoryController::sharedControllerForRepository(record)->undoController()->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOfMain() == "other"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return control->trackingRefButton()->text() == "other"; }));
}

TEST_F(StatusHeaderMenuTest, theCheckedOutBranchMenuChecksOutTheChosenBranch)
{
    VLRefControl* control = refControl();
    ASSERT_TRUE(control);
    QMenu* menu = openMenuOf(control->refButton());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(itemTitled(menu, "main")->isChecked());
    EXPECT_FALSE(itemTitled(menu, "main")->isEnabled()) << "HEAD is already there";
    EXPECT_TRUE(itemTitled(menu, "Check Out Revision…")->isEnabled());
    choose(menu, "other");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.git({"symbolic-ref", "-q", "HEAD"}, "repo").trimmed() == "refs/heads/other";
    }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return control->refButton()->text() == "other"; }));
    // The tracking menu follows the new head branch the next time it opens.
    menu = openMenuOf(control->trackingRefButton());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(itemTitled(menu, "main")->isEnabled());
    EXPECT_FALSE(itemTitled(menu, "other")) << "git sets no branch as its own upstream";
    menu->hide();
}

TEST_F(StatusHeaderMenuTest, aDetachedHeadHasNoTrackingAndTheTrackingMenuOfNoBranchIsEmpty)
{
    folders.git({"checkout", "-q", "--detach"}, "repo");
    reload();
    VLRefControl* control = refControl();
    ASSERT_TRUE(control);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return control->refButton()->text().endsWith(" (detached)"); }));
    EXPECT_FALSE(control->showsTrackingRefButton());

    VLWorkingCopyChangeTrackingMenuGenerator generator(window->window());
    generator.setRepository(record);
    generator.update();
    EXPECT_TRUE(generator.menuItems().isEmpty());
}

// A colleague renamed the remote branch that "main" tracks: the fetch that prunes it leaves the
// upstream set, and the header says so instead of "No Tracking"; choosing another tracks it.
TEST_F(StatusHeaderMenuTest, anUpstreamWhoseBranchIsGoneIsNamedSoUntilAnotherIsChosen)
{
    folders.git({"branch", "-q", "-u", "origin/other", "main"}, "repo");
    folders.git({"push", "-q", "origin", "other:renamed", ":other"}, "repo");
    folders.git({"fetch", "-q", "--prune", "origin"}, "repo");
    reload();
    VLRefControl* control = refControl();
    ASSERT_TRUE(control);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return control->trackingRefButton()->text() == "Upstream Gone"; }))
        << control->trackingRefButton()->text().toStdString();

    QMenu* menu = openMenuOf(control->trackingRefButton());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(itemTitled(menu, "Remove Tracking")->isEnabled());
    choose(menu, "origin/renamed");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOfMain() == "origin/renamed"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return control->trackingRefButton()->text() == "origin/renamed"; }));
}

// On a branch with no commit yet git lists no branch for HEAD; the header names it as git does.
TEST_F(StatusHeaderMenuTest, anUnbornBranchIsNamedAsHEADNamesIt)
{
    folders.git({"checkout", "-q", "--orphan", "fresh"}, "repo");
    reload();
    VLRefControl* control = refControl();
    ASSERT_TRUE(control);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return control->refButton()->text() == "fresh"; }))
        << control->refButton()->text().toStdString();
}

// Qt centres a tool button's text and clips both its ends when the button is narrower: a long branch
// name read from its middle, and "No Tracking" beside it as "o Tracki".
TEST_F(StatusHeaderMenuTest, aLongBranchNameIsCutInItsMiddleAndNoTrackingStaysWhole)
{
    const auto isWhole = [](const QToolButton* button) {
        const auto* eliding = dynamic_cast<const VLElidingToolButton*>(button);
        return eliding && eliding->elidedText() == button->text();
    };
    folders.git({"branch", "-q", "-u", "origin/main", "main"}, "repo");
    reload();
    VLRefControl* shortNames = refControl();
    ASSERT_TRUE(shortNames);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shortNames->trackingRefButton()->text() == "origin/main"; }));
    EXPECT_TRUE(isWhole(shortNames->refButton()));
    EXPECT_TRUE(isWhole(shortNames->trackingRefButton())) << "a button narrower than its minimum";

    const QString name =
        "feature/a-really-long-feature-name-that-goes-on-and-on-describing-everything-it-does-"
        "in-detail-2027";
    folders.git({"checkout", "-q", "-b", name}, "repo");
    reload();
    VLRefControl* control = refControl();
    ASSERT_TRUE(control);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return control->refButton()->text() == name; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return control->refButton()->width() < control->refButton()->sizeHint().width();
    })) << "the header is too narrow for the whole name";
    const auto* eliding = dynamic_cast<const VLElidingToolButton*>(control->refButton());
    ASSERT_TRUE(eliding) << "a plain tool button clips the name at both ends";
    const QString drawn = eliding->elidedText();
    EXPECT_TRUE(drawn.startsWith("feature/a-really") && drawn.endsWith("detail-2027") && drawn.contains(u'…'))
        << drawn.toStdString();
    EXPECT_TRUE(isWhole(control->trackingRefButton())) << "“No Tracking” is squeezed";
}

TEST_F(StatusHeaderMenuTest, aCommitMessageFromElsewhereLandsInTheComposer)
{
    VLRepositoryUIController::sharedControllerForRepository(record)->composeCommitWithMessage(
        QStringLiteral("Read the last byte once\n\nThe parser read it twice at the end of a file."));
    auto* subject = window->window()->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_TRUE(subject);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Read the last byte once"; }))
        << subject->text().toStdString();
    auto* body = window->window()->findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->toPlainText(), "The parser read it twice at the end of a file.");
    EXPECT_EQ(subject->window()->focusWidget(), subject);
}

// Ctrl+Z in the composer undoes the typing while there is some, and else the repository's last step.
TEST_F(StatusHeaderMenuTest, ctrlZInTheComposerUndoesItsTypingThenTheRepositorysStep)
{
    folders.writeFile("repo/README.md", "changed\n");
    reload();
    VLWorkingCopyRepositoryCommands::forRepository(record).stageAllEntries();
    const auto staged = [&] { return folders.git({"diff", "--cached", "--name-only"}, "repo"); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return staged() == "README.md\n"; }));
    auto* subject = window->window()->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_TRUE(subject && subject->isVisible());
    // Edit ▸ Undo's key is a shortcut of the window: it reaches the menu only while the window is active.
    window->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
    subject->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->hasFocus(); }));
    QTest::keyClicks(subject, "Fix");
    QTest::keyClick(subject, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(subject->text(), "");
    EXPECT_EQ(staged(), "README.md\n") << "the typing went first";
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        QMenu* edit = window->mainWindow()->findChild<QMenu*>(QStringLiteral("editMenu"));
        Q_EMIT edit->aboutToShow();
        return edit->findChild<QAction*>(QStringLiteral("undo:"))->isEnabled();
    }));
    QTest::keyClick(subject, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return staged().isEmpty(); }, 30000));
}

using StatusHeaderTitleTest = WorkingCopyWindowFixture;

// The header names what git is joining: a rebase replays the original tip (orig-head) onto its
// new base (onto); a merge brings MERGE_HEAD into the branch. git keeps hashes: a branch at one
// names it, else the short hash stands. Abort is offered once, in the header; Continue only where
// a rebase goes on.
TEST_F(StatusHeaderTitleTest, aStoppedRebaseOrMergeNamesWhatGoesOntoWhatAndOffersOneAbort)
{
    struct Case {
        RepositoryState state;
        const char* folder;
        QString title; // %1, %2: the short hashes in the files named
        QStringList files;
        QList<QStringList> afterStop; // git commands run once stopped
    };
    const QList<Case> cases{
        {RepositoryState::RebaseInProgress, "rebasing", "Rebasing topic onto main", {}, {}},
        {RepositoryState::MergeConflict, "merging", "Merging topic into main", {}, {}},
        {RepositoryState::MergeConflict,
         "merging-moved",
         "Merging %1 into main",
         {"MERGE_HEAD"},
         {{"branch", "-f", "topic", "main"}}},
        // git-flow's finish merges an annotated tag: MERGE_HEAD holds the tag object's hash.
        {RepositoryState::MergeConflict,
         "merging-tag",
         "Merging 1.0.1 into main",
         {},
         {{"merge", "--abort"},
          {"tag", "-a", "-m", "Release", "1.0.1", "topic"},
          {"branch", "-f", "topic", "main"},
          {"-c", "core.editor=true", "merge", "--no-ff", "1.0.1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        folders.makeRepository(c.state, QLatin1String(c.folder));
        // A merge that stops on its conflicts exits 1.
        for (const QStringList& command : c.afterStop)
            EXPECT_LE(folders.gitStatus(command, QLatin1String(c.folder)), 1) << command.join(' ').toStdString();
        QString expected = c.title;
        for (const QString& name : c.files) {
            QFile file(folders.path(QLatin1String(c.folder) + QStringLiteral("/.git/") + name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            expected = expected.arg(VLGitViewHelpers::shortCommitHashFromCommitHash(
                QString::fromLatin1(file.readAll().trimmed())));
        }
        if (record)
            VLActiveRepositoryController::sharedController().removeActiveRepositoryForRepository(record);
        openWindow(c.folder);
        window->mainContentViewController().repositoryViewController()->showWorkingCopy();
        auto* title = window->window()->findChild<QLabel*>(QStringLiteral("headerTitle"));
        ASSERT_TRUE(title);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return title->isVisible() && title->text() == expected; }))
            << title->text().toStdString() << " instead of " << expected.toStdString();
        const auto shown = [&](const char* text) {
            int count = 0;
            for (const QPushButton* button : window->window()->findChildren<QPushButton*>())
                count += button->isVisible() && button->text() == QLatin1String(text);
            return count;
        };
        const int continues = c.state == RepositoryState::RebaseInProgress ? 1 : 0;
        EXPECT_TRUE(pumpMainQueueUntil([&] { return shown("Abort") == 1 && shown("Continue") == continues; }))
            << shown("Abort") << " Abort, " << shown("Continue") << " Continue";
    }
}

} // namespace
