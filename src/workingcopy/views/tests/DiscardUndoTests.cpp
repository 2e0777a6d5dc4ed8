#include "GitRunner.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "RepositoryFingerprint.h"
#include "ShownAlert.h"
#include "VLDialogueViewController.h"
#include "VLDialogueWindowController.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTree.h"
#include "VLMainContentViewController.h"
#include "VLRepositoryViewController.h"
#include "VLUndoController.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "WorkingCopyWindowFixture.h"

#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Discard Local Changes in a main window over a real repository, undone from its Edit menu.
class DiscardUndoTest : public WorkingCopyWindowFixture {
protected:
    VLUndoController& undoController() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
    }
    QByteArray contents(const QString& name) const
    {
        QFile file(folders.path(QStringLiteral("repo/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void discard(const QString& path)
    {
        const auto entry = record->workingTree().workingTreeEntryForPath(path.toUtf8());
        ASSERT_TRUE(entry) << path.toStdString();
        VLWorkingCopyRepositoryCommands::forRepository(record).discardLocalChangesForEntries({*entry});
        VLDialogueWindowController* sheet =
            VLGitRepositoryController::sharedControllerForRepository(record)->dialogueWindowController();
        ASSERT_TRUE(sheet && sheet->dialogueViewController());
        QTest::mouseClick(sheet->dialogueViewController()->submitButton(), Qt::LeftButton);
    }
};

// What the discard left is recorded after it, so that the undo writes over no later edit; an undo
// chosen before that record is in waits for it, and meanwhile neither Undo nor Redo is offered:
// a redo then would discard again beside the restore. The record is held back by a git wrapper
// that waits on its hash-object run until the test opens a gate.
TEST_F(DiscardUndoTest, anUndoWaitingForTheDiscardsRecordOffersNothingElseUntilItHasRestored)
{
    folders.makeRepository();
    folders.writeFile("committed", "hello\n");
    openWindow("repo");
    window->mainContentViewController().repositoryViewController()->showWorkingCopy();
    folders.writeFile("repo/README.md", "changed\n");
    reload();

    const QString gate = folders.path("gate");
    const QString wrapper = folders.path("git-wrapper");
    folders.writeFile("git-wrapper",
                      "#!/bin/sh\ncase \" $* \" in *\" hash-object \"*)\n  if cmp -s '" +
                          folders.path("repo/README.md").toUtf8() + "' '" + folders.path("committed").toUtf8() +
                          "'; then while [ ! -e '" + gate.toUtf8() +
                          "' ]; do sleep 0.01; done; fi;;\nesac\nexec '" +
                          QStandardPaths::findExecutable("git").toUtf8() + "' \"$@\"\n");
    QFile::setPermissions(wrapper, QFile::permissions(wrapper) | QFileDevice::ExeOwner);
    const GitRunner::Settings settings = GitRunner::settings();
    const auto restoreGit = qScopeGuard([&] {
        folders.writeFile("gate", "");
        GitRunner::setSettings(settings);
    });
    GitRunner::updateSettings([&](GitRunner::Settings& changed) { changed.executablePath = wrapper; });

    discard("README.md");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return contents("README.md") == "hello\n"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editMenuItem("undo:") == "Undo Discard Changes"; }));
    edit("undo:");

    // Read after each turn of the main loop, where a user could choose an item.
    QStringList offeredWhileWaiting;
    ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLUndoControllerDidChangeNotification), &undoController(), [&](const Notification&) {
            MainQueue::async([&] {
                if (contents("README.md") == "changed\n")
                    return;
                for (const char* action : {"undo:", "redo:"})
                    if (const QString item = editMenuItem(action); !item.endsWith(" (disabled)"))
                        offeredWhileWaiting.append(item);
            });
        });
    drainMainQueue();
    for (const char* action : {"undo:", "redo:"})
        EXPECT_TRUE(editMenuItem(action).endsWith(" (disabled)")) << editMenuItem(action).toStdString();
    EXPECT_EQ(contents("README.md"), "hello\n");

    folders.writeFile("gate", "");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return contents("README.md") == "changed\n" && !undoController().isLocked();
    }));
    observer.reset();
    drainMainQueue();
    EXPECT_EQ(offeredWhileWaiting.join('\n').toStdString(), "");
    EXPECT_EQ(editMenuItem("redo:"), "Redo Discard Changes");
}

// A file that a folder replaced comes back as git's checkout writes it, which takes the folder away
// with the new files in it; Undo puts the folder and its files back in place of the file.
TEST_F(DiscardUndoTest, undoingTheDiscardOfAFileAFolderReplacedBringsTheFolderBack)
{
    folders.makeRepository();
    folders.writeFile("repo/thing", "committed\n");
    folders.commitAll("repo", "thing");
    QFile::remove(folders.path("repo/thing"));
    folders.writeFile("repo/thing/inner.txt", "mine\n");
    openWindow("repo");
    window->mainContentViewController().repositoryViewController()->showWorkingCopy();
    reload();

    discard("thing");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return contents("thing") == "committed\n"; }));
    EXPECT_FALSE(QFile::exists(folders.path("repo/thing/inner.txt")));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return editMenuItem("undo:") == "Undo Discard Changes"; }));
    edit("undo:");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return contents("thing/inner.txt") == "mine\n"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    EXPECT_EQ(folders.git({"status", "--porcelain", "-uall"}, "repo"), " D thing\n?? thing/inner.txt\n");
    EXPECT_EQ(editMenuItem("redo:"), "Redo Discard Changes");
}

// The discard's copy of the files is in loose objects that no ref holds: once a `git gc
// --prune=now` in a terminal has taken them, Undo says so and changes nothing.
TEST_F(DiscardUndoTest, anUndoWhoseCopyGitHasPrunedSaysSoAndChangesNothing)
{
    folders.makeRepository();
    folders.writeFile("repo/README.md", "changed\n");
    openWindow("repo");
    window->mainContentViewController().repositoryViewController()->showWorkingCopy();
    reload();
    discard("README.md");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return contents("README.md") == "hello\n" && editMenuItem("undo:") == "Undo Discard Changes" &&
               !undoController().isLocked();
    }));
    folders.git({"gc", "-q", "--prune=now"}, "repo");
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    edit("undo:");
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "The files can no longer be put back");
    EXPECT_EQ(alert->informativeText(), "Git has removed Velto’s copy of them from the repository since (a "
                                        "“git gc --prune=now”, say). Nothing was changed.");
    alert->accept();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
}

// git runs the post-checkout hook after a discard's checkout of the paths: a team's hook that picks
// files by pattern finds them as after one in a terminal, and the discarded name is still no
// pattern ("[ab].sh" leaves a.sh's change).
TEST_F(DiscardUndoTest, aPostCheckoutHookThatPicksFilesByPatternFindsThemAfterADiscard)
{
    folders.makeRepository();
    folders.writeFile("repo/a.sh", "a\n");
    folders.writeFile("repo/[ab].sh", "ab\n");
    folders.commitAll("repo", "scripts");
    folders.writeFile("repo/a.sh", "changed a\n");
    folders.writeFile("repo/[ab].sh", "changed ab\n");
    const QString hook = folders.path("repo/.git/hooks/post-checkout");
    folders.writeFile("repo/.git/hooks/post-checkout",
                      "#!/bin/sh\ngit ls-files -- '*.sh' >.git/picking && mv .git/picking .git/picked\n");
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
    openWindow("repo");
    window->mainContentViewController().repositoryViewController()->showWorkingCopy();
    reload();

    discard("[ab].sh");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return contents(".git/picked") != "<missing>"; }));
    EXPECT_EQ(contents("[ab].sh"), "ab\n");
    EXPECT_EQ(contents("a.sh"), "changed a\n");
    EXPECT_EQ(contents(".git/picked").toStdString(), "[ab].sh\na.sh\n");
}

} // namespace
