/*
 * Drives the commit composer as a user would, with key presses and clicks on its widgets, and
 * checks the outcome in the widgets, in the stored draft and in what git itself reports. Commits
 * and reloads end asynchronously, so the tests pump the main queue until a condition holds and
 * only then compare. CommitViewTest gives a loaded composer in a visible window with one file
 * staged; NonMatchingKeyTest adds a signing key whose address differs from the committer's.
 * Several tests run git directly and choose what is reloaded, which holds the store at an outdated
 * HEAD.
 */
#include "CommitFixture.h"

#include "HeldHook.h"
#include "MainQueue.h"
#include "RecordingURLOpener.h"
#include "SheetPlacement.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLCommitMessageDraft.h"
#include "VLElidingLabel.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGitComposeCommitController.h"
#include "VLGitGPGConfig.h"
#include "VLGitUser.h"
#include "VLGitUserProfileManager.h"
#include "VLUndoController.h"
#include "VLWorkingCopyCommitViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Turns the manager's callback into a plain answer: true only if it came and brought no error. A
// wait that runs out gives false too, as created is still unset then. The queue is drained
// afterwards so that what the save queued is served before the caller goes on.
bool createUserProfile(const VLGitUserProfileDescription& description)
{
    bool created = false;
    ErrorPtr failure;
    VLGitUserProfileManager::sharedManager().createGitUserProfile(description, [&](const ErrorPtr& error) {
        failure = error;
        created = true;
    });
    const bool answered = pumpMainQueueUntil([&] { return created; });
    drainMainQueue();
    return answered && !failure;
}

// Starts a test from one commit on "main" with new.txt added and staged, so a message is all that
// Commit still lacks. The widgets are looked up by object name; the pointers are of no use once
// viewController is reset.
class CommitViewTest : public CommitFixture {
protected:
    void SetUp() override
    {
        CommitFixture::SetUp();
        stageFile(QStringLiteral("new.txt"), "new\n");
        // The staged file must be in the record before the view controller is made, for Commit is
        // enabled only where there is something to commit.
        reloadAndWait();
        viewController = std::make_unique<VLWorkingCopyCommitViewController>(repository);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(viewController->view());
        // Added to a window already on screen, the view shows itself only on a later turn.
        viewController->view()->show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        viewController->composeCommitController().waitUntilLoaded();
        subject = window.findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
        counter = window.findChild<QLabel*>(QStringLiteral("subjectCharacterCountLabel"));
        commitButton = window.findChild<QPushButton*>(QStringLiteral("commitButton"));
        ASSERT_TRUE(subject && counter && commitButton);
    }
    void TearDown() override
    {
        // The view goes first, while the repository, the presenter and whatever else the base
        // fixture set up are still in place.
        viewController.reset();
        CommitFixture::TearDown();
    }

    std::unique_ptr<VLWorkingCopyCommitViewController> viewController;
    QLineEdit* subject = nullptr;
    QLabel* counter = nullptr;
    QPushButton* commitButton = nullptr;
};

// The counter holds what is left of 50 characters: "Add new.txt" has 11, so it reads 39, and 50
// again once the commit has emptied the field. Undo then moves HEAD to the parent and the message
// returns as the draft.
TEST_F(CommitViewTest, typingCountsDownCtrlReturnCommitsAndUndoBringsTheMessageBack)
{
    const QString parent = head();
    EXPECT_EQ(counter->text(), "50");
    EXPECT_FALSE(commitButton->isEnabled()) << "no message yet";
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    EXPECT_EQ(counter->text(), "39");
    EXPECT_TRUE(commitButton->isEnabled());

    // Counted before the key press, since a commit that ended quickly could otherwise be counted
    // as an old one and the wait would look for a further one.
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(headMessage(), "Add new.txt");
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return subject->text().isEmpty() && !viewController->isViewLocked(); }));
    EXPECT_EQ(counter->text(), "50");

    controller()->undoController()->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == parent; }));
    reloadAndWait();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->text() == QLatin1String("Add new.txt"); }))
        << subject->text().toStdString();
}

// Undoing a commit moves HEAD back and stores the commit's message as the draft before the branches
// are read again: a reload of the composer in between, with the store still naming the undone
// commit HEAD, shows that message; it is not the draft of a commit git made after Velto stopped.
TEST_F(CommitViewTest, theMessageAnUndoStoresComesBackThoughTheBranchesAreStillToBeReadAgain)
{
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(waitForCommit(before));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return subject->text().isEmpty() && !viewController->isViewLocked(); }));
    VLGitComposeCommitController& composer = viewController->composeCommitController();
    // The composer must have taken the new commit as the last one, or the reset below would not
    // leave it with an outdated HEAD.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return composer.lastCommitHash() == head(); }));

    // Git is run directly, so the store is not told: it goes on naming the undone commit HEAD.
    // --soft moves the branch alone and leaves new.txt staged. The draft saved next is what an
    // undo leaves in the store.
    git({"reset", "-q", "--soft", "HEAD~"});
    VLCommitMessageDraft undone(repository);
    undone.setSubject(QStringLiteral("Add new.txt"));
    ASSERT_TRUE(undone.save(nullptr));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return VLCommitMessageDraft(repository).hasDraft(); }));
    // Two reads, in this order: the first meets the draft while the store's HEAD is outdated, the
    // second comes after the branches were read again. The message has to survive both.
    composer.reload();
    composer.waitUntilLoaded();
    reloadAndWait();
    composer.waitUntilLoaded();
    drainMainQueue();
    EXPECT_EQ(subject->text().toStdString(), "Add new.txt");
}

// A composer that reads HEAD after an undo, with the store still naming the undone commit HEAD,
// shows the message the undo put back: that commit is no commit git made after Velto stopped. A
// commit undone at once, before the composer had read it, lost its message so.
TEST_F(CommitViewTest, theMessageAnUndoStoresComesBackToAComposerThatReadsTheUndoneCommitFirst)
{
    const QString parent = head();
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(waitForCommit(before));
    const QString undone = head();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !viewController->isViewLocked() &&
               viewController->composeCommitController().lastCommitHash() == undone;
    }));
    // With the view gone, its composer can neither see HEAD move nor take up the draft while the
    // undo runs.
    viewController.reset();
    controller()->undoController()->undo();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return head() == parent && VLCommitMessageDraft(repository).hasDraft(); }));
    drainMainQueue();
    // The store names the undone commit HEAD, as until the branches are read again.
    git({QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--soft"), undone});
    // The branch is put forward, read, and put back at once: the store now names undone as HEAD
    // while git has parent. A later read of the branches would end that state, so none may come
    // before the composer loads.
    reloadAndWait(qint64(VLGitReloadRepositoryOption::Branches));
    git({QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--soft"), parent});

    VLGitComposeCommitController composer(repository);
    composer.reload();
    composer.waitUntilLoaded();
    drainMainQueue();
    // Proves that the outdated HEAD was in fact read; without it the check of the subject would
    // say nothing about this order of events.
    ASSERT_EQ(composer.lastCommitHash(), undone);
    EXPECT_EQ(composer.subject().toStdString(), "Add new.txt");
    EXPECT_TRUE(VLCommitMessageDraft(repository).hasDraft());
}

// A held Alt is a passing amend: the press loads HEAD's message into the empty fields and the
// release takes it out again. The focus decides: with it on the button Alt switches, with it in
// the subject field the same key changes nothing.
TEST_F(CommitViewTest, altOutsideTheFieldsTurnsCommitIntoAmend)
{
    commitButton->setFocus();
    EXPECT_EQ(commitButton->text(), "Commit");
    QTest::keyPress(commitButton, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(commitButton->text(), "Amend");
    EXPECT_TRUE(viewController->composeCommitController().amends());
    EXPECT_EQ(subject->text(), "Initial commit") << "amending shows HEAD's message";
    QTest::keyRelease(commitButton, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(commitButton->text(), "Commit");
    EXPECT_FALSE(viewController->composeCommitController().amends());
    EXPECT_TRUE(subject->text().isEmpty());

    // In the subject field Alt is typing, not a command.
    subject->setFocus();
    QTest::keyPress(subject, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(commitButton->text(), "Commit");
    QTest::keyRelease(subject, Qt::Key_Alt, Qt::NoModifier);
}

// git's amend keeps the commit's author: ticked, the label names that author, and the amended
// commit has them as its author and the repository's identity as its committer.
TEST_F(CommitViewTest, amendingACommitOfAnotherAuthorNamesTheAuthorItKeeps)
{
    auto* amend = window.findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
    auto* identity = window.findChild<QLabel*>(QStringLiteral("committerIdentityLabel"));
    ASSERT_TRUE(amend && identity);
    EXPECT_EQ(identity->text(), "Velto Tester <tester@example.com>");
    // A check box answers only on its box and label, which may be narrower than the widget; four
    // pixels from the left edge lies on the box.
    QTest::mouseClick(amend, Qt::LeftButton, {}, QPoint(4, amend->height() / 2));
    ASSERT_TRUE(amend->isChecked());
    EXPECT_EQ(identity->text(), "Author: Test Author <author@example.com>");
    EXPECT_EQ(identity->toolTip(),
              "Amending keeps the commit's author; Velto Tester <tester@example.com> becomes its committer.");

    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::mouseClick(commitButton, Qt::LeftButton);
    ASSERT_FALSE(waitForCommit(before));
    // There is no -1 here, so the log lists the whole history. One line as the answer shows both
    // the two identities and that the amended commit took the first one's place, where a new
    // commit would give two lines.
    EXPECT_EQ(gitText({QStringLiteral("log"), QStringLiteral("--format=%an <%ae>|%cn <%ce>")}),
              "Test Author <author@example.com>|Velto Tester <tester@example.com>");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !amend->isChecked() && !viewController->isViewLocked(); }));
    EXPECT_EQ(identity->text(), "Velto Tester <tester@example.com>");
}

// Whose commit an amend keeps is read whole, e-mail included, at the column's usual widths: where
// the buttons leave it too little room, the author goes on a line of its own.
TEST_F(CommitViewTest, theAuthorAnAmendKeepsReadsWholeInANarrowColumn)
{
    auto* amend = window.findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
    auto* identity = window.findChild<VLElidingLabel*>(QStringLiteral("committerIdentityLabel"));
    ASSERT_TRUE(amend && identity);
    QTest::mouseClick(amend, Qt::LeftButton, {}, QPoint(4, amend->height() / 2));
    ASSERT_TRUE(amend->isChecked());
    // The window's splitter squeezes the column below its least width as the window narrows.
    window.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    window.setMinimumSize(0, 0);
    for (const int width : {900, 560, 460}) {
        SCOPED_TRACE(width);
        window.resize(width, window.height());
        // resize() only asks the window system; the label is measured once the window has the
        // width and the layout has been served.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return window.width() == width; })) << window.width();
        drainMainQueue();
        EXPECT_EQ(identity->text(), "Author: Test Author <author@example.com>");
        EXPECT_FALSE(identity->isElided()) << identity->elidedText().toStdString();
        EXPECT_FALSE(commitButton->geometry().intersects(identity->geometry()));
    }
}

// Alt is pressed here and its release lost: the composer has to end the quick amend by itself once
// the window is active again. A leftover amend would rewrite HEAD, so the test goes on to commit
// and looks at the parent.
TEST_F(CommitViewTest, anAltReleasedWhileAnotherWindowHadTheKeyboardLeavesNoAmendBehind)
{
    const QString parent = head();
    auto* amend = window.findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
    ASSERT_TRUE(amend);
    commitButton->setFocus();
    // Sent, not simulated: the system's own modifier state never sees this Alt, as it would not
    // see one held while another window had the keyboard.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(commitButton, &altDown);
    ASSERT_EQ(commitButton->text(), "Amend");

    // Alt+F4 on another window, or Alt+Tab away and back: Alt's release reaches no window of ours.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.close();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commitButton->text() == QLatin1String("Commit"); }));
    EXPECT_FALSE(amend->isChecked());
    EXPECT_TRUE(subject->text().isEmpty()) << "HEAD's message is not loaded";

    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::mouseClick(commitButton, Qt::LeftButton);
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(headMessage(), "Add new.txt");
    // After a new commit HEAD~1 is the old HEAD. Had the commit amended, HEAD would have no
    // parent, as it was the repository's first.
    EXPECT_EQ(gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}), parent)
        << "a new commit, HEAD not rewritten";
}

// new.txt is staged and other.txt is not, so the button can do either, and Alt picks Unstage All.
// With both staged there is nothing to stage and it reads Unstage All without Alt; with none
// staged it goes back to Stage All.
TEST_F(CommitViewTest, stageAllStagesEverythingAndReadsUnstageAllWithAltOrWhenNothingIsLeftToStage)
{
    auto* stageButton = window.findChild<QPushButton*>(QStringLiteral("stageAllButton"));
    ASSERT_TRUE(stageButton);
    folders.writeFile(QStringLiteral("repo/other.txt"), "other\n");
    reloadAndWait();
    drainMainQueue();
    EXPECT_EQ(stageButton->text(), "Stage All");
    EXPECT_TRUE(stageButton->isEnabled());

    commitButton->setFocus();
    QTest::keyPress(commitButton, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(stageButton->text(), "Unstage All") << "something is staged";
    QTest::keyRelease(commitButton, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(stageButton->text(), "Stage All");

    // Asks git's index directly, so the check does not rest on the button's text. The names come
    // sorted by path, one a line.
    const auto staged = [this] {
        return gitText({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")});
    };
    QTest::mouseClick(stageButton, Qt::LeftButton);
    // The click only starts the staging. The button's text follows the status read afterwards, so
    // waiting for it keeps git's index from being looked at too early.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stageButton->text() == QLatin1String("Unstage All"); }))
        << "nothing left to stage";
    EXPECT_EQ(staged(), "new.txt\nother.txt");

    QTest::mouseClick(stageButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stageButton->text() == QLatin1String("Stage All"); }));
    EXPECT_EQ(staged(), "");
    drainMainQueue();
    EXPECT_TRUE(stageButton->isEnabled());
}

// A quick amend shows the amended commit's description; releasing Alt takes the message away and
// the emptied description closes with it, not only once a field later loses the focus.
TEST_F(CommitViewTest, releasingAltClosesTheDescriptionTheQuickAmendOpened)
{
    // The two -m become two paragraphs, the subject and the description, and the commit takes the
    // staged new.txt with it. It is made outside the composer, which must therefore be reloaded to
    // amend this commit and not the first one.
    git({QStringLiteral("commit"), QStringLiteral("--allow-empty"), QStringLiteral("-m"), QStringLiteral("Tidy up"),
         QStringLiteral("-m"), QStringLiteral("Why it was tidied.")});
    reloadAndWait();
    viewController->composeCommitController().reload();
    viewController->composeCommitController().waitUntilLoaded();
    auto* body = window.findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    ASSERT_TRUE(body);
    commitButton->setFocus();
    QApplication::processEvents();
    // Closed at first, so that the later checks show what opened it. The focus has to be off the
    // subject field, which opens the description on its own.
    ASSERT_FALSE(body->isVisible());

    QTest::keyPress(commitButton, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(body->toPlainText(), "Why it was tidied.");
    EXPECT_TRUE(body->isVisible());
    QTest::keyRelease(commitButton, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_TRUE(body->toPlainText().isEmpty());
    EXPECT_FALSE(body->isVisible()) << "no empty description left open";
}

// The description opens when the subject takes the focus, under the buttons: Stage All and Commit
// stay where the user saw them; Tab goes on into the description.
TEST_F(CommitViewTest, theButtonsStayPutWhenTheDescriptionOpens)
{
    auto* stageButton = window.findChild<QPushButton*>(QStringLiteral("stageAllButton"));
    auto* body = window.findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    ASSERT_TRUE(stageButton && body);
    commitButton->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(body->isVisible());
    // Mapped to the window, since a position within the parent would stay the same if the parent
    // itself were moved.
    const QPoint before = stageButton->mapTo(&window, QPoint());
    subject->setFocus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return body->isVisible(); }));
    QApplication::processEvents();
    EXPECT_EQ(stageButton->mapTo(&window, QPoint()), before);
    EXPECT_GT(body->mapTo(&window, QPoint()).y(), subject->mapTo(&window, QPoint()).y());
    QTest::keyClick(subject, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), body);
}

// A slow hook keeps git's commit running: the composer says so and keeps its choices as they were
// until git answers; refused, the message stays for another try.
TEST_F(CommitViewTest, aCommitHeldByItsHookReadsCommittingAndARefusalKeepsTheMessage)
{
    auto* identity = window.findChild<QToolButton*>(QStringLiteral("userProfileButton"));
    auto* busy = window.findChild<QProgressBar*>(QStringLiteral("commitProgressIndicator"));
    auto* amend = window.findChild<QCheckBox*>(QStringLiteral("amendCheckbox"));
    ASSERT_TRUE(identity && busy && amend);
    const HeldHook hook(folders.path(QStringLiteral("repo/.git/hooks/pre-commit")), folders.path(QString()));
    // Git runs commit-msg after pre-commit: the commit is first held by the one and, once
    // released, refused by the other, whose exit status 1 makes git give up.
    writeHook(QStringLiteral("commit-msg"), "#!/bin/sh\necho 'Say why' >&2\nexit 1\n");
    const QString before = head();
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    EXPECT_TRUE(identity->isEnabled());
    EXPECT_FALSE(busy->isVisible());
    const auto finished = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::mouseClick(commitButton, Qt::LeftButton);
    // Only a hook that has started proves that git is in the middle of the commit, which the
    // checks below need; the commit then stays there until release().
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }));
    drainMainQueue();
    EXPECT_EQ(commitButton->text().toStdString(), "Committing…");
    EXPECT_FALSE(commitButton->isEnabled());
    EXPECT_FALSE(identity->isEnabled());
    EXPECT_FALSE(amend->isEnabled());
    EXPECT_TRUE(subject->isReadOnly());
    EXPECT_TRUE(busy->isVisible());
    EXPECT_FALSE(counter->isVisible());

    hook.release();
    // ASSERT_TRUE here: a non-null error is wanted, for the hook refuses. HEAD unmoved and the
    // text still there show that nothing was committed and nothing lost.
    ASSERT_TRUE(waitForCommit(finished));
    drainMainQueue();
    EXPECT_EQ(head(), before);
    EXPECT_EQ(subject->text().toStdString(), "Add new.txt");
    EXPECT_EQ(commitButton->text().toStdString(), "Commit");
    EXPECT_TRUE(commitButton->isEnabled());
    EXPECT_TRUE(identity->isEnabled());
    EXPECT_FALSE(subject->isReadOnly());
    EXPECT_FALSE(busy->isVisible());
    EXPECT_TRUE(counter->isVisible());
}

// An empty composer starts with commit.template's text, without the comment lines an edited
// message would lose; a draft wins, and a template that cannot be read leaves the fields empty.
TEST_F(CommitViewTest, anEmptyComposerStartsWithTheCommitTemplateUnlessADraftWins)
{
    auto* body = window.findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    ASSERT_TRUE(body);
    folders.writeFile(QStringLiteral("repo/template.txt"), "Subject line\n\n# Say why.\nBody line\n");
    // A null cleanup unsets commit.cleanup and a null draft clears the stored one. The template
    // has "# Say why." between subject and body: by default the line is dropped, with "verbatim"
    // it stays as the first line of the description.
    const struct {
        const char* name;
        const char* templatePath;
        const char* cleanup;
        const char* draft;
        const char* subject;
        const char* body;
    } cases[] = {
        {"comments stripped", "template.txt", nullptr, nullptr, "Subject line", "Body line"},
        {"comments kept", "template.txt", "verbatim", nullptr, "Subject line", "# Say why.\nBody line"},
        {"a draft wins", "template.txt", nullptr, "My draft", "My draft", ""},
        {"missing file", "gone.txt", nullptr, nullptr, "", ""},
    };
    VLGitComposeCommitController& composer = viewController->composeCommitController();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        git({QStringLiteral("config"), QStringLiteral("commit.template"), QString::fromUtf8(c.templatePath)});
        // The setting of the round before must go, or "verbatim" would carry over from the second
        // case to the third. Git ends with a failure status when asked to unset a key that is not
        // set, as in the first case, hence gitStatus() for this call.
        if (c.cleanup)
            git({QStringLiteral("config"), QStringLiteral("commit.cleanup"), QString::fromUtf8(c.cleanup)});
        else
            folders.gitStatus(
                {QStringLiteral("config"), QStringLiteral("--unset"), QStringLiteral("commit.cleanup")},
                QStringLiteral("repo"));
        VLCommitMessageDraft draft(repository);
        if (c.draft)
            draft.setSubject(QString::fromUtf8(c.draft));
        else
            draft.clear();
        ASSERT_TRUE(draft.save(nullptr));
        composer.reset();
        composer.waitUntilLoaded();
        drainMainQueue();
        EXPECT_EQ(subject->text().toStdString(), c.subject);
        EXPECT_EQ(body->toPlainText().toStdString(), c.body);
    }

    // Committed, the composer starts with the template again.
    git({QStringLiteral("config"), QStringLiteral("commit.template"), QStringLiteral("template.txt")});
    VLCommitMessageDraft none(repository);
    none.clear();
    ASSERT_TRUE(none.save(nullptr));
    composer.reset();
    composer.waitUntilLoaded();
    drainMainQueue();
    ASSERT_EQ(subject->text().toStdString(), "Subject line");
    subject->setFocus();
    // End puts the cursor behind the template's text, so that "Subject line" becomes "Subject line
    // of mine" wherever the cursor stood.
    QTest::keyClick(subject, Qt::Key_End);
    QTest::keyClicks(subject, QStringLiteral(" of mine"));
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::mouseClick(commitButton, Qt::LeftButton);
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(headMessage().toStdString(), "Subject line of mine\n\nBody line");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !viewController->isViewLocked(); }));
    composer.waitUntilLoaded();
    drainMainQueue();
    EXPECT_EQ(subject->text().toStdString(), "Subject line");
}

// A composer closed while it still reads commit.template goes at once: waiting there for the read
// served the window's events meanwhile, and a repository update then reached the half-closed view.
TEST_F(CommitViewTest, aComposerClosedWhileItReadsTheTemplateWaitsForNothing)
{
    // A named pipe makes the read last as long as the test needs: opening it to read blocks until
    // someone opens it to write, so the composer is caught in the middle of its read whatever the
    // machine's speed.
    const QString fifo = folders.path(QStringLiteral("repo/template.fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    git({QStringLiteral("config"), QStringLiteral("commit.template"), QStringLiteral("template.fifo")});
    viewController->composeCommitController().reset();
    // The read holds the pipe until its writer closes it; a failed test still lets it end.
    int writer = -1;
    // If no writer was opened, a reader may still be blocked. Linux opens a pipe O_RDWR without
    // waiting, which lets that reader through, and closing it at once gives the end of file.
    const auto unblock = qScopeGuard([&] {
        if (writer < 0)
            ::close(::open(QFile::encodeName(fifo).constData(), O_RDWR));
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // Without a reader this open fails and gives -1, so it is tried until it succeeds: a
        // descriptor of 0 or more proves that the composer's read has begun.
        writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));
    bool servedWhileClosing = false;
    // Queued, not run: it can run during the reset below only if closing serves the main queue. It
    // then sets the flag and posts the very update that must not reach a closing view. Closing the
    // writer at its end lets the read finish.
    MainQueue::async([&, writer] {
        servedWhileClosing = true;
        VLGitNotificationManager::sharedManager().postRepositoryDidUpdateNotificationWithRepositoryID(
            repository->objectID());
        ::close(writer);
    });
    viewController.reset();
    EXPECT_FALSE(servedWhileClosing);
    // Now the queue is served; the flag turning true shows that the closure had been waiting all
    // along, so the false above was no accident.
    drainMainQueue();
    EXPECT_TRUE(servedWhileClosing);
}

// Unstaging new.txt leaves a message but nothing to commit. The shortcut is tried apart from the
// button, which is disabled; HEAD unmoved and no finish notification show that it started no
// commit.
TEST_F(CommitViewTest, ctrlReturnWithNothingToCommitOnlyBeeps)
{
    git({QStringLiteral("reset"), QStringLiteral("-q")});
    reloadAndWait();
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Nothing staged"));
    EXPECT_FALSE(commitButton->isEnabled());
    const QString before = head();
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    drainMainQueue();
    EXPECT_EQ(head(), before);
    EXPECT_TRUE(notifications.named(VLGitRepositoryDidFinishCommitNotification).isEmpty());
}

// Only white space is no message: Commit stays off and Ctrl+Return commits nothing.
TEST_F(CommitViewTest, aMessageOfOnlyWhiteSpaceIsNoMessage)
{
    auto* body = window.findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    ASSERT_TRUE(body);
    const QString before = head();
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("   "));
    EXPECT_FALSE(commitButton->isEnabled()) << "spaces in the subject";
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    drainMainQueue();
    EXPECT_EQ(head(), before);
    EXPECT_TRUE(notifications.named(VLGitRepositoryDidFinishCommitNotification).isEmpty());

    body->setFocus();
    QTest::keyClicks(body, QStringLiteral(" \t "));
    EXPECT_FALSE(commitButton->isEnabled()) << "white space in both fields";
    // The message counts as a whole: three spaces in the subject above "why" make a message, for
    // the description alone has something to say.
    QTest::keyClicks(body, QStringLiteral("why"));
    EXPECT_TRUE(commitButton->isEnabled()) << "a description under a blank subject";
}

// Nothing leaves the fields before a kill -9: what was typed must already be in the store.
TEST_F(CommitViewTest, whatIsTypedIsStoredAsTheDraftWhileTheFieldKeepsTheFocus)
{
    // A new draft object for each look, so that the store is asked again and not an object filled
    // earlier.
    const auto stored = [&] { return VLCommitMessageDraft(repository); };
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Half a thought"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stored().subject() == QLatin1String("Half a thought"); }))
        << stored().subject().toStdString();

    auto* body = window.findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    ASSERT_TRUE(body);
    QTest::keyClick(subject, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), body);
    QTest::keyClicks(body, QStringLiteral("and the rest"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stored().body() == QLatin1String("and the rest"); }))
        << stored().body().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), body);
}

// A whole message pasted into the subject field, with Windows line ends: its first line is the
// subject, counted alone; the other 99 lines go before the notes already in the description.
TEST_F(CommitViewTest, aMessagePastedIntoTheSubjectKeepsItsFirstLineThereAndTheRestInTheDescription)
{
    auto* body = window.findChild<QPlainTextEdit*>(QStringLiteral("commitBodyTextField"));
    ASSERT_TRUE(body);
    subject->setFocus();
    QTest::keyClick(subject, Qt::Key_Tab);
    QTest::keyClicks(body, QStringLiteral("Notes kept"));
    QString lines;
    // The lines are numbered 1 to 98 and end in a newline: 9 of them have 7 characters and 89 have
    // 8, which makes 63 + 712 = 775 in all, the cursor position expected below.
    for (int line = 1; line <= 98; ++line)
        lines += QStringLiteral("line %1\n").arg(line);
    QApplication::clipboard()->setText(QStringLiteral("Fix the parser\r\n\r\n") +
                                       QString(lines).replace(u'\n', QStringLiteral("\r\n")));
    subject->setFocus();
    QTest::keySequence(subject, QKeySequence::Paste);
    EXPECT_EQ(subject->text(), "Fix the parser");
    // 50 less the 14 characters of "Fix the parser"; the pasted rest does not count.
    EXPECT_EQ(counter->text(), "36");
    // The blank line after the subject is dropped and the line ends become plain newlines. lines
    // ends in a newline already, so the added one makes an empty line between the pasted text and
    // the notes.
    EXPECT_EQ(body->toPlainText(), lines + QStringLiteral("\nNotes kept"));
    EXPECT_EQ(QApplication::focusWidget(), body);
    EXPECT_EQ(body->textCursor().position(), lines.size()) << "after the pasted lines";

    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::keyClick(body, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(headMessage(), QStringLiteral("Fix the parser\n\n") + lines + QStringLiteral("\nNotes kept"));
}

} // namespace

// A Velto killed during a slow hook leaves its draft, yet git goes on and makes the commit: its
// message is not offered again for the next one. Another draft is.
TEST_F(CommitViewTest, theDraftOfACommitGitMadeAfterVeltoStoppedIsDroppedAndAnotherComesBack)
{
    // commitArguments is what git is given in Velto's absence, comesBack whether the stored draft
    // should still be offered. In the second case -s adds a sign-off line, so the commit's message
    // is longer than the draft and yet counts as the same.
    const struct {
        const char* subject;
        const char* body;
        QStringList commitArguments;
        bool comesBack;
    } cases[] = {
        {"Made while Velto was gone", nullptr, {"-m", "Made while Velto was gone"}, false},
        {"Signed off while gone",
         "With a body",
         {"-s", "-m", "Signed off while gone", "-m", "With a body"},
         false},
        {"The next thought", nullptr, {"-m", "Something else"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        VLCommitMessageDraft left(repository);
        left.setSubject(QString::fromUtf8(c.subject));
        left.setBody(c.body ? QString::fromUtf8(c.body) : QString());
        ASSERT_TRUE(left.save(nullptr));
        // The subject doubles as the file's contents, so the file differs in each round and git
        // has something to commit.
        stageFile(QStringLiteral("another.txt"), c.subject);
        // Git is run directly, as a commit that ended without Velto would be; the composer learns
        // of it only from the reload.
        git(QStringList{QStringLiteral("commit"), QStringLiteral("-q")} + c.commitArguments);
        reloadAndWait();
        viewController->composeCommitController().waitUntilLoaded();
        drainMainQueue();
        EXPECT_EQ(subject->text().toStdString(), c.comesBack ? c.subject : "");
        EXPECT_EQ(VLCommitMessageDraft(repository).hasDraft(), c.comesBack);
    }
}

// Read before the branches, the working tree shows the draft git already committed; the new HEAD
// read after it takes the draft out of the fields again.
TEST_F(CommitViewTest, theDraftOfACommitGitMadeIsDroppedThoughTheWorkingTreeWasReadBeforeTheBranches)
{
    VLCommitMessageDraft left(repository);
    left.setSubject(QStringLiteral("Made while Velto was gone"));
    ASSERT_TRUE(left.save(nullptr));
    stageFile(QStringLiteral("another.txt"), "another\n");
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"),
         QStringLiteral("Made while Velto was gone")});
    auto& composer = viewController->composeCommitController();
    // Only the status is read, so the store still has the old HEAD and nothing tells the composer
    // that the draft was committed.
    reloadAndWait(qint64(VLGitReloadRepositoryOption::WorkingTreeStatus));
    composer.waitUntilLoaded();
    drainMainQueue();
    // ASSERT, for the draft must show here first: otherwise the empty field at the end would not
    // prove that reading the branches removed it.
    ASSERT_EQ(subject->text().toStdString(), "Made while Velto was gone");

    reloadAndWait(qint64(VLGitReloadRepositoryOption::Branches));
    composer.waitUntilLoaded();
    drainMainQueue();
    EXPECT_EQ(subject->text().toStdString(), "");
    EXPECT_FALSE(VLCommitMessageDraft(repository).hasDraft());
}

// Follows one profile through the menu: listed and unchecked, chosen, written to the repository's
// own configuration, then undone. "Add User Profile" is offered only while the identity in use
// belongs to no profile, so it is missing after the choice and there after the undo.
TEST_F(CommitViewTest, theIdentityMenuListsTheProfilesAndChoosingOneIsTheRepositorysIdentityUntilUndone)
{
    ASSERT_TRUE(createUserProfile({QStringLiteral("Navy"), QStringLiteral("Grace Hopper"),
                                   QStringLiteral("grace@example.com"), QString()}));
    auto* button = window.findChild<QToolButton*>(QStringLiteral("userProfileButton"));
    ASSERT_TRUE(button && button->menu());
    // Emits aboutToShow itself, so the menu is filled as on opening but does not pop up and block.
    // Matches by the start of the text and answers nullptr if no item fits.
    const auto menuItem = [&](const QString& prefix) -> QAction* {
        button->menu()->aboutToShow();
        for (QAction* action : button->menu()->actions())
            if (action->text().startsWith(prefix))
                return action;
        return nullptr;
    };
    const QString title = QStringLiteral("Navy: Grace Hopper <grace@example.com> (No GPG Key)");
    QAction* profile = menuItem(title);
    ASSERT_TRUE(profile);
    EXPECT_FALSE(profile->isChecked());
    ASSERT_TRUE(menuItem(QStringLiteral("Manage User Profiles…"))->isEnabled());
    const QString before =
        QString::fromUtf8(
            folders.git({QStringLiteral("config"), QStringLiteral("user.name")}, QStringLiteral("repo")))
            .trimmed();

    profile->trigger();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->user()->name() == QLatin1String("Grace Hopper"); }));
    EXPECT_EQ(folders
                  .git({QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("user.email")},
                       QStringLiteral("repo"))
                  .trimmed(),
              "grace@example.com");
    EXPECT_TRUE(menuItem(title)->isChecked());
    // The profile's identity is not offered as a new profile.
    EXPECT_FALSE(menuItem(QStringLiteral("Add User Profile")));

    controller()->undoController()->undo();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->user()->name() != QLatin1String("Grace Hopper"); }));
    EXPECT_EQ(repository->user()->name(), before);
    EXPECT_FALSE(menuItem(title)->isChecked());
    EXPECT_TRUE(menuItem(QStringLiteral("Add User Profile")));
}

namespace {

// A repository that signs its commits with a key whose address is not the committer's.
class NonMatchingKeyTest : public CommitViewTest {
protected:
    void SetUp() override
    {
        CommitViewTest::SetUp();
        fingerprint = gnupg.makeKey(QStringLiteral("Velto Signer <signer@example.com>"));
        config(QStringLiteral("user.email"), QStringLiteral("me@example.com"));
        config(QStringLiteral("user.signingkey"), fingerprint);
        config(QStringLiteral("commit.gpgsign"), QStringLiteral("true"));
        VLGPGKey::gpgKeyWithFingerprint(fingerprint, QStringLiteral("Velto Signer"),
                                        QStringLiteral("signer@example.com"), mainContext());
        ASSERT_TRUE(mainContext().save(nullptr));
        UserDefaults::standardUserDefaults().registerDefaults(
            {{QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail), true}});
        // typeAndCommit() tells by this notification that a commit began without a question.
        notifications.record(VLGitRepositoryDidStartCommitNotification);
        reloadComposer();
    }
    void config(const QString& key, const QString& value)
    {
        folders.git({QStringLiteral("config"), key, value}, QStringLiteral("repo"));
    }
    void reloadComposer()
    {
        // The composer reads what the store has, so the repository is reloaded first; the other
        // way round it could show the old configuration.
        reloadAndWait();
        viewController->composeCommitController().reload();
        viewController->composeCommitController().waitUntilLoaded();
    }
    bool warns() const
    {
        return UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail));
    }
    // Types the subject and clicks Commit; answers the question it raised, if any.
    QMessageBox* typeAndCommit(const QString& message)
    {
        subject->setFocus();
        subject->clear();
        QTest::keyClicks(subject, message);
        const auto started = notifications.named(VLGitRepositoryDidStartCommitNotification).size();
        QTest::mouseClick(commitButton, Qt::LeftButton);
        // The commit waits for gpg's key listing first.
        QMessageBox* shown = nullptr;
        // Two ways to end the wait: a question is visible, or one more commit has started than
        // before the click. The second leaves shown null, which tells the caller that nothing was
        // asked.
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            // Only visible boxes count, because an answered one can still be a child of the window
            // until it is deleted.
            for (QMessageBox* alert : window.findChildren<QMessageBox*>())
                if (alert->isVisible())
                    shown = alert;
            return shown || notifications.named(VLGitRepositoryDidStartCommitNotification).size() > started;
        }));
        return shown;
    }
    static QAbstractButton* button(QMessageBox* alert, const QString& title)
    {
        for (QAbstractButton* candidate : alert->buttons())
            if (candidate->text() == title)
                return candidate;
        return nullptr;
    }

    // Constructed with the fixture and destroyed after TearDown(), so the keys are there for as
    // long as git may sign.
    TemporaryGPGHome gnupg;
    QString fingerprint;
};

} // namespace

// Three tries: cancelled, confirmed with the box ticked, and then not asked at all. The first two
// use the same message and the same staged file, so HEAD staying after the one and moving after
// the other comes from the answer alone.
TEST_F(NonMatchingKeyTest, signingWithAnotherAddressAsksFirstAndTheBoxTurnsTheWarningOff)
{
    ASSERT_TRUE(viewController->composeCommitController().gpgKey());
    EXPECT_FALSE(viewController->composeCommitController().isMatchingGPGProfile());
    const QString parent = head();

    QMessageBox* alert = typeAndCommit(QStringLiteral("Signed elsewhere"));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Do you want to commit with a non-matching GPG key?");
    EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
    EXPECT_EQ(alert->informativeText(),
              "The GPG key's email “signer@example.com” does not match the Git user's email "
              "“me@example.com”. Some services will not validate the signature if these emails are "
              "different.");
    ASSERT_TRUE(alert->checkBox());
    EXPECT_EQ(alert->checkBox()->text(), "Do not show this warning again");
    {
        RecordingURLOpener browser;
        QTest::mouseClick(alert->button(QMessageBox::Help), Qt::LeftButton);
        ASSERT_EQ(browser.openedURLs().size(), 1);
        EXPECT_TRUE(browser.openedURLs()[0].toString().endsWith("/help/integration/gpg/mac"));
        EXPECT_TRUE(alert->isVisible()) << "help leaves the question open";
    }
    QTest::mouseClick(button(alert, QStringLiteral("Cancel")), Qt::LeftButton);
    drainMainQueue();
    EXPECT_EQ(head(), parent) << "cancelled";
    EXPECT_TRUE(warns());

    alert = typeAndCommit(QStringLiteral("Signed elsewhere"));
    ASSERT_TRUE(alert);
    alert->checkBox()->setChecked(true);
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::mouseClick(button(alert, QStringLiteral("Commit")), Qt::LeftButton);
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(headMessage(), "Signed elsewhere");
    // %GF is the fingerprint of the key that made the signature, so the answer Commit really signs
    // with the non-matching key.
    EXPECT_EQ(gitText({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%GF")}),
              fingerprint);
    EXPECT_FALSE(warns()) << "the box turns the warning off";

    stageFile(QStringLiteral("later.txt"), "later\n");
    reloadComposer();
    const auto second = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    EXPECT_FALSE(typeAndCommit(QStringLiteral("No question now")));
    ASSERT_FALSE(waitForCommit(second));
    EXPECT_EQ(headMessage(), "No question now");
}

// A profile with no key must stop the signing itself, not just drop the key: the global signing
// key would still be found while commit.gpgsign is true. So the choice writes false into the
// repository, and undo restores the values it replaced.
TEST_F(NonMatchingKeyTest, aKeylessProfileForTheRepositoryCommitsUnsignedUntilUndone)
{
    // The key stays in effect from the global configuration once the repository's own is gone.
    folders.git({QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.signingkey"),
                 fingerprint});
    ASSERT_TRUE(createUserProfile({QStringLiteral("Site"), QStringLiteral("Bob Builder"),
                                   QStringLiteral("bob@example.com"), QString()}));
    auto* identityButton = window.findChild<QToolButton*>(QStringLiteral("userProfileButton"));
    ASSERT_TRUE(identityButton && identityButton->menu());
    // Without --local the global user.signingkey set above could answer for the repository's own,
    // and the check after the undo would pass without it being restored.
    const auto localValue = [&](const char* key) {
        return QString::fromUtf8(
            folders
                .git({QStringLiteral("config"), QStringLiteral("--local"), QString::fromLatin1(key)},
                     QStringLiteral("repo"))
                .trimmed());
    };

    // The menu is made anew each time it opens.
    const auto chooseBob = [&] {
        identityButton->menu()->aboutToShow();
        QAction* bob = nullptr;
        for (QAction* action : identityButton->menu()->actions())
            if (action->text().startsWith(QStringLiteral("Site: Bob Builder <bob@example.com> (No GPG Key)")))
                bob = action;
        if (!bob)
            return false;
        bob->trigger();
        return pumpMainQueueUntil([&] {
            return repository->user()->name() == QLatin1String("Bob Builder") &&
                   !repository->gpgConfig()->isSigningEnabled();
        });
    };

    ASSERT_TRUE(chooseBob());
    EXPECT_EQ(localValue("commit.gpgsign"), "false");
    controller()->undoController()->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->gpgConfig()->isSigningEnabled(); }));
    EXPECT_EQ(localValue("commit.gpgsign"), "true");
    EXPECT_EQ(localValue("user.signingkey"), fingerprint);
    EXPECT_EQ(localValue("user.email"), "me@example.com");

    ASSERT_TRUE(chooseBob());
    reloadComposer();
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    EXPECT_FALSE(typeAndCommit(QStringLiteral("As Bob"))) << "no key-mismatch question";
    ASSERT_FALSE(waitForCommit(before));
    // %G? gives N for a commit without a signature.
    EXPECT_EQ(gitText({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%an|%G?")}),
              "Bob Builder|N")
        << "made as Bob and signed by nobody";
}

// The profile in use is the one with the repository's key itself, in any letter case: a key the
// repository names by the end of its fingerprint alone is no profile's.
TEST_F(NonMatchingKeyTest, theIdentityMenuChecksTheProfileWithTheRepositorysKeyInAnyLetterCase)
{
    // The profile holds the fingerprint in capitals, the repository in small letters in the first
    // case; the two must still be taken as one key.
    ASSERT_TRUE(createUserProfile({QStringLiteral("Signer"), QStringLiteral("Velto Tester"),
                                   QStringLiteral("me@example.com"), fingerprint.toUpper()}));
    auto* identityButton = window.findChild<QToolButton*>(QStringLiteral("userProfileButton"));
    ASSERT_TRUE(identityButton && identityButton->menu());
    const QString profileTitle =
        QStringLiteral("Signer: Velto Tester <me@example.com> (%1)").arg(fingerprint.right(8).toUpper());
    const struct {
        QString repositoryKey;
        bool isProfileChecked;
    } cases[] = {
        {fingerprint.toLower(), true},
        {fingerprint.right(16), false},
        {fingerprint.right(4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repositoryKey.toStdString());
        config(QStringLiteral("user.signingkey"), c.repositoryKey);
        reloadComposer();
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return repository->user()->gpgKeyFingerprint() == c.repositoryKey; }));
        identityButton->menu()->aboutToShow();
        QStringList checked;
        bool offersNewProfile = false;
        for (QAction* action : identityButton->menu()->actions()) {
            if (action->isChecked())
                checked << action->text();
            offersNewProfile |= action->text().startsWith(QStringLiteral("Add User Profile"));
        }
        // The title shows the last eight digits of a key. right(8) of the four-digit key is all
        // four of them, so the expected title then ends in just those.
        const QString ownIdentity =
            QStringLiteral("Velto Tester <me@example.com> (%1)").arg(c.repositoryKey.right(8));
        // Joined with a bar, the checked items are compared as one text: this also fails if two
        // are checked or none is.
        EXPECT_EQ(checked.join(QLatin1Char('|')).toStdString(),
                  (c.isProfileChecked ? profileTitle : ownIdentity).toStdString());
        EXPECT_EQ(offersNewProfile, !c.isProfileChecked);
    }
}

// The question reads the key the repository signs with as the commit starts: a profile chosen from
// the identity menu changes it, with no reload of the composer in between.
TEST_F(NonMatchingKeyTest, theQuestionFollowsTheKeyOfAProfileChosenJustBefore)
{
    // A second key, this one with the committer's own address, so that one profile matches and the
    // other does not while name and e-mail stay the same.
    const QString mine = gnupg.makeKey(QStringLiteral("Velto Tester <me@example.com>"));
    VLGPGKey::gpgKeyWithFingerprint(mine, QStringLiteral("Velto Tester"), QStringLiteral("me@example.com"),
                                    mainContext());
    ASSERT_TRUE(mainContext().save(nullptr));
    ASSERT_TRUE(createUserProfile({QStringLiteral("Mine"), QStringLiteral("Velto Tester"),
                                   QStringLiteral("me@example.com"), mine}));
    ASSERT_TRUE(createUserProfile({QStringLiteral("Signer"), QStringLiteral("Velto Tester"),
                                   QStringLiteral("me@example.com"), fingerprint}));
    auto* identityButton = window.findChild<QToolButton*>(QStringLiteral("userProfileButton"));
    ASSERT_TRUE(identityButton && identityButton->menu());
    // The wait ends when the repository's record names the expected key. That is the only thing
    // waited for: whether the composer has caught up is left open.
    const auto choose = [&](const QString& title, const QString& key) {
        identityButton->menu()->aboutToShow();
        for (QAction* action : identityButton->menu()->actions())
            if (action->text().startsWith(title))
                action->trigger();
        return pumpMainQueueUntil([&] { return repository->user()->gpgKeyFingerprint() == key; });
    };

    ASSERT_TRUE(choose(QStringLiteral("Mine: "), mine));
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    EXPECT_FALSE(typeAndCommit(QStringLiteral("With my own key"))) << "its key is the committer's";
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(gitText({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%GF")}), mine);

    stageFile(QStringLiteral("later.txt"), "later\n");
    // The reload is for later.txt and comes before the choice, so the composer was last loaded
    // with the other key in place.
    reloadComposer();
    ASSERT_TRUE(choose(QStringLiteral("Signer: "), fingerprint));
    QMessageBox* alert = typeAndCommit(QStringLiteral("With the signer's key"));
    ASSERT_TRUE(alert) << "the signer's key is another address's";
    EXPECT_TRUE(alert->informativeText().startsWith("The GPG key's email “signer@example.com”"));
    QTest::mouseClick(button(alert, QStringLiteral("Cancel")), Qt::LeftButton);
}

// Either setting ends the question: with the key's own address as the committer's nothing differs,
// and with signing off no key is used. A round stages a file named after its setting,
// "user.email.txt" for the first, so that there is something to commit.
TEST_F(NonMatchingKeyTest, aMatchingAddressOrNoSigningCommitsWithoutAsking)
{
    struct Case {
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{"user.email", "signer@example.com"}, Case{"commit.gpgsign", "false"}}) {
        config(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        stageFile(QString::fromLatin1(c.key) + QStringLiteral(".txt"), "x\n");
        reloadComposer();
        const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
        EXPECT_FALSE(typeAndCommit(QString::fromLatin1(c.key))) << c.key;
        ASSERT_FALSE(waitForCommit(before)) << c.key;
        EXPECT_EQ(headMessage(), c.key);
    }
}

// A commit that a hook holds can be stopped from the composer: the hook is ended with git,
// nothing is committed, nothing is shown as a failure and the message stays for another try.
TEST_F(CommitViewTest, aCommitHeldByItsHookIsCancelledFromTheComposerAndTheMessageStays)
{
    // The same button that reads Stage All: while a commit runs it serves as Cancel, and gets its
    // other meaning back afterwards.
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("stageAllButton"));
    ASSERT_TRUE(cancel);
    const HeldHook hook(folders.path(QStringLiteral("repo/.git/hooks/pre-commit")), folders.path(QString()));
    const QString before = head();
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    const auto finished = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::mouseClick(commitButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }));
    drainMainQueue();
    EXPECT_EQ(cancel->text().toStdString(), "Cancel");
    ASSERT_TRUE(cancel->isEnabled());

    QTest::mouseClick(cancel, Qt::LeftButton);
    const ErrorPtr error = waitForCommit(finished);
    drainMainQueue();
    // The hook went with git: its process is gone, or a zombie nobody reaped.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        // The state letter follows the process name in brackets, as in "4711 (sh) Z 1": ") Z "
        // means a zombie. A file that does not open means the process is gone.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(hook.processID()));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    }));
    EXPECT_EQ(head(), before);
    EXPECT_TRUE(presenter->errors.isEmpty()) << "a cancel is no failure";
    EXPECT_EQ(subject->text().toStdString(), "Add new.txt");
    EXPECT_EQ(commitButton->text().toStdString(), "Commit");
    EXPECT_TRUE(commitButton->isEnabled());
    EXPECT_NE(cancel->text().toStdString(), "Cancel");
    EXPECT_FALSE(subject->isReadOnly());
}

// A team's pre-commit hook picks the staged files by pattern, tidies them and stages them again:
// the commit holds the tidied file and nothing is left changed beside it.
TEST_F(CommitViewTest, aPreCommitHookThatPicksStagedFilesByPatternCommitsWhatItTidied)
{
    // Three blanks at the line's end are what the hook takes away; staging again replaces the
    // contents SetUp() had staged.
    stageFile(QStringLiteral("new.txt"), "tidy me   \n");
    // The pattern is quoted for the shell, so git matches it against the staged names, here
    // new.txt. git add then changes the index while the commit is under way, and the commit has to
    // take the index as the hook left it.
    writeHook(QStringLiteral("pre-commit"),
              "#!/bin/sh\nfor f in $(git diff --cached --name-only -- '*.txt'); do\n"
              "  sed -i 's/ *$//' \"$f\" && git add -- \"$f\"\ndone\n");
    reloadAndWait();
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::mouseClick(commitButton, Qt::LeftButton);
    ASSERT_FALSE(waitForCommit(before));
    // git() and not gitText(), whose trimming would hide blanks left at the end.
    EXPECT_EQ(git({QStringLiteral("show"), QStringLiteral("HEAD:new.txt")}).toStdString(), "tidy me\n");
    // Nothing listed means that HEAD, index and working tree agree: the tidied file is neither
    // still staged nor shown as changed.
    EXPECT_EQ(gitText({QStringLiteral("status"), QStringLiteral("--porcelain")}).toStdString(), "");
}
