/*
 * Sets up git repositories with the git command line, runs branch commands of the application on
 * them, and compares what the user is shown with what git reports afterwards. A test changes the
 * repository from outside, calls settle() so that the window's record catches up, and then goes
 * through pick() or commands(). Sheets and alerts come one at a time through shownSheet(), and an
 * answer to one may bring the next. Git's work finishes later, so a test pumps the main queue
 * until a ref or setting has changed, then settles again before it reads the undo title or starts
 * another command. The cases of a table share one repository, so their order often matters.
 */
#include "MainQueue.h"
#include "PaintedTextRecorder.h"
#include "RefsWindowFixture.h"
#include "RepositoryFingerprint.h"
#include "SheetPlacement.h"
#include "VLBranchMenuGenerator.h"
#include "VLDialogueViewController.h"
#include "VLDialogueWindowController.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitWorkingTreeManager.h"
#include "VLRepositoryUIController.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>

namespace {

// The branch commands of a repository window over a real repository, driven through their menus,
// sheets and alerts, checked with git.
class BranchCommandsView : public RefsSheetFixture {
protected:
    // Triggers the item of the branch's menu, as a user picks it from the Branch menu.
    void pick(const QString& branchName, const QString& itemTitle)
    {
        // A failed ASSERT_TRUE returns from pick() alone, and the calling test goes on. Callers
        // therefore assert on the sheet or wait on a ref right after it.
        const auto branch = record->branchForRefName(branchName);
        ASSERT_TRUE(branch) << branchName.toStdString();
        QMenu* menu = VLBranchMenuGenerator::menuForBranch(branch, &window);
        QAction* found = nullptr;
        // Looks through the top level of the menu only. An entry of a submenu such as Tracking is
        // not found here, and tests that need one walk the submenu themselves.
        for (QAction* item : menu->actions())
            if (item->text() == itemTitle)
                found = item;
        ASSERT_TRUE(found) << itemTitle.toStdString();
        // An action that was disabled ignores trigger(), so this expectation explains a sheet that
        // then fails to appear.
        EXPECT_TRUE(found->isEnabled()) << itemTitle.toStdString();
        // The action belongs to the menu, so it is triggered before the menu is deleted. What the
        // command does later, its sheets and git's work, has to get by without the menu.
        found->trigger();
        delete menu;
    }

    // The README.md the user changed before the checkout is there again, and no stash is left.
    void expectChangesBackAndNoStash() const
    {
        // Callers must have written "mine\n" into README.md themselves. The file is compared byte
        // for byte, so a conflict marker or a changed line ending fails as well.
        QFile readme(folders.path(QStringLiteral("repo/README.md")));
        ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
        EXPECT_EQ(readme.readAll(), "mine\n");
        EXPECT_TRUE(folders.git({"stash", "list"}, "repo").isEmpty());
    }

    // Clicks the alert's buttons, as the user closes it.
    void dismiss(QWidget* alert)
    {
        // Clicks the push buttons found in the alert one after another, without choosing. That
        // suits an alert whose buttons do no more than close it; a question with a real choice is
        // answered through click() with the button's title.
        for (QPushButton* button : alert->findChildren<QPushButton*>())
            QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // The status as the working tree's watcher reloads it after a change of the files.
    void reloadStatus()
    {
        // The callback writes to this local by reference, so the function has to wait for it
        // before it returns.
        bool reloaded = false;
        // The flag is set from a block on the main queue and not in the callback itself, so it
        // changes on the queue that the wait below pumps.
        VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(
            0, [&](const ErrorPtr&) { MainQueue::async([&] { reloaded = true; }); });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    }

    // Gives the full name of the checked-out branch, such as "refs/heads/main". On a detached HEAD
    // git prints nothing here, and -q keeps it from complaining, so the result is empty.
    QString head() const
    {
        return QString::fromUtf8(folders.git({"symbolic-ref", "-q", "HEAD"}, "repo").trimmed());
    }
    // Gives the full name of the upstream, or an empty string both for a branch without one and
    // for a branch that does not exist. Git derives the name from the settings, so an upstream
    // whose own ref is gone can still be named.
    QString upstreamOf(const QString& name) const
    {
        return QString::fromUtf8(
            folders.git({"for-each-ref", "--format=%(upstream)", "refs/heads/" + name}, "repo").trimmed());
    }

    // Leaves a new branch one commit ahead of main, with "x\n" in the given file, and goes back to
    // main. As "checkout -b" refuses a name that exists, a test can use each branch name once.
    void commitOn(const QString& branch, const QString& file)
    {
        folders.git({"checkout", "-q", "-b", branch, "main"}, "repo");
        folders.writeFile("repo/" + file, "x\n");
        folders.commitAll("repo", file);
        // Back on main the new file leaves the working tree again, and the branch is free to be
        // checked out or deleted by the command under test.
        folders.git({"checkout", "-q", "main"}, "repo");
    }
};

} // namespace

// A branch checked out in another worktree is refused at once, before the local changes are
// asked about, with what the user can do.
TEST_F(BranchCommandsView, checkingOutABranchOfAnotherWorktreeSaysWhyAtOnce)
{
    // The branch is made first and then given to a second worktree, which is what makes git refuse
    // it in this one.
    folders.git({"branch", "elsewhere"}, "repo");
    // The long path with its many hyphens makes the reason wrap in the alert and offers many
    // places where a line could wrongly break after a hyphen.
    const QString worktree =
        folders.path("a-rather-long-folder-name-for-the-second-worktree/checkout-of-the-branch");
    folders.git({"worktree", "add", "-q", worktree, "elsewhere"}, "repo");
    // With a local change a checkout would normally ask about stashing, so the test can tell that
    // the refusal comes before that question.
    folders.writeFile("repo/README.md", "mine\n");
    settle();
    // Taken after settle(), so that what the window itself does on noticing the changes is not
    // mistaken for an effect of the refused command.
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    const QString reason = "\u201celsewhere\u201d is checked out in the worktree at \u201c" + worktree +
                           "\u201d, and a branch can be checked out in one worktree at a time. Open that "
                           "worktree to work on the branch there, or check out its commit instead.";

    pick("elsewhere", "Check Out \u201celsewhere\u201d");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // Its path breaks only after a separator: the marks that say so are not drawn.
    const auto unmarked = [](QString text) { return text.remove(QChar(0x2060)).remove(QChar(0x200b)); };
    EXPECT_TRUE(unmarked(textOf(sheet)).contains(reason)) << textOf(sheet).toStdString();
    // Titled with what failed, not with the kind of error.
    auto* alert = qobject_cast<QMessageBox*>(sheet);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Can't Check Out \u201celsewhere\u201d");
    // QMessageBox keeps its informative text in an internal label that Qt gives this object name.
    // The test needs the label itself because it looks at the lines as painted, which the text
    // alone does not show.
    auto* informative = alert->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_TRUE(informative);
    // Delivers the pending layout requests now, so that the label has its final size when the
    // recorder takes it. With an older size the lines could break elsewhere than on the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    PaintedTextRecorder painted(informative->size());
    informative->render(&painted);
    // Guards the loop below: a reason painted on one line would pass it without having been broken
    // at all.
    ASSERT_GT(painted.texts().size(), 1) << "the reason fills more than a line";
    // A painted line that ends in a hyphen means that the path was broken in the middle of a
    // folder's name. The invisible marks are removed first, since one could stand after the hyphen
    // and hide it.
    for (const QString& line : painted.texts())
        EXPECT_FALSE(unmarked(line).trimmed().endsWith('-')) << painted.texts().join(" | ").toStdString();
    EXPECT_FALSE(textOf(sheet).contains("stash", Qt::CaseInsensitive)) << textOf(sheet).toStdString();
    dismiss(sheet);
    EXPECT_EQ(head(), "refs/heads/main");
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before)
        << before.differences(RepositoryFingerprint::of(folders.path("repo"))).join(u'\n').toStdString();
    // Besides the fingerprint this shows directly that the user's edit is still in README.md and
    // that nothing was stashed on the way.
    expectChangesBackAndNoStash();

    // Once that worktree moved on, the branch checks out here.
    folders.git({"checkout", "-q", "--detach"},
                "a-rather-long-folder-name-for-the-second-worktree/checkout-of-the-branch");
    // Drops the local change, so that the second checkout has nothing to ask about and runs
    // through without a sheet.
    folders.git({"checkout", "-q", "--", "README.md"}, "repo");
    settle();
    pick("elsewhere", "Check Out \u201celsewhere\u201d");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/elsewhere"; }));
    settle();
}

// Deleting a branch that another worktree has checked out is refused before the question that
// git's refusal would follow.
TEST_F(BranchCommandsView, deletingABranchOfAnotherWorktreeSaysWhyAtOnce)
{
    // Here the working tree stays clean: the refusal must depend on the other worktree alone.
    folders.git({"branch", "elsewhere"}, "repo");
    const QString worktree = folders.path("other-worktree");
    folders.git({"worktree", "add", "-q", worktree, "elsewhere"}, "repo");
    settle();
    pick("elsewhere", "Delete \u201celsewhere\u201d\u2026");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // The path in the sheet carries invisible marks that control where it may break. They are
    // removed before the comparison, or the plain path would not be found in the text.
    const QString shown = textOf(sheet).remove(QChar(0x2060)).remove(QChar(0x200b));
    EXPECT_TRUE(shown.contains("Can't Delete \u201celsewhere\u201d")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\u201celsewhere\u201d is checked out in the worktree at \u201c" + worktree +
                               "\u201d, and git deletes no branch a worktree has checked out."))
        << shown.toStdString();
    // The absence of this wording shows that the refusal stands in place of the question and is
    // not added to it.
    EXPECT_FALSE(shown.contains("Deleting the branch")) << shown.toStdString();
    dismiss(sheet);
    settle();
    // An empty hash stands for a ref that does not exist, so this says that the branch survived.
    EXPECT_FALSE(hashOf("refs/heads/elsewhere").isEmpty());
}

// A worktree whose folder was deleted keeps its branch until git prunes it: opening it is no way
// out, and the refusal says what is.
TEST_F(BranchCommandsView, aBranchOfAWorktreeWhoseFolderIsGoneIsRefusedWithHowToFreeIt)
{
    folders.git({"branch", "elsewhere"}, "repo");
    const QString worktree = folders.path("deleted-worktree");
    folders.git({"worktree", "add", "-q", worktree, "elsewhere"}, "repo");
    // Deleting the folder by hand leaves git's own entry for the worktree in the repository, and
    // with it the claim on the branch. "git worktree remove" would have cleared both.
    ASSERT_TRUE(QDir(worktree).removeRecursively());
    settle();
    // Each row holds the menu item, the title of its refusal, and the words that the advice puts
    // between "then" and "again".
    const struct {
        QString item;
        QString title;
        QString then;
    } commands[] = {
        {"Check Out \u201celsewhere\u201d", "Can't Check Out \u201celsewhere\u201d", "check the branch out"},
        {"Delete \u201celsewhere\u201d\u2026", "Can't Delete \u201celsewhere\u201d", "delete the branch"},
    };
    // Both commands run on the same repository without a new setup. That works because a refusal
    // changes nothing, which the end of each round checks.
    for (const auto& command : commands) {
        SCOPED_TRACE(command.item.toStdString());
        pick("elsewhere", command.item);
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        const QString shown = textOf(sheet).remove(QChar(0x2060)).remove(QChar(0x200b));
        EXPECT_TRUE(shown.contains(command.title)) << shown.toStdString();
        EXPECT_TRUE(
            shown.contains("\u201celsewhere\u201d is checked out in the worktree at \u201c" + worktree +
                           "\u201d, whose folder is gone: git keeps the branch for it until that "
                           "worktree is pruned. Run \u201cgit worktree prune\u201d in a terminal, then " +
                           command.then + " again."))
            << shown.toStdString();
        dismiss(sheet);
        settle();
        EXPECT_EQ(head(), "refs/heads/main");
        EXPECT_FALSE(hashOf("refs/heads/elsewhere").isEmpty());
    }
}

// Answers the stash question in both ways. Abort leaves HEAD on main; Stash Changes with the
// reapply box cleared moves to "topic" and leaves the change in the stash. Undo and redo then move
// HEAD between the two branches.
TEST_F(BranchCommandsView, checkoutAsksToStashLocalChangesAndItsUndoGoesBack)
{
    // A tag of the branch's name elsewhere must not be taken for the branch.
    commitOn("topic", "topic.txt");
    // The tag points to main while the branch is one commit ahead. Read as a plain revision,
    // "topic" means the tag, as git looks among the tags before the branches, so a checkout by
    // that name could end up on main's commit with HEAD detached.
    folders.git({"tag", "topic", "main"}, "repo");
    folders.writeFile("repo/README.md", "changed\n");
    settle();

    pick("topic", "Check Out \u201ctopic\u201d");
    QWidget* question = shownSheet();
    ASSERT_TRUE(question) << "local changes are asked about";
    click(question, "Abort");
    settle();
    // No git command is awaited after Abort, so settle() comes first: a checkout started by
    // mistake gets the chance to show before HEAD is read.
    EXPECT_EQ(head(), "refs/heads/main") << "cancelling leaves everything";

    pick("topic", "Check Out \u201ctopic\u201d");
    question = shownSheet();
    ASSERT_TRUE(question);
    auto* reapply = question->findChild<QCheckBox*>(QStringLiteral("reapplyChangesCheckBox"));
    ASSERT_TRUE(reapply && reapply->isVisible());
    // With the box left checked the change would be put back after the checkout, and the stash
    // list read below would be empty.
    reapply->setChecked(false);
    click(question, "Stash Changes");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/topic"; }));
    settle();
    EXPECT_FALSE(folders.git({"stash", "list"}, "repo").isEmpty()) << "the changes wait in the stash";
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Checkout Revision");

    // Each step waits for HEAD and then settles, so that the next one starts from an undo stack
    // and a record that know the step before.
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/main"; }));
    settle();
    undoController().redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/topic"; }));
    settle();
    // The redo puts the step back on the undo side, under the same title as after the first
    // checkout.
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Checkout Revision");
}

// Leaves the reapply box as it opens and follows the change afterwards: where it fits the target
// it returns to README.md and the stash goes, where it conflicts the stash stays and the alert
// gives its name.
TEST_F(BranchCommandsView, stashedChangesComeBackAfterTheCheckoutOrStayInTheStashSaidByName)
{
    // The conflicting row stands last because its stash is kept. In a row after it, the
    // expectation that the stash list is empty would fail.
    const struct {
        const char* target;
        const char* topicReadme; // what topic's commit writes into README.md, if anything
        bool comesBack;
    } cases[] = {
        {"main", nullptr, true},
        {"topic", nullptr, true},
        {"topic", "theirs\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + std::string(c.topicReadme ? " conflicting" : ""));
        // "-B" makes "topic" or resets it to main, so each round builds its commit anew whatever
        // the round before left there.
        folders.git({"checkout", "-q", "-B", "topic", "main"}, "repo");
        folders.writeFile("repo/topic.txt", "x\n");
        if (c.topicReadme)
            folders.writeFile("repo/README.md", c.topicReadme);
        folders.commitAll("repo", "topic");
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/README.md", "mine\n");
        settle();

        // The menu disables the checkout of the branch that is checked out, so main's row goes to
        // the command directly and by commit hash. The target is then the commit HEAD already has,
        // and the stash question comes all the same.
        if (QLatin1String(c.target) == QLatin1String("main"))
            commands().checkoutRevision(record->branchForRefName("main")->commitHash());
        else
            pick(c.target, QStringLiteral("Check Out \u201c%1\u201d").arg(QLatin1String(c.target)));
        // The question is expected in all three rows, since README.md was changed in each before
        // the command ran.
        QWidget* question = shownSheet();
        ASSERT_TRUE(question);
        auto* reapply = question->findChild<QCheckBox*>(QStringLiteral("reapplyChangesCheckBox"));
        ASSERT_TRUE(reapply && reapply->isVisible());
        EXPECT_TRUE(reapply->isChecked()) << "the changes come back unless the user says otherwise";
        click(question, "Stash Changes");
        settle();
        // A row whose changes come back is finished here. The conflicting row goes on to the
        // alert, which must say where the changes are.
        if (c.comesBack) {
            expectChangesBackAndNoStash();
            continue;
        }
        QWidget* alert = shownSheet();
        ASSERT_TRUE(alert);
        const QString said = textOf(alert);
        // Only the start of the stash's name is compared; what follows the colon is left open.
        EXPECT_TRUE(said.contains(QStringLiteral("kept in the stash \u201cVelto Auto-Stash: ")))
            << said.toStdString();
        dismiss(alert);
        // The alert's claim is checked against git: the stash it names is really in the list after
        // the alert has closed.
        EXPECT_TRUE(folders.git({"stash", "list"}, "repo").contains("Velto Auto-Stash: "));
    }
}

// Stopped on README.md's conflict, git leaves every change it merged staged; the rest of the work
// comes back as it was saved: b.txt unstaged, a.txt staged and edited again since.
TEST_F(BranchCommandsView, changesStashedForACheckoutComeBackStagedOrNotAsTheyWereBesideAConflict)
{
    // Both files are committed on main before "topic" branches off, so the two branches agree on
    // them. README.md is the one file where the stashed work meets another change.
    folders.writeFile("repo/a.txt", "base a\n");
    folders.writeFile("repo/b.txt", "base b\n");
    folders.commitAll("repo", "a and b");
    folders.git({"checkout", "-q", "-b", "topic", "main"}, "repo");
    folders.writeFile("repo/README.md", "theirs\n");
    folders.commitAll("repo", "topic");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("repo/README.md", "mine\n");
    // Written, staged and then written again: the index holds "staged a" alone while the file has
    // a second line. If the stash came back without its index, the two states would merge into one
    // unstaged change.
    folders.writeFile("repo/a.txt", "staged a\n");
    folders.git({"add", "a.txt"}, "repo");
    folders.writeFile("repo/a.txt", "staged a\nand after\n");
    folders.writeFile("repo/b.txt", "my b\n");
    settle();

    pick("topic", "Check Out \u201ctopic\u201d");
    QWidget* question = shownSheet();
    ASSERT_TRUE(question);
    // The reapply box is not touched, so the changes are to come back right after the checkout.
    click(question, "Stash Changes");
    settle();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the conflict is shown";
    // git's output names the conflicted file, and no longer says the index stayed behind.
    QString gitOutput;
    // Git's output is shown in a text box of the alert, apart from its labels, so it is gathered
    // from there.
    for (const QTextEdit* text : alert->findChildren<QTextEdit*>())
        gitOutput += text->toPlainText();
    EXPECT_TRUE(gitOutput.contains("README.md")) << gitOutput.toStdString();
    // This is what git says when it meets a conflict while putting a stash back and therefore
    // gives up on the staged part.
    EXPECT_FALSE(gitOutput.contains("Index was not unstashed")) << gitOutput.toStdString();
    dismiss(alert);
    EXPECT_EQ(head(), "refs/heads/topic");
    // The first letter is the index, the second the file. "UU" is a conflict changed on both
    // sides, "MM" is staged and edited again since, and " M" is edited but not staged. A loss of
    // the index would turn "MM a.txt" into another pair.
    EXPECT_EQ(QString::fromUtf8(
                  folders.git({"status", "--porcelain", "--", "README.md", "a.txt", "b.txt"}, "repo")),
              "UU README.md\nMM a.txt\n M b.txt\n");
    // ":a.txt" names the version in the index. The status alone shows that something is staged;
    // this shows that it is the text staged before the checkout, without the line added later.
    EXPECT_EQ(QString::fromUtf8(folders.git({"show", ":a.txt"}, "repo")), "staged a\n");
}

// A team's post-checkout hook picks files by pattern (the scripts to make executable, say): after a
// checkout from the branch's menu it finds them as it does after one in a terminal.
TEST_F(BranchCommandsView, aPostCheckoutHookThatPicksFilesByPatternFindsThem)
{
    // The commit brings the one .txt file the hook is expected to find.
    commitOn("topic", "topic.txt");
    const QString hook = folders.path(QStringLiteral("repo/.git/hooks/post-checkout"));
    // The quotes keep the shell from expanding the pattern, so git has to match it. A hook
    // inherits the environment of the git that runs it; with literal pathspecs switched on there,
    // '*.txt' would stand for a file of exactly that name and the list would be empty. The result
    // goes into .git, where it does not count as a local change.
    folders.writeFile(QStringLiteral("repo/.git/hooks/post-checkout"),
                      "#!/bin/sh\ngit ls-files -- '*.txt' >.git/picked\n");
    // Git passes over a hook that is not executable, and the file would then never be written.
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
    settle();

    pick("topic", "Check Out \u201ctopic\u201d");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/topic"; }));
    settle();
    QFile picked(folders.path(QStringLiteral("repo/.git/picked")));
    ASSERT_TRUE(picked.open(QIODevice::ReadOnly));
    // The exact content is compared, so an empty list fails as much as a missing file does above.
    EXPECT_EQ(picked.readAll().toStdString(), "topic.txt\n");
}

// The checkout went through when only its hook failed: the stashed changes come back there. "bare"
// has no README.md, whose change was staged: git cannot stage it again, so it comes back into the
// file as a conflict with the deletion, and the alert says so and names the stash kept as its copy.
TEST_F(BranchCommandsView, stashedChangesComeBackAfterACheckoutWhoseHookFailedOrTheAlertSaysWhyNot)
{
    // "topic" leaves README.md as it is on main and "bare" deletes it, so the same staged change
    // fits the first and conflicts with the second.
    commitOn("topic", "topic.txt");
    folders.git({"checkout", "-q", "-b", "bare", "main"}, "repo");
    folders.git({"rm", "-q", "README.md"}, "repo");
    folders.commitAll("repo", "No README");
    folders.git({"checkout", "-q", "main"}, "repo");
    const QString hook = folders.path(QStringLiteral("repo/.git/hooks/post-checkout"));
    // Git runs this hook after HEAD and the files have moved and passes its exit status on as its
    // own. An exit status of 1 therefore does not mean here that the checkout failed.
    folders.writeFile(QStringLiteral("repo/.git/hooks/post-checkout"),
                      "#!/bin/sh\necho 'hook says no' >&2\nexit 1\n");
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
    const struct {
        const char* branch;
        bool comesBack;
    } cases[] = {{"topic", true}, {"bare", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        // The failing hook also runs for this checkout and makes it exit with 1, so the call that
        // returns the status is used and the status is not looked at. The change the first round
        // left in README.md can come along, as main and "topic" have the same version of the file.
        folders.gitStatus({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/README.md", "mine\n");
        // The change is staged because that is what git cannot put back on "bare", where the index
        // has no entry for README.md.
        folders.git({"add", "README.md"}, "repo");
        settle();

        pick(c.branch, QStringLiteral("Check Out \u201c%1\u201d").arg(QLatin1String(c.branch)));
        QWidget* question = shownSheet();
        ASSERT_TRUE(question);
        click(question, "Stash Changes");
        settle();
        // HEAD is checked before the alert is read: the checkout counts as done although git
        // reported a failure.
        EXPECT_EQ(head(), QStringLiteral("refs/heads/") + QLatin1String(c.branch));
        QWidget* alert = shownSheet();
        ASSERT_TRUE(alert) << "the hook's failure is told";
        // Read before the alert is dismissed, as the text is needed again further down when the
        // alert is gone.
        const QString said = textOf(alert);
        EXPECT_TRUE(
            said.contains(QStringLiteral("Checked out \u201c%1\u201d, but its post-checkout hook failed")
                              .arg(QLatin1String(c.branch))))
            << said.toStdString();
        dismiss(alert);
        // On "topic" the alert tells about the hook alone; the changes are back and no stash
        // remains.
        if (c.comesBack) {
            expectChangesBackAndNoStash();
            continue;
        }
        QFile readme(folders.path(QStringLiteral("repo/README.md")));
        ASSERT_TRUE(readme.open(QIODevice::ReadOnly)) << "the change is in the working copy";
        EXPECT_EQ(readme.readAll(), "mine\n");
        // "DU" means deleted on our side and changed on theirs. Ours is the checked-out "bare",
        // theirs is the stash with the user's edit.
        EXPECT_EQ(folders.git({"status", "--porcelain", "--", "README.md"}, "repo"), "DU README.md\n");
        EXPECT_TRUE(said.contains(QStringLiteral("A copy of your local changes is kept in the stash "
                                                 "\u201cVelto Auto-Stash: ")))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("drop it once the conflicts are resolved")))
            << said.toStdString();
        // The stash has to outlive the conflict, since the alert tells the user to drop it by hand
        // later.
        EXPECT_TRUE(folders.git({"stash", "list"}, "repo").contains("Velto Auto-Stash: "));
    }
}

// The fixture has main checked out. The item is taken by its place, not by its title, so the
// checkout must stay the first entry of the branch's menu.
TEST_F(BranchCommandsView, checkingOutTheCheckedOutBranchIsNotOffered)
{
    const auto branch = record->branchForRefName("main");
    QMenu* menu = VLBranchMenuGenerator::menuForBranch(branch, &window);
    EXPECT_FALSE(menu->actions().first()->isEnabled());
    delete menu;
}

// Types names that cannot be used and expects the button to stay off with a reason, then renames
// for real and goes back and forth with undo and redo.
TEST_F(BranchCommandsView, renamesThroughTheSheetWithUndoAndRedoAndRefusesTakenNames)
{
    // These branches make the refused names below fail: "feature" becomes a group by holding two
    // branches, and "other" is a branch that nothing can lie under.
    folders.git({"branch", "feature/login"}, "repo");
    folders.git({"branch", "feature/signup"}, "repo");
    folders.git({"branch", "other"}, "repo");
    settle();
    pick("feature/login", "Rename \u201cfeature/login\u201d\u2026");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QLineEdit*>("newNameField");
    // The reason is read from the dialogue's controller, which is reached from the sheet's window
    // through its window controller.
    auto* dialogue = qobject_cast<VLDialogueWindowController*>(
                         VLDialogueWindowController::windowControllerForWindow(sheet))
                         ->dialogueViewController();
    // A name can be either a branch or a group of branches, which rules out "feature" in one
    // direction and "other/x" in the other. "bad..name" breaks git's rules for names, and "HEAD"
    // is refused although its characters are fine.
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {
        {"other", "A branch with this name already exists"},
        {"feature", "A ref group with this name already exists."},
        {"other/x", "\u201cother\u201d is a branch, so it cannot hold other branches."},
        {"bad..name", "is not a valid ref name."},
        {"HEAD", "\u201cHEAD\u201d cannot be the name of a branch"},
    };
    for (const auto& c : refused) {
        // Without clearing, the next name would be added to the last: "feature" typed after
        // "other" would be checked as "otherfeature".
        field->clear();
        QTest::keyClicks(field, QString::fromUtf8(c.name));
        EXPECT_FALSE(buttonTitled(sheet, "Rename")->isEnabled()) << c.name;
        // Part of the message is enough, because some reasons begin with the typed name or go on
        // after the words compared.
        EXPECT_TRUE(dialogue->errorMessage().contains(QString::fromUtf8(c.reason)))
            << c.name << ": " << dialogue->errorMessage().toStdString();
    }
    field->clear();
    QTest::keyClicks(field, "login");
    click(sheet, "Rename");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/login").isEmpty(); }));
    settle();
    // A rename must not leave the old ref behind; waiting for the new one alone would not show
    // that.
    EXPECT_TRUE(hashOf("refs/heads/feature/login").isEmpty());
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Rename Branch");
    // Waits for the old name to exist again, then settles, so that the redo step is in place
    // before it is used.
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/feature/login").isEmpty(); }));
    settle();
    undoController().redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/login").isEmpty(); }));
}

// git names no new branch like an option, yet update-ref or a fetch into refs/heads makes one:
// renaming, deleting and tracking it act on that branch, and each undo brings it back as it was,
// checked out and with its upstream.
TEST_F(BranchCommandsView, aBranchNamedLikeAnOptionIsRenamedDeletedAndTrackedWithUndo)
{
    // Serves later as the second upstream, so that a change of upstream on "-x" can be told from
    // the one it starts with.
    folders.git({"branch", "other"}, "repo");
    // The full ref name does not begin with a hyphen, so git does not take it for an option.
    folders.git({"update-ref", "refs/heads/-x", "main"}, "repo");
    // What follows "--end-of-options" is read as a name even if it starts with a hyphen. The
    // upstream is main, and each undo below has to restore it.
    folders.git({"branch", "--set-upstream-to=refs/heads/main", "--end-of-options", "-x"}, "repo");
    folders.git({"switch", "-q", "--", "-x"}, "repo");
    settle();
    // "-x" was made at main's commit, so this hash is also the one that each undo has to bring
    // back.
    const QString commit = hashOf("refs/heads/main");

    pick("-x", "Rename \u201c-x\u201d\u2026");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("newNameField"), "renamed");
    click(sheet, "Rename");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/renamed").isEmpty(); }));
    settle();
    // HEAD pointed to the renamed branch and has to follow it; otherwise it would name a branch
    // that no longer exists.
    EXPECT_EQ(head(), "refs/heads/renamed");
    EXPECT_EQ(upstreamOf("renamed"), "refs/heads/main");
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/-x") == commit; }));
    settle();
    // The undo is awaited by the old name, so the new one is checked on its own: both existing
    // side by side would mean a copy and not a rename.
    EXPECT_TRUE(hashOf("refs/heads/renamed").isEmpty());
    EXPECT_EQ(head(), "refs/heads/-x");
    EXPECT_EQ(upstreamOf("-x"), "refs/heads/main");
    // The branch's settings have to move back as well. A section left under "renamed" would pass
    // its upstream on to the next branch of that name.
    EXPECT_FALSE(folders.git({"config", "--local", "--list"}, "repo").contains("branch.renamed."));

    // The upstream comes first and the branch that gets it second, so here "-x" starts to track
    // "other".
    commands().setUpstream(record->branchForRefName("other"), record->branchForRefName("-x"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("-x") == "refs/heads/other"; }));
    settle();
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("-x") == "refs/heads/main"; }));
    settle();

    // A checked-out branch cannot be deleted, so "-x" is left first. The window has to know about
    // it before its menu is used.
    folders.git({"switch", "-q", "main"}, "repo");
    settle();
    pick("-x", "Delete \u201c-x\u201d\u2026");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    click(sheet, "Delete Branch");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/-x").isEmpty(); }));
    settle();
    // The branch must return at its old commit, and its upstream with it: git removes a branch's
    // settings when it deletes the branch.
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/-x") == commit; }));
    settle();
    EXPECT_EQ(upstreamOf("-x"), "refs/heads/main");
}

// Another worktree on the branch follows its rename and the undo, as with "git branch -m": one
// named like an option, which its undo moves by hand, as much as any other.
TEST_F(BranchCommandsView, anotherWorktreeOnARenamedBranchFollowsTheRenameAndItsUndo)
{
    // Both names go through the same steps, since an undo that handles only the odd name, or only
    // the plain one, would pass with one of them.
    for (const QString& name : {QStringLiteral("-x"), QStringLiteral("topic")}) {
        const QString worktree = folders.path("worktree" + name);
        // Made at main's commit by its full ref name, which works for "-x" and "topic" alike.
        folders.git({"update-ref", "refs/heads/" + name, "main"}, "repo");
        // The worktree starts detached, and the next call points its HEAD at the branch by the
        // full name. That avoids passing "-x" as an argument, and as both are at main's commit the
        // worktree stays clean.
        folders.git({"worktree", "add", "-q", "--detach", worktree, "main"}, "repo");
        folders.git({"symbolic-ref", "HEAD", "refs/heads/" + name}, "worktree" + name);
        settle();
        // Reads HEAD in the second worktree, whereas head() reads it in the main one.
        const auto worktreeHead = [&] {
            return QString::fromUtf8(
                folders.git({"symbolic-ref", "-q", "HEAD"}, "worktree" + name).trimmed());
        };

        pick(name, QStringLiteral("Rename \u201c%1\u201d\u2026").arg(name));
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet) << name.toStdString();
        QTest::keyClicks(sheet->findChild<QLineEdit*>("newNameField"), "renamed");
        click(sheet, "Rename");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/renamed").isEmpty(); }));
        settle();
        EXPECT_EQ(worktreeHead().toStdString(), "refs/heads/renamed") << name.toStdString();
        undoController().undo();
        // Waits for "renamed" to go and not just for the old name to return, as the next round
        // needs that name free.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/renamed").isEmpty(); }));
        settle();
        EXPECT_EQ(worktreeHead().toStdString(), "refs/heads/" + name.toStdString());
        // The main worktree was on main throughout; following a rename must not reach a HEAD that
        // was not on the branch.
        EXPECT_EQ(head().toStdString(), "refs/heads/main") << name.toStdString();
    }
}

// Asks for three branches at once: the merged one goes, the unmerged one needs a second answer,
// and the checked-out one is dropped from the list. Then it deletes the unmerged one alone and
// undoes that.
TEST_F(BranchCommandsView, deletingAsksForTheUnmergedAndUndoBringsBackWhatWasDeleted)
{
    folders.git({"branch", "merged"}, "repo");
    commitOn("unmerged", "u.txt");
    // The upstream is a branch that is itself deleted further down, so the last undo has to
    // restore an upstream that no longer exists.
    folders.git({"branch", "--set-upstream-to=refs/heads/merged", "unmerged"}, "repo");
    settle();
    const QString unmergedCommit = hashOf("refs/heads/unmerged");

    // The checked-out branch is left out without a word.
    commands().deleteBranches({record->branchForRefName("merged"), record->branchForRefName("unmerged"),
                               record->branchForRefName("main")});
    // The button reads "Delete Branches" because two branches remain once main is dropped. With
    // one left it reads "Delete Branch", as in the second half of the test.
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    click(sheet, "Delete Branches");
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the unmerged branch is asked about";
    EXPECT_TRUE(qobject_cast<QMessageBox*>(alert)->informativeText().contains("\u201cunmerged\u201d"));
    // Cancel answers for the unmerged branch alone. What was deleted before the question stays
    // deleted.
    click(alert, "Cancel");
    settle();
    EXPECT_TRUE(hashOf("refs/heads/merged").isEmpty()) << "the merged one went at once";
    EXPECT_EQ(hashOf("refs/heads/unmerged"), unmergedCommit);
    EXPECT_EQ(head(), "refs/heads/main");
    // Of the three asked for, one went: the Edit menu names what was done.
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Delete Branch");

    // The step covers the one branch that went, so undo brings back "merged" and redo removes it
    // again without touching "unmerged".
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/merged").isEmpty(); }));
    settle();
    undoController().redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/merged").isEmpty(); }));
    settle();

    pick("unmerged", "Delete \u201cunmerged\u201d\u2026");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // The sheet's force box is left alone, so git refuses the unmerged branch and the alert asks
    // about it.
    click(sheet, "Delete Branch");
    alert = shownSheet();
    ASSERT_TRUE(alert);
    click(alert, "Delete");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/unmerged").isEmpty(); }));
    settle();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Delete Branch");

    // Undo brings it back at its commit with its upstream, gone as "merged" is; a branch of its
    // name made meanwhile would stay as it is.
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/unmerged").isEmpty(); }));
    EXPECT_EQ(hashOf("refs/heads/unmerged"), unmergedCommit);
    settle();
    // The name comes from the restored settings, so it is given although no branch "merged" exists
    // any more.
    EXPECT_EQ(upstreamOf("unmerged"), "refs/heads/merged");
}

// A branch deleted in a terminal while its menu is open leaves a record without its repository:
// each item names the branch as gone, where it used to end the application.
TEST_F(BranchCommandsView, theItemsOfABranchDeletedWhileItsMenuIsOpenSayItIsGone)
{
    // "topic" tracks main so that Unset Upstream is enabled, and "other" gives the Tracking
    // submenu an upstream to choose.
    folders.git({"branch", "--track", "topic", "main"}, "repo");
    folders.git({"branch", "other", "main"}, "repo");
    settle();
    // The menu is kept for the whole test: its items are collected while the branch exists and
    // triggered after it has gone.
    QMenu* menu = VLBranchMenuGenerator::menuForBranch(record->branchForRefName("topic"), &window);
    QList<QAction*> items;
    for (QAction* item : menu->actions())
        if (item->menu() && item->text() == "Tracking") {
            // The submenu is filled when it is about to show. It is not opened here, so the signal
            // is sent by hand before its entries are read.
            Q_EMIT item->menu()->aboutToShow();
            for (QAction* entry : item->menu()->actions())
                if ((entry->text() == "other" || entry->text() == "Unset Upstream") && entry->isEnabled())
                    items.append(entry);
        } else if (item->text().contains("\u201ctopic\u201d") && !item->text().startsWith("Compare") &&
                   !item->text().startsWith("Export") && !item->text().startsWith("Push") &&
                   !item->text().startsWith("Publish") && item->isEnabled())
            items.append(item);
    QStringList titles;
    for (const QAction* item : items)
        titles.append(item->text());
    // The exact list is asserted, so an item that is renamed, added or disabled shows up here and
    // cannot slip out of the loop below.
    ASSERT_EQ(titles.join(", ").toStdString(),
              "Check Out \u201ctopic\u201d, other, Unset Upstream, Rename \u201ctopic\u201d\u2026, "
              "Delete \u201ctopic\u201d\u2026, Create New Branch from \u201ctopic\u201d\u2026, "
              "Create New Tag from \u201ctopic\u201d\u2026");
    // Deleted behind the application's back. The next wait makes sure the record has noticed,
    // because before that the items would still find their branch.
    folders.git({"branch", "-D", "topic"}, "repo");
    settle();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !record->branchForRefName("topic"); }));

    // Each item brings its own alert, which is dismissed before the next one is triggered, so that
    // shownSheet() cannot return the alert of the item before.
    for (QAction* item : items) {
        SCOPED_TRACE(item->text().toStdString());
        item->trigger();
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        // No git ran: the plain alert, without a box of git's output that would read empty.
        auto* alert = qobject_cast<QMessageBox*>(sheet);
        ASSERT_TRUE(alert) << textOf(sheet).toStdString();
        EXPECT_EQ(alert->text(), "\u201ctopic\u201d no longer exists");
        EXPECT_EQ(alert->informativeText(),
                  "The branch \u201ctopic\u201d was deleted after its menu was opened.");
        dismiss(sheet);
    }
    // The items belong to the menu, so it can be deleted only after the last one has been
    // triggered.
    delete menu;
    // None of the items, the rename and the new branch included, may have brought the name back.
    EXPECT_TRUE(hashOf("refs/heads/topic").isEmpty());
}

// Deletes three branches in one step and compares their sections of the configuration before and
// after undo, as text.
TEST_F(BranchCommandsView, undoingTheDeletionOfBranchesWhoseUpstreamIsGoneBringsBackTheirSettings)
{
    // Their branch on the remote was deleted and pruned, or the remote itself was deleted: git can
    // no longer be given such an upstream by name, yet the branches had it. git drops the rest of
    // a branch's section with it too.
    const QString remote = folders.makeBareRepository();
    // The remote is an empty repository that is never fetched from, so "origin" is known to git
    // while its branch "pruned" has no ref here.
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    // "pruned" names a remote that exists and a branch that does not, "orphaned" a remote that
    // does not exist either. "configured" has no upstream but other settings, among them a value
    // of two lines, which a restore that works line by line would cut.
    const struct {
        const char* name;
        QList<std::pair<const char*, const char*>> settings;
    } branches[] = {
        {"pruned", {{"remote", "origin"}, {"merge", "refs/heads/pruned"}}},
        {"orphaned", {{"remote", "deleted"}, {"merge", "refs/heads/Gone-Away"}}},
        {"configured",
         {{"pushRemote", "origin"},
          {"rebase", "merges"},
          {"mergeOptions", "--no-ff"},
          {"description", "Two lines:\nthe second one"}}},
    };
    QStringList names;
    for (const auto& branch : branches) {
        names.append(branch.name);
        folders.git({"branch", branch.name}, "repo");
        for (const auto& [key, value] : branch.settings)
            folders.git({"config",
                         QStringLiteral("branch.%1.%2").arg(QLatin1String(branch.name), QLatin1String(key)),
                         value},
                        "repo");
    }
    // With --null each setting ends in a NUL character, so the line break in the description does
    // not split it. The lines are sorted because a restore may write the settings in another
    // order, which does not count as a difference.
    const auto settings = [&] {
        QStringList lines = QString::fromUtf8(folders.git({"config", "--local", "--null", "--list"}, "repo"))
                                .split(u'\0', Qt::SkipEmptyParts)
                                .filter(QRegularExpression("^branch\\.(pruned|orphaned|configured)\\."));
        lines.sort();
        return lines.join(u'\0');
    };
    const QString before = settings();
    // The rows hold 2, 2 and 4 settings. Eight entries joined by a NUL character have seven of
    // them in between.
    ASSERT_EQ(before.count(u'\0'), 7) << before.toStdString();
    settle();

    // Goes by names and without a sheet to answer, straight to the deletion.
    commands().deleteBranchesWithRefNames(names, false);
    const auto allGone = [&] {
        return std::all_of(names.cbegin(), names.cend(),
                           [&](const QString& name) { return hashOf("refs/heads/" + name).isEmpty(); });
    };
    ASSERT_TRUE(pumpMainQueueUntil(allGone));
    settle();
    // Git has to drop the whole section of each branch; something left over would make the
    // comparison after the undo pass too easily.
    ASSERT_EQ(settings(), "");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Delete 3 Branches");

    undoController().undo();
    // One of the three is enough to wait for, as settle() follows before the settings are
    // compared.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hashOf("refs/heads/orphaned").isEmpty(); }));
    settle();
    EXPECT_EQ(settings(), before) << "the settings are back as they were";
    // Read on its own, the value shows that the line break came back as such and not as the two
    // characters of an escape. The last newline is added by git's output.
    EXPECT_EQ(QString::fromUtf8(folders.git({"config", "branch.configured.description"}, "repo")),
              "Two lines:\nthe second one\n");
    // Git works the name out from the restored remote and merge settings, through the fetch rule
    // of "origin". The ref itself does not exist, which the record reports as a gone upstream.
    EXPECT_EQ(upstreamOf("pruned"), "refs/remotes/origin/pruned");
    EXPECT_TRUE(record->branchForRefName("pruned")->isUpstreamGone());

    undoController().redo();
    ASSERT_TRUE(pumpMainQueueUntil(allGone));
    settle();
    EXPECT_EQ(settings(), "");
}

// A branch git refuses for another reason (checked out in another worktree) leaves the rest to
// their turn, the unmerged one's question included, and the user reads what went and what stayed.
TEST_F(BranchCommandsView, deletingSeveralGoesOnPastARefusalAndNamesWhatWasLeft)
{
    // Git refuses this branch because of its worktree, and no answer of the user can change that.
    // "unmerged" is refused too, but there the user may insist.
    folders.git({"branch", "elsewhere"}, "repo");
    commitOn("unmerged", "u.txt");
    folders.git({"worktree", "add", "-q", folders.path("other-worktree"), "elsewhere"}, "repo");
    // The Cancel row comes first because it leaves "unmerged" in place for the next one; the
    // Delete row removes it for good.
    const struct {
        const char* answer;
        const char* reads;
        bool deletesUnmerged;
    } cases[] = {
        {"Cancel",
         "Deleted: \u201cmerged\u201d, \u201clater\u201d. Not deleted: \u201celsewhere\u201d, "
         "\u201cunmerged\u201d.",
         false},
        {"Delete",
         "Deleted: \u201cmerged\u201d, \u201clater\u201d, \u201cunmerged\u201d. Not deleted: "
         "\u201celsewhere\u201d.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Both were deleted in the round before and are made anew at main, so that they count as
        // merged.
        folders.git({"branch", "merged"}, "repo");
        folders.git({"branch", "later"}, "repo");
        settle();
        // "elsewhere" stands between the two merged branches: if the deletion stopped at the
        // refusal, "later" would still be there.
        commands().deleteBranches({record->branchForRefName("merged"), record->branchForRefName("elsewhere"),
                                   record->branchForRefName("later"), record->branchForRefName("unmerged")});
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        click(sheet, "Delete Branches");
        // The refusal of "elsewhere" has not been shown at this point. The question comes first,
        // and the refusal is told with the summary at the end.
        auto* question = qobject_cast<QMessageBox*>(shownSheet());
        ASSERT_TRUE(question) << "the unmerged branch is asked about";
        EXPECT_TRUE(question->informativeText().contains("\u201cunmerged\u201d"));
        click(question, c.answer);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/later").isEmpty(); }));
        settle();
        QWidget* alert = shownSheet();
        ASSERT_TRUE(alert);
        // Yields an empty string if the alert has no label of that name, so a changed alert fails
        // the comparison and does not crash the test.
        const auto label = [alert](const char* name) {
            auto* shown = alert->findChild<QLabel*>(QString::fromLatin1(name));
            return shown ? shown->text() : QString();
        };
        EXPECT_EQ(label("messageTitle"), "Not All Branches Were Deleted");
        EXPECT_EQ(label("messageText"), QString::fromUtf8(c.reads));
        dismiss(alert);
        settle();
        EXPECT_FALSE(hashOf("refs/heads/elsewhere").isEmpty());
        EXPECT_TRUE(hashOf("refs/heads/merged").isEmpty());
        // This ref shows which answer was given, while the other branches end up the same in both
        // rows.
        EXPECT_EQ(hashOf("refs/heads/unmerged").isEmpty(), c.deletesUnmerged);
    }
}

// The question about an unmerged branch breaks its lines between words, never inside the branch's
// name at one of its hyphens.
TEST_F(BranchCommandsView, theUnmergedBranchsQuestionKeepsTheHyphenatedNameWhole)
{
    // Long enough, with hyphens throughout, that a line of the question is likely to end within
    // the name if nothing holds it together.
    const QString name = "keep-unmerged-work-of-the-release";
    commitOn(name, "u.txt");
    settle();
    commands().deleteBranches({record->branchForRefName(name)});
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    click(sheet, "Delete Branch");
    auto* alert = qobject_cast<QMessageBox*>(shownSheet());
    ASSERT_TRUE(alert);
    auto* informative = alert->findChild<QLabel*>("qt_msgbox_informativelabel");
    ASSERT_TRUE(informative);
    // The label must be laid out before its size is taken, or the lines recorded would not be the
    // ones the user sees.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    PaintedTextRecorder painted(informative->size());
    informative->render(&painted);
    // With nothing recorded the loop below would pass without having looked at a line.
    ASSERT_FALSE(painted.texts().isEmpty());
    for (const QString& line : painted.texts())
        EXPECT_FALSE(line.trimmed().endsWith('-')) << painted.texts().join(" | ").toStdString();
    // The word joiners that hold the name together are not drawn.
    EXPECT_TRUE(painted.texts().join(' ').remove(QChar(0x2060)).contains("\u201c" + name + "\u201d"))
        << painted.texts().join(" | ").toStdString();
    click(alert, "Cancel");
    settle();
    // Waits out the cancelled command first, then makes sure that the branch is still there.
    EXPECT_FALSE(hashOf("refs/heads/" + name).isEmpty());
}

// Deletes a branch, makes another of the same name in its place and then undoes the deletion: the
// new branch has to win, and the user has to hear about it.
TEST_F(BranchCommandsView, restoringBesideASameNamedBranchLeavesItAndSaysSo)
{
    commitOn("topic", "t.txt");
    folders.git({"branch", "base"}, "repo");
    folders.git({"branch", "--set-upstream-to=refs/heads/base", "topic"}, "repo");
    settle();
    pick("topic", "Delete \u201ctopic\u201d\u2026");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // "topic" is not merged into main. The force box answers for that beforehand, so no second
    // question follows the sheet.
    sheet->findChild<QAbstractButton*>("forceCheckBox")->click();
    click(sheet, "Delete Branch");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hashOf("refs/heads/topic").isEmpty(); }));
    settle();
    // The new branch is at main, one commit behind the deleted one, so the two can be told apart
    // by their hash.
    folders.git({"branch", "topic", "main"}, "repo");
    const QString other = hashOf("refs/heads/topic");

    undoController().undo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the branch that could not come back is reported";
    EXPECT_EQ(hashOf("refs/heads/topic"), other);
    // The new branch has no upstream. Had the undo restored the settings without the ref, it would
    // suddenly track "base".
    EXPECT_EQ(upstreamOf("topic"), "") << "nor does it take the deleted branch's upstream";
    for (QAbstractButton* button : alert->findChildren<QAbstractButton*>())
        QTest::mouseClick(button, Qt::LeftButton);
}

// Sets one upstream, then another, and walks back through both steps, then does the same for
// unsetting through the Tracking submenu.
TEST_F(BranchCommandsView, upstreamsAreSetChangedAndUnsetWithUndo)
{
    folders.git({"branch", "one"}, "repo");
    folders.git({"branch", "two"}, "repo");
    settle();
    // The first argument is the upstream and the second the branch that gets it, so main tracks
    // "one".
    commands().setUpstream(record->branchForRefName("one"), record->branchForRefName("main"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("main") == "refs/heads/one"; }));
    settle();
    commands().setUpstream(record->branchForRefName("two"), record->branchForRefName("main"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("main") == "refs/heads/two"; }));
    settle();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Set Upstream");
    // Undo returns to the upstream before, "one", and not to none; the second undo then returns to
    // none. The redo brings "one" back for the part that follows.
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("main") == "refs/heads/one"; }));
    settle();
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("main").isEmpty(); }));
    settle();
    undoController().redo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("main") == "refs/heads/one"; }));
    settle();

    // The Tracking submenu checks the current upstream and disables choosing it again.
    QMenu* menu = VLBranchMenuGenerator::menuForBranch(record->branchForRefName("main"), &window);
    QMenu* tracking = nullptr;
    for (QAction* item : menu->actions())
        if (item->menu() && item->text() == "Tracking")
            tracking = item->menu();
    ASSERT_TRUE(tracking);
    // Fills the submenu, which happens when it is about to show, since the test does not open it.
    Q_EMIT tracking->aboutToShow();
    for (QAction* item : tracking->actions()) {
        if (item->text() == "one") {
            EXPECT_TRUE(item->isChecked());
            EXPECT_FALSE(item->isEnabled());
        }
        if (item->text() == "Unset Upstream")
            item->trigger();
    }
    // The command was started inside the loop and needs neither the menu nor its item, so both may
    // go before its result is awaited.
    delete menu;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("main").isEmpty(); }));
    settle();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Unset Upstream");
    // Unsetting is a step of its own with its own title, and its undo has to know which upstream
    // was removed.
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return upstreamOf("main") == "refs/heads/one"; }));
}

TEST_F(BranchCommandsView, aGoneUpstreamIsUnsetAndUndoWritesItsSettingsBack)
{
    // The branch on the remote was deleted and pruned, or the remote itself was deleted after the
    // upstream was set: git still has the settings, and says "gone" or names no upstream at all.
    const QString remote = folders.makeBareRepository();
    // "origin" points to an empty repository, so the branch named in the settings has no ref on
    // this side.
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    folders.git({"branch", "topic"}, "repo");
    // For "origin" git knows where the ref would be and prints "[gone]". For "deleted" it has no
    // remote to work the name out from and prints nothing, as if there were no upstream.
    const struct {
        const char* remoteName;
        const char* track;
    } cases[] = {{"origin", "[gone]"}, {"deleted", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remoteName);
        // The redo at the end of a round has removed the remote and merge settings, so they are
        // written anew for each remote. The rebase setting is neither, so it has to survive the
        // unsetting.
        folders.git({"config", "branch.topic.remote", c.remoteName}, "repo");
        folders.git({"config", "branch.topic.merge", "refs/heads/Gone-Away"}, "repo");
        folders.git({"config", "branch.topic.rebase", "true"}, "repo");
        const auto settings = [&] {
            return QString::fromUtf8(
                folders.git({"config", "--local", "--get-regexp", "^branch\\.topic\\."}, "repo"));
        };
        const QString before = settings();
        const auto track = [&] {
            return folders.git({"for-each-ref", "--format=%(upstream:track)", "refs/heads/topic"}, "repo")
                .trimmed();
        };
        // Makes sure that git really is in the state the row stands for, before anything is
        // concluded from the menu.
        ASSERT_EQ(track(), c.track);
        settle();
        ASSERT_TRUE(record->branchForRefName("topic"));
        // The record has to take the remote's name from the settings, for it is given even where
        // git names no upstream.
        EXPECT_EQ(record->branchForRefName("topic")->trackedRemoteName(), c.remoteName);

        QMenu* menu = VLBranchMenuGenerator::menuForBranch(record->branchForRefName("topic"), &window);
        QMenu* tracking = nullptr;
        for (QAction* item : menu->actions())
            if (item->menu() && item->text() == "Tracking")
                tracking = item->menu();
        ASSERT_TRUE(tracking);
        Q_EMIT tracking->aboutToShow();
        QAction* unset = nullptr;
        for (QAction* item : tracking->actions())
            if (item->text() == "Unset Upstream")
                unset = item;
        ASSERT_TRUE(unset);
        // The item must be offered in both rows. Going by git's answer alone, the second would
        // look like a branch with nothing to unset.
        ASSERT_TRUE(unset->isEnabled());
        unset->trigger();
        delete menu;
        // Compares the whole section, so it waits for both upstream settings to go and shows that
        // the rebase setting stays.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return settings() == "branch.topic.rebase true\n"; }))
            << settings().toStdString();
        settle();
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Unset Upstream");

        undoController().undo();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return settings().contains("merge"); }));
        settle();
        // The undo may write the settings back after the one that remained, so the order is left
        // out of the comparison.
        const auto sorted = [](const QString& text) {
            QStringList lines = text.split(u'\n');
            lines.sort();
            return lines;
        };
        EXPECT_EQ(sorted(settings()), sorted(before)) << "the settings are back as they were";
        EXPECT_EQ(track(), c.track);
        undoController().redo();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !settings().contains("merge"); }));
        settle();
    }
}

// Goes through the three states a local branch of the remote branch's name can be in: missing,
// tracking something else, and tracking the remote branch already.
TEST_F(BranchCommandsView, remoteBranchCheckoutCreatesSetsUpOrKeepsTheTrackingBranch)
{
    const QString remote = folders.makeBareRepository();
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    commitOn("feature", "f.txt");
    folders.git({"branch", "other", "main"}, "repo");
    // The push also creates the remote-tracking refs here, so no fetch is needed before the record
    // lists the remote branches.
    folders.git({"push", "-q", "origin", "feature", "other", "main"}, "repo");
    // Only origin/feature remains. "-D" is needed because its commit is not in main.
    folders.git({"branch", "-D", "feature"}, "repo");
    // "other" exists but tracks origin/main, so checking out origin/other would change an upstream
    // the user had chosen.
    folders.git({"branch", "--set-upstream-to=refs/remotes/origin/main", "other"}, "repo");
    settle();
    // Looks the branch up again at each use, as the record may have loaded its list anew in
    // between, and gives null if there is none of the name.
    const auto remoteBranch = [&](const QString& name) {
        for (const auto& branch : record->allRemoteBranches())
            if (branch->refName() == name)
                return branch;
        return std::shared_ptr<VLGitRemoteBranch>();
    };
    ASSERT_TRUE(remoteBranch("origin/feature"));

    // None of the name: created tracking it, checked out, and shown in the sidebar.
    notifications.record(VLRepositoryUIShowBranchNotification);
    commands().checkoutRemoteBranch(remoteBranch("origin/feature"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/feature"; }));
    EXPECT_EQ(upstreamOf("feature"), "refs/remotes/origin/feature");
    settle();
    // The sidebar's notification may arrive later than the checkout, so it is waited for on its
    // own. It carries the local branch's name, not "origin/feature".
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !notifications.named(VLRepositoryUIShowBranchNotification).isEmpty(); }));
    EXPECT_EQ(notifications.named(VLRepositoryUIShowBranchNotification)
                  .constFirst()
                  .userInfo.value(QString::fromLatin1(VLRepositoryUIRefNameKey))
                  .toString(),
              "feature");

    // Tracking another: the user is asked; Cancel leaves all, Continue changes the upstream.
    commands().checkoutRemoteBranch(remoteBranch("origin/other"));
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert);
    EXPECT_EQ(qobject_cast<QMessageBox*>(alert)->text(), "Check Out Branch and Update Tracking");
    click(alert, "Cancel");
    // A settled window with HEAD still on "feature" shows that Cancel started nothing.
    settle();
    EXPECT_EQ(head(), "refs/heads/feature");
    commands().checkoutRemoteBranch(remoteBranch("origin/other"));
    alert = shownSheet();
    ASSERT_TRUE(alert);
    click(alert, "Continue");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/other"; }));
    // The upstream is replaced before HEAD moves, so it can be read as soon as the checkout is
    // seen.
    EXPECT_EQ(upstreamOf("other"), "refs/remotes/origin/other");
    settle();

    // Already tracking it: checked out at once.
    commands().checkoutRemoteBranch(remoteBranch("origin/feature"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/feature"; }));
    settle();
}

// The upstream is changed before the checkout: a checkout git then refuses (an untracked file in the
// way) left the branch tracking the remote branch it was never checked out for.
TEST_F(BranchCommandsView, aRemoteBranchCheckoutGitRefusesPutsBackTheUpstreamItReplaced)
{
    const QString remote = folders.makeBareRepository();
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    commitOn("feature", "f.txt");
    // Pushing "main" as well provides origin/main, which is the upstream the branch starts with.
    folders.git({"push", "-q", "origin", "feature", "main"}, "repo");
    folders.git({"branch", "--set-upstream-to=refs/remotes/origin/main", "feature"}, "repo");
    // A setting that has nothing to do with the upstream. If the old state were restored by
    // dropping the section and setting the upstream again, this line would be lost.
    folders.git({"config", "branch.feature.rebase", "true"}, "repo");
    // On main f.txt is not tracked, while "feature" has a file of that name. Git does not
    // overwrite an untracked file in a checkout, which brings about the refusal.
    folders.writeFile("repo/f.txt", "mine\n");
    settle();
    const auto settings = [&] {
        QStringList lines =
            QString::fromUtf8(folders.git({"config", "--get-regexp", "^branch\\.feature\\."}, "repo"))
                .split(u'\n', Qt::SkipEmptyParts);
        lines.sort();
        return lines;
    };
    const QStringList before = settings();
    // The remote, merge and rebase settings. The count makes sure that the later comparison is not
    // one of two empty lists.
    ASSERT_EQ(before.size(), 3);

    commands().checkoutRemoteBranch(record->remoteBranchForRefName("origin/feature"));
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert);
    ASSERT_EQ(qobject_cast<QMessageBox*>(alert)->text(), "Check Out Branch and Update Tracking");
    click(alert, "Continue");
    // Held by a QPointer because the sheet may be destroyed when it closes, and the variable is
    // used again for the next one.
    QPointer<QWidget> refusal = shownSheet();
    ASSERT_TRUE(refusal);
    // If the stash question is what came up, it is declined, so that the checkout runs against the
    // file in the way and git's refusal is the next sheet.
    if (buttonTitled(refusal, "Do Not Stash")) {
        click(refusal, "Do Not Stash");
        refusal = shownSheet();
        ASSERT_TRUE(refusal);
    }
    EXPECT_TRUE(textOf(refusal).contains("would be overwritten by checkout"))
        << textOf(refusal).toStdString();
    click(refusal, "Close");
    settle();
    EXPECT_EQ(head(), "refs/heads/main");
    // The branch tracked origin/feature for a moment, between the change of its upstream and the
    // refusal. Afterwards it has to track origin/main again.
    EXPECT_EQ(upstreamOf("feature"), "refs/remotes/origin/main");
    EXPECT_EQ(settings(), before) << "the upstream and the branch's other settings as they were";
}

// git tracks no git-svn ref (no remote fetches into it): Track… and Check Out of a Subversion
// folder's branch make the branch without an upstream, bound to the folder by its history, where
// git refused them with "starting point … is not a branch".
TEST_F(BranchCommandsView, aSubversionBranchIsTrackedAndCheckedOutBoundToItsFolder)
{
    const QString svnURL = folders.makeSubversionRepository();
    // Copying one URL to another makes the branch in the Subversion repository directly, without a
    // working copy.
    ASSERT_EQ(QProcess::execute("svn",
                                {"copy", "-q", "-m", "Topic", svnURL + "/trunk", svnURL + "/branches/topic"}),
              0);
    // The standard layout takes trunk and the folders under branches as branches, and the prefix
    // puts them under "svn/". The test therefore goes on with "svn/trunk" and "svn/topic".
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    settle();
    const auto remoteBranch = [&](const QString& name) { return record->remoteBranchForRefName(name); };
    // An error would show as a sheet on the window; none waits to come.
    const auto showsSheet = [&] {
        // Counts as a sheet each visible top-level window that is window-modal, other than the
        // repository window itself.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && top->windowModality() == Qt::WindowModal)
                return true;
        return false;
    };
    ASSERT_TRUE(remoteBranch("svn/trunk"));
    ASSERT_TRUE(remoteBranch("svn/topic"));

    commands().trackRemoteBranch(remoteBranch("svn/trunk"));
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // The sheet's proposed name is taken as it is; for "svn/trunk" it is "trunk", the ref that is
    // waited for next.
    click(sheet, "Create");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The ref is missing at first, so this asks for the exit status, which is not 0 until the
        // branch exists.
        return folders.gitStatus({"rev-parse", "-q", "--verify", "refs/heads/trunk"}, "repo") == 0;
    }));
    settle();
    EXPECT_FALSE(showsSheet()) << "no error";
    // The same commit means the same history, and the history is what ties the branch to its
    // Subversion folder, as it gets no upstream.
    EXPECT_EQ(folders.git({"rev-parse", "trunk"}, "repo"), folders.git({"rev-parse", "svn/trunk"}, "repo"));
    ASSERT_TRUE(record->branchForRefName("trunk"));
    EXPECT_TRUE(record->branchForRefName("trunk")->isTrackingSVN());

    // The local name is passed along here, whereas the calls for ordinary remote branches leave it
    // out.
    commands().checkoutRemoteBranch(remoteBranch("svn/topic"), "topic");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/topic"; }));
    settle();
    EXPECT_FALSE(showsSheet()) << "no error";
    ASSERT_TRUE(record->branchForRefName("topic"));
    EXPECT_TRUE(record->branchForRefName("topic")->isTrackingSVN());
}

// Checks that each branch's entry has the full set of keys, and for one branch that the values fit
// its tracking.
TEST_F(BranchCommandsView, theReportListsEveryBranchWithItsTracking)
{
    // With "--track" a local branch can be the upstream too, which is the case the values below
    // are about.
    folders.git({"branch", "--track", "topic", "main"}, "repo");
    settle();
    const QVariantList branches =
        VLGitRepositoryReportController::reportForRepository(record).value("branches").toList();
    ASSERT_EQ(branches.size(), 2);
    for (const QVariant& entry : branches) {
        const QVariantMap branch = entry.toMap();
        // The keys must be there for main as well, which tracks nothing: a reader of the report
        // can then tell "no" from "not reported".
        for (const char* key : {"fullRefName", "commitHash", "trackedRefs", "head", "ahead", "behind",
                                "detached", "orphaned", "tracking", "trackingLocalBranch", "trackingSVN",
                                "trackedRemoteName", "trackedSVNRemoteName", "pushTargets", "pullSources"})
            EXPECT_TRUE(branch.contains(key)) << key;
        if (branch.value("fullRefName") == "refs/heads/topic") {
            EXPECT_EQ(branch.value("trackedRefs").toStringList(), QStringList{"refs/heads/main"});
            EXPECT_TRUE(branch.value("trackingLocalBranch").toBool());
        }
    }
}

// git names the commits a checkout leaves on no branch only once it has left them; here the user is
// asked first, may keep them on a new branch, and Undo comes back to the detached commit.
TEST_F(BranchCommandsView, checkingOutABranchAwayFromCommitsOnNoBranchWarnsOffersABranchAndIsUndone)
{
    folders.git({"checkout", "-q", "--detach", "main"}, "repo");
    folders.writeFile("repo/lost.txt", "lost\n");
    // Committed on a detached HEAD, so no branch, tag or remote branch reaches the commit. The
    // same commit is used in all the cases.
    folders.commitAll("repo", "Work on no branch");
    const QString detached = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    settle();
    struct Case {
        const char* name;
        QString branchName;
        QString button;
        bool checksOut;
    };
    // The case that makes a branch stands last: once "kept-work" holds the commit, leaving it
    // loses nothing and the warning would not come again.
    const QList<Case> cases{
        {"cancel", {}, "Cancel", false},
        {"go on without a branch", {}, "Check Out", true},
        {"keep them on a branch", "kept-work", "Create Branch and Check Out", true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Taken for each case anew, as the checkouts and undos of the earlier cases leave their
        // traces in the repository.
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        pick("main", "Check Out \u201cmain\u201d");
        auto* alert = qobject_cast<QMessageBox*>(shownSheet());
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), "Checking out \u201cmain\u201d leaves 1 commit on no branch.");
        EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
        // The text names the commit by the first seven characters of its hash and by its subject,
        // so the user can recognise it.
        EXPECT_EQ(alert->informativeText(),
                  QStringLiteral("No branch, tag or remote branch holds \u201c%1 Work on no branch\u201d; "
                                 "afterwards only the reflog finds it. Name a branch to keep it on, or go on "
                                 "without one.")
                      .arg(detached.left(7)));
        QPushButton* keep = buttonTitled(alert, "Create Branch and Check Out");
        ASSERT_TRUE(keep);
        // The other way on, "Check Out", needs no name; this button does, so it stays off until
        // one is typed.
        EXPECT_FALSE(keep->isEnabled()) << "no branch without a name";
        if (!testCase.branchName.isEmpty()) {
            auto* name = alert->findChild<QLineEdit*>("branchNameField");
            ASSERT_TRUE(name);
            QTest::keyClicks(name, testCase.branchName);
        }
        click(alert, testCase.button);
        settle();
        // Cancel must leave the repository as it was, which the fingerprint covers more widely
        // than a look at HEAD would.
        if (!testCase.checksOut) {
            const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
            EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
            continue;
        }
        EXPECT_EQ(head(), "refs/heads/main");
        if (!testCase.branchName.isEmpty()) {
            // The new branch must hold the commit that was left, not the one that was checked out.
            EXPECT_EQ(hashOf("refs/heads/" + testCase.branchName), detached);
        }
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Checkout Revision");
        // Brings HEAD back to the detached commit, which is where the next case has to start.
        undo();
        settle();
        EXPECT_EQ(QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()), detached);
        // For a checked-out branch git prints its full ref name here, and "HEAD" itself if none is
        // checked out. The hash alone could not tell a detached HEAD from a branch at the same
        // commit.
        EXPECT_EQ(folders.git({"rev-parse", "--symbolic-full-name", "HEAD"}, "repo").trimmed(), "HEAD")
            << "detached again";
    }
}

// Checking out a remote branch leaves a detached HEAD as any checkout does; it asked nothing, and the
// commits made there were found only in the reflog afterwards.
TEST_F(BranchCommandsView, checkingOutARemoteBranchAwayFromCommitsOnNoBranchOffersABranchFirst)
{
    const QString remote = folders.makeBareRepository();
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    // Pushes main under another name, so "feature" exists on the remote without there being a
    // local branch of that name.
    folders.git({"push", "-q", "origin", "main:refs/heads/feature"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    folders.git({"checkout", "-q", "--detach", "main"}, "repo");
    folders.writeFile("repo/lost.txt", "lost\n");
    folders.commitAll("repo", "Work on no branch");
    const QString detached = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    settle();
    // The same remote branch serves both cases: the first is cancelled and changes nothing.
    const auto feature = record->remoteBranchForRefName("origin/feature");
    ASSERT_TRUE(feature);
    struct Case {
        const char* name;
        QString branchName;
        QString button;
        QString head;
    };
    // As the Create Branch case gives the lost commit a branch, it has to come after the Cancel
    // case.
    const QList<Case> cases{
        {"cancel", {}, "Cancel", "HEAD"},
        {"keep them on a branch", "kept-work", "Create Branch and Check Out", "refs/heads/feature"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        commands().checkoutRemoteBranch(feature);
        auto* alert = qobject_cast<QMessageBox*>(shownSheet());
        ASSERT_TRUE(alert);
        // The title names the remote branch the user picked, not the local branch that is about to
        // be made for it.
        EXPECT_EQ(alert->text(), "Checking out \u201corigin/feature\u201d leaves 1 commit on no branch.");
        if (!testCase.branchName.isEmpty())
            QTest::keyClicks(alert->findChild<QLineEdit*>("branchNameField"), testCase.branchName);
        click(alert, testCase.button);
        settle();
        // Prints "HEAD" while it is detached and the branch's full name otherwise, so one
        // comparison covers both cases.
        EXPECT_EQ(folders.git({"rev-parse", "--symbolic-full-name", "HEAD"}, "repo").trimmed(),
                  testCase.head);
        if (testCase.branchName.isEmpty()) {
            const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
            EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
        } else {
            EXPECT_EQ(hashOf("refs/heads/" + testCase.branchName), detached);
            // Keeping the commits must not replace what was asked for: the tracking branch is
            // still made, with its upstream, beside "kept-work".
            EXPECT_EQ(upstreamOf("feature"), "refs/remotes/origin/feature");
        }
    }
}

// The name is checked as it is typed, as the Create Branch sheet checks it: a taken name was let
// through, git refused it once the alert had closed, and the user had to start again.
TEST_F(BranchCommandsView, theBranchForCommitsLeftBehindIsRefusedAsItsNameIsTyped)
{
    // One branch is enough for two refusals: "a/b" cannot hold "a/b/c", and it makes "a" a group,
    // which cannot be a branch as well.
    folders.git({"branch", "a/b", "main"}, "repo");
    folders.git({"checkout", "-q", "--detach", "main"}, "repo");
    folders.writeFile("repo/lost.txt", "lost\n");
    folders.commitAll("repo", "Work on no branch");
    settle();
    pick("main", "Check Out \u201cmain\u201d");
    auto* alert = qobject_cast<QMessageBox*>(shownSheet());
    ASSERT_TRUE(alert);
    auto* name = alert->findChild<QLineEdit*>("branchNameField");
    auto* refusal = alert->findChild<QLabel*>("branchNameRefusal");
    QPushButton* keep = buttonTitled(alert, "Create Branch and Check Out");
    // The three widgets are used without further checks below, so the test ends here if one is
    // missing.
    ASSERT_TRUE(name && refusal && keep);
    struct Case {
        QString name;
        QString refusal;
    };
    // An empty refusal stands for a name that is accepted. That case comes last, so it also shows
    // that an earlier refusal goes away again.
    const QList<Case> cases{
        {"main", "A branch with this name already exists"},
        {"a/b/c", "\u201ca/b\u201d is a branch, so it cannot hold other branches."},
        {"a", "A ref group with this name already exists."},
        {"kept-work", {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name.toStdString());
        name->clear();
        QTest::keyClicks(name, testCase.name);
        EXPECT_EQ(keep->isEnabled(), testCase.refusal.isEmpty());
        // A hidden label counts as no refusal, whatever text it may still hold from the name
        // before.
        EXPECT_EQ(refusal->isVisible() ? refusal->text() : QString(), testCase.refusal);
    }
    click(alert, "Cancel");
    settle();
}

// The alert opens with the name field in focus: typed at once, the name goes there, and Return keeps
// the commits on that branch. The focus sat on Check Out, whose Return left them behind.
TEST_F(BranchCommandsView, theBranchForCommitsLeftBehindIsTypedAtOnceAndReturnKeepsThemOnIt)
{
    folders.git({"checkout", "-q", "--detach", "main"}, "repo");
    folders.writeFile("repo/lost.txt", "lost\n");
    folders.commitAll("repo", "Work on no branch");
    const QString detached = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    settle();
    pick("main", "Check Out \u201cmain\u201d");
    auto* alert = qobject_cast<QMessageBox*>(shownSheet());
    ASSERT_TRUE(alert);
    // Takes whichever widget the alert has put in focus and does not look for the field by name,
    // because where the typing goes is what is being tested.
    QWidget* focus = alert->focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClicks(focus, "kept-work");
    // Return goes to the same widget as the name, as it does for a user who does not touch the
    // mouse.
    QTest::keyClick(focus, Qt::Key_Return);
    settle();
    // Both have to hold: the commits are on the new branch and the checkout went on. With "Check
    // Out" in its place, main would be checked out without "kept-work".
    EXPECT_EQ(hashOf("refs/heads/kept-work"), detached);
    EXPECT_EQ(head(), "refs/heads/main");
}

// The branch that keeps the commits is made before the checkout starts: between the two, Undo would
// offer the step before, which would run beside them.
TEST_F(BranchCommandsView, keepingTheCommitsOnABranchOffersNoUndoUntilTheCheckoutHasRun)
{
    // Made through the application and not with git, so that there is a step on the undo stack
    // that could be offered at the wrong moment.
    commands().createBranchWithName("side", "main", 0);
    settle();
    folders.git({"checkout", "-q", "--detach", "main"}, "repo");
    folders.writeFile("repo/lost.txt", "lost\n");
    folders.commitAll("repo", "Work on no branch");
    settle();
    // Without a step to undo beforehand, the later expectations that undo is off would prove
    // nothing.
    ASSERT_TRUE(undoController().canUndo());
    ASSERT_EQ(undoController().undoMenuItemTitle(), "Undo Create Branch");

    pick("main", "Check Out \u201cmain\u201d");
    auto* alert = qobject_cast<QMessageBox*>(shownSheet());
    ASSERT_TRUE(alert);
    EXPECT_FALSE(undoController().canUndo()) << "not while the alert asks";
    QTest::keyClicks(alert->findChild<QLineEdit*>("branchNameField"), "kept-work");
    // Clicked directly, and undo is read on the next line before settle() pumps further, so the
    // state is seen while the new branch and the checkout are still under way.
    QTest::mouseClick(buttonTitled(alert, "Create Branch and Check Out"), Qt::LeftButton);
    EXPECT_FALSE(undoController().canUndo()) << "not while the branch is made";
    settle();
    EXPECT_EQ(head(), "refs/heads/main");
    EXPECT_FALSE(hashOf("refs/heads/kept-work").isEmpty());
    // Undo is offered again once all is done, and its title is that of the checkout, not of the
    // branch made on the way.
    EXPECT_TRUE(undoController().canUndo());
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Checkout Revision");

    // Cancelled, the alert leaves Undo as it was.
    folders.git({"checkout", "-q", "--detach", "kept-work"}, "repo");
    // Deleting "kept-work" puts its commit on no branch again; otherwise the next checkout would
    // have nothing to warn about.
    folders.git({"branch", "-q", "-D", "kept-work"}, "repo");
    settle();
    pick("main", "Check Out \u201cmain\u201d");
    alert = qobject_cast<QMessageBox*>(shownSheet());
    ASSERT_TRUE(alert);
    click(alert, "Cancel");
    // The cancelled checkout has to give undo back, although no step of its own was added.
    EXPECT_TRUE(undoController().canUndo());
}

// A redo of a checkout meets what the checkout itself would: over unresolved conflicts it is
// refused with the same reason, and over local changes the checkout would overwrite it asks first;
// either way HEAD stays and so does the redo step.
TEST_F(BranchCommandsView, aRedoOfACheckoutOverConflictsOrChangesInTheWayChecksOutNothingAndStays)
{
    // On "topic" README.md has another content than on main, so a local change to it on main is in
    // the way of the checkout.
    commitOn("topic", "README.md");
    commitOn("clash", "clash.txt");
    // Main gets its own clash.txt with other content, so merging "clash" meets the same new file
    // on both sides and stops with a conflict.
    folders.writeFile("repo/clash.txt", "main\n");
    folders.commitAll("repo", "main's clash");
    settle();
    pick("topic", "Check Out \u201ctopic\u201d");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/topic"; }));
    settle();
    // Leaves the checkout of "topic" as the step to redo, which both halves of the test then try.
    undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == "refs/heads/main"; }));
    settle();
    ASSERT_EQ(undoController().redoMenuItemTitle(), "Redo Checkout Revision");

    // The merge must stop with a conflict, so a status other than 0 is the expected result.
    ASSERT_NE(folders.gitStatus({"merge", "-q", "clash"}, "repo"), 0);
    // Git ran outside the application, so the status is loaded again first: the redo has to see
    // the conflicts to refuse them.
    reloadStatus();
    redo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(textOf(alert).contains(
        "Working copy has unresolved conflicts. Resolve them or abort the merge first."))
        << textOf(alert).toStdString();
    dismiss(alert);
    EXPECT_EQ(head(), "refs/heads/main");
    // A refused redo must not use up its step, as the user may try again once the conflicts are
    // resolved.
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Checkout Revision");
    // Clears the conflicts, so that the second half meets local changes alone.
    folders.git({"merge", "--abort"}, "repo");

    folders.writeFile("repo/README.md", "mine\n");
    reloadStatus();
    redo();
    QWidget* question = shownSheet();
    ASSERT_TRUE(question) << "the local changes are asked about";
    EXPECT_TRUE(textOf(question).contains("Stash Current Local Changes")) << textOf(question).toStdString();
    // Abort is the answer that must have no effect: README.md keeps the edit, nothing is stashed,
    // and the redo is still offered.
    click(question, "Abort");
    settle();
    EXPECT_EQ(head(), "refs/heads/main");
    expectChangesBackAndNoStash();
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Checkout Revision");
}
