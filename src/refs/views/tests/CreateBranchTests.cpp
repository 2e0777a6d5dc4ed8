/*
 * Drives the create-branch command over a real git repository and checks what comes of it, both in
 * the sheet's widgets and in the refs git reports. A test opens the sheet with the command, finds
 * it with shownSheet(), types and clicks in it, lets the main queue run, then asks git through
 * hashOf() or folders.git(). The repository, its record and the window come from the fixture and
 * are shared by these steps. The record learns of changes made directly with git through a reload,
 * so settle() stands between such a change and whatever reads the record. Sheets are closed before
 * the next one is looked for, because shownSheet() takes whichever window-modal window is visible.
 */
#include "RefsWindowFixture.h"
#include "VLCollapsableView.h"
#include "VLDialogueViewController.h"
#include "VLDialogueWindowController.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

namespace {

// The create-branch command over a real repository, through its sheet's widgets.
class CreateBranch : public RefsSheetFixture {
protected:
    // Opens the dialogue, fills it and clicks Create Branch; answers the sheet while it is still shown.
    QWidget* create(const QString& name, const QString& start = {})
    {
        // The sheet is looked for by pumping the main queue, so it may open during this call or
        // later from queued work.
        commands().createNewBranch();
        QWidget* sheet = shownSheet();
        EXPECT_TRUE(sheet);
        // An EXPECT records the failure and goes on, and googletest's ASSERT macros cannot be used
        // in a function that returns a value. The explicit return keeps the findChild() calls
        // below from running on null.
        if (!sheet)
            return nullptr;
        QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), name);
        if (!start.isEmpty()) {
            auto* field = sheet->findChild<QLineEdit*>("startingRevisionField");
            // Typed keys are inserted into the text already there: a field holding "main" would
            // end as "mainmain" if it were not emptied first.
            field->clear();
            QTest::keyClicks(field, start);
        }
        // A submitted sheet may already be gone once the queue has drained.
        const QPointer<QWidget> shown(sheet);
        QTest::mouseClick(buttonTitled(sheet, "Create Branch"), Qt::LeftButton);
        drainMainQueue();
        // The pointer is tested before isVisible() because it turns null when the sheet is
        // deleted. A non-null answer therefore means the sheet refused what was typed; null means
        // it closed, or that it did not open, which the EXPECT above has reported.
        return shown && shown->isVisible() ? sheet : nullptr;
    }
};

} // namespace

// Runs through three states of one branch: created at its start, undone and redone while it still
// points there, and undone again after a commit has moved it.
TEST_F(CreateBranch, createsAtTheStartAndUndoDeletesItOnlyWhileItDidNotMove)
{
    // A tag of the same name as the start branch, on another commit, must not be taken for it.
    folders.git({"tag", "main", "HEAD"}, "repo");
    // The tag stays on the old HEAD while this commit moves the branch on, so the two refs called
    // "main" now have different hashes. Git prefers a tag when it resolves the bare name, and
    // without the extra commit a mix-up would go unnoticed.
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "more");
    settle();
    EXPECT_FALSE(create("topic", "main"));
    settle();
    EXPECT_EQ(hashOf("refs/heads/topic"), hashOf("refs/heads/main"));
    // hashOf() asked git; this asks the record, which has the branch thanks to the reload in
    // settle().
    ASSERT_TRUE(record->branchForRefName("topic"));
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Create Branch");

    controller()->undoController()->undo();
    settle();
    EXPECT_TRUE(hashOf("refs/heads/topic").isEmpty());
    controller()->undoController()->redo();
    settle();
    EXPECT_EQ(hashOf("refs/heads/topic"), hashOf("refs/heads/main"));

    // Once a commit was made on it, undo leaves the branch and says why.
    folders.git({"checkout", "-q", "topic"}, "repo");
    folders.writeFile("repo/on-topic.txt", "work\n");
    folders.commitAll("repo", "on topic");
    // Read before the undo, so that the comparison below shows the branch neither deleted nor set
    // back to its start.
    const QString moved = hashOf("refs/heads/topic");
    controller()->undoController()->undo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the failed undo is presented";
    EXPECT_EQ(hashOf("refs/heads/topic"), moved);
    for (QPushButton* button : alert->findChildren<QPushButton*>())
        QTest::mouseClick(button, Qt::LeftButton);
}

// Undone, a branch created tracking leaves no upstream behind for the next branch of its name.
TEST_F(CreateBranch, theUndoOfABranchCreatedTrackingTakesItsUpstreamAlong)
{
    // The steps of create() are written out here because the tracking box has to be ticked between
    // typing the name and submitting.
    commands().createNewBranch();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "topic");
    sheet->findChild<QCheckBox*>("trackCheckBox")->setChecked(true);
    QTest::mouseClick(buttonTitled(sheet, "Create Branch"), Qt::LeftButton);
    settle();
    // Reduces the local configuration to the entries of this one branch, joined by a space: two
    // entries read "branch.topic.remote=. branch.topic.merge=refs/heads/main", none reads "". It
    // asks git anew at each call, so the same lambda serves before and after the undo.
    const auto settings = [&] {
        return QString::fromUtf8(folders.git({"config", "--local", "--list"}, "repo"))
            .split(u'\n')
            .filter(QStringLiteral("branch.topic."))
            .join(u' ')
            .toStdString();
    };
    // A remote of "." is how git records an upstream in the same repository. This has to hold
    // first, or finding no settings after the undo would prove nothing.
    ASSERT_EQ(settings(), "branch.topic.remote=. branch.topic.merge=refs/heads/main");

    controller()->undoController()->undo();
    settle();
    EXPECT_TRUE(hashOf("refs/heads/topic").isEmpty());
    EXPECT_EQ(settings(), "");
    // With --no-track git writes no upstream of its own, so one that showed up here could come
    // only from settings the undo had left behind.
    folders.git({"branch", "--no-track", "topic", "main"}, "repo");
    // for-each-ref prints a line per ref, so a branch without an upstream gives a bare newline. An
    // empty output would mean that the branch itself is missing.
    EXPECT_EQ(folders.git({"for-each-ref", "--format=%(upstream)", "refs/heads/topic"}, "repo"), "\n");
}

// A start that names no commit is answered in the sheet, which keeps what was typed.
TEST_F(CreateBranch, aStartThatNamesNoCommitKeepsTheSheetAsTyped)
{
    QWidget* sheet = create("topic", "no-such-start");
    ASSERT_TRUE(sheet) << "the sheet stays";
    EXPECT_EQ(sheet->findChild<QLineEdit*>("refNameField")->text(), "topic");
    EXPECT_EQ(sheet->findChild<QLineEdit*>("startingRevisionField")->text(), "no-such-start");
    QString shown;
    // Hidden labels are skipped, so the message has to be one the user can see.
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        if (label->isVisible())
            shown += label->text() + QLatin1Char('\n');
    EXPECT_TRUE(shown.contains("\u201cno-such-start\u201d names no commit of this repository."))
        << shown.toStdString();
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    settle();
    // After Cancel the refused attempt has left neither a ref nor a step to undo.
    EXPECT_TRUE(hashOf("refs/heads/topic").isEmpty());
    EXPECT_FALSE(controller()->undoController()->canUndo());
}

// The name and the start pass the dialogue's own checks, so the sheet closes and the refusal comes
// from git, in a second sheet.
TEST_F(CreateBranch, whatGitRefusedShowsOnTheRepositorysWindowInGitsWords)
{
    // Another git holding the new branch's lock.
    folders.writeFile("repo/.git/refs/heads/topic.lock", "");
    EXPECT_FALSE(create("topic", "main"));
    // shownSheet() accepts window-modal windows alone, so an application-modal alert would come
    // back as null and fail the assertion.
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "a sheet on the window, not an application-modal alert";
    QString shown;
    for (const QLabel* label : alert->findChildren<QLabel*>())
        shown += label->text() + QLatin1Char('\n');
    for (const QTextEdit* text : alert->findChildren<QTextEdit*>())
        shown += text->toPlainText() + QLatin1Char('\n');
    EXPECT_TRUE(shown.contains("topic.lock")) << shown.toStdString();
    for (QPushButton* button : alert->findChildren<QPushButton*>())
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(hashOf("refs/heads/topic").isEmpty());
}

TEST_F(CreateBranch, refusesBadNamesInTheDialogue)
{
    // Git keeps "group/member" below "group", so "group" can no longer be a branch; in the other
    // direction the existing branch "main" rules out "main/sub". The reload makes the new branch
    // known to the record before the names are checked.
    folders.git({"branch", "group/member"}, "repo");
    settle();
    // The messages are matched with contains(), so a row may give just the part that tells its
    // reason.
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"main", "A branch with this name already exists"},
        {"group", "A ref group with this name already exists."},
        {"main/sub", "\u201cmain\u201d is a branch, so it cannot hold other branches."},
        {"a..b", "\u201ca..b\u201d is not a valid ref name. A name cannot hold \u201c..\u201d."},
        {"at@{u}", "A name cannot hold \u201c@{\u201d."},
        {"topic.lock", "No part of a name between \u201c/\u201d can end with \u201c.lock\u201d."},
        {"-x", "is not a valid ref name. A name cannot begin with \u201c-\u201d."},
        {"with space", "is not a valid ref name. A name cannot hold spaces."},
        {"HEAD", "\u201cHEAD\u201d cannot be the name of a branch"},
    };
    for (const auto& c : cases) {
        QWidget* sheet = create(QString::fromUtf8(c.name));
        ASSERT_TRUE(sheet) << c.name << ": the dialogue stays";
        auto* dialogue = qobject_cast<VLDialogueWindowController*>(
            VLDialogueWindowController::windowControllerForWindow(sheet));
        ASSERT_TRUE(dialogue);
        EXPECT_TRUE(dialogue->dialogueViewController()->errorMessage().contains(QString::fromUtf8(c.message)))
            << c.name << ": " << dialogue->dialogueViewController()->errorMessage().toStdString();
        // The refused sheet is closed before the next round, whose shownSheet() could otherwise
        // pick it up again.
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        drainMainQueue();
    }
    // The list of local branches shows that none of the refused names was created along the way.
    EXPECT_EQ(QString::fromUtf8(folders.git({"branch", "--format=%(refname)"}, "repo")),
              "refs/heads/group/member\nrefs/heads/main\n");
}

// What the sheet says, and that Create Branch waits for a name it can create, as the user types it.
TEST_F(CreateBranch, aCommitsFullHashReadsFromItsFirstCharacter)
{
    const QString hash = hashOf("refs/heads/main");
    commands().createNewBranch(hash);
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    const auto* start = sheet->findChild<QLineEdit*>("startingRevisionField");
    EXPECT_EQ(start->text(), hash);
    // QLineEdit::setText() leaves the cursor at the end, which scrolls a long text to its last
    // characters, so position 0 has to be set on purpose.
    EXPECT_EQ(start->cursorPosition(), 0) << "the field shows the hash's start";
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    drainMainQueue();
}

// Follows one open sheet through an empty name, a taken one, a free one, a hash as the start and
// no start, checking button, message and tracking box as they change.
TEST_F(CreateBranch, theSheetChecksTheNameAsItIsTypedAndNamesTheBranchItCanTrack)
{
    commands().createNewBranch();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QStringList labels;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Creates a new local branch starting at the given revision."))
        << labels.join('\n').toStdString();
    QPushButton* submit = buttonTitled(sheet, "Create Branch");
    ASSERT_TRUE(submit);
    auto* dialogue = qobject_cast<VLDialogueWindowController*>(
                         VLDialogueWindowController::windowControllerForWindow(sheet))
                         ->dialogueViewController();
    auto* name = sheet->findChild<QLineEdit*>("refNameField");
    auto* track = sheet->findChild<QCheckBox*>("trackCheckBox");
    EXPECT_FALSE(submit->isEnabled()) << "no name yet";
    EXPECT_TRUE(dialogue->errorMessage().isEmpty()) << "an empty name is not an error";
    EXPECT_EQ(track->text(), "Track Branch \u201cmain\u201d");
    EXPECT_TRUE(track->isEnabled());

    QTest::keyClicks(name, "main");
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(dialogue->errorMessage(), "A branch with this name already exists");
    // The keys continue the name already typed: "main" is taken, "main-next" is free, and the same
    // sheet recovers without being reopened.
    QTest::keyClicks(name, "-next");
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_TRUE(dialogue->errorMessage().isEmpty());

    auto* start = sheet->findChild<QLineEdit*>("startingRevisionField");
    // setText() emits textChanged() but not textEdited(), so the tracking box has to follow
    // changes that were not typed as well.
    start->setText(hashOf("refs/heads/main"));
    EXPECT_EQ(track->text(), "Track Branch") << "a commit is no branch to track";
    EXPECT_FALSE(track->isEnabled());
    start->clear();
    // The name is still the valid "main-next", so it is the missing start that turns the button
    // off.
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(dialogue->errorMessage(), "No starting revision given.");
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    drainMainQueue();
    EXPECT_EQ(QString::fromUtf8(folders.git({"branch", "--format=%(refname)"}, "repo")), "refs/heads/main\n");
}

// git refuses to track a git-svn ref ("not a branch"): the sheet offers no tracking of one.
TEST_F(CreateBranch, aSubversionFoldersBranchIsNoBranchToTrack)
{
    const QString svnURL = folders.makeSubversionRepository();
    // The prefix places the Subversion refs below refs/remotes/svn/, which is why the trunk is
    // called "svn/trunk" from here on.
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    settle();
    // The record must know the ref as a remote branch; otherwise tracking would be off merely
    // because the start is unknown.
    ASSERT_TRUE(record->remoteBranchForRefName("svn/trunk"));
    commands().createNewBranch();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* track = sheet->findChild<QCheckBox*>("trackCheckBox");
    sheet->findChild<QLineEdit*>("startingRevisionField")->setText("svn/trunk");
    EXPECT_EQ(track->text(), "Track Branch");
    EXPECT_FALSE(track->isEnabled());
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    drainMainQueue();
}

// A branch made from a remote branch is named as on its remote; from a tag or a commit, by the user.
TEST_F(CreateBranch, theSheetProposesTheRemoteBranchsOwnNameOnly)
{
    const QString remote = folders.makeBareRepository();
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    folders.git({"branch", "feature/login", "main"}, "repo");
    folders.git({"push", "-q", "origin", "feature/login"}, "repo");
    // The push left origin/feature/login behind. Deleting the local branch frees its name, so the
    // sheet can propose it and create it.
    folders.git({"branch", "-D", "feature/login"}, "repo");
    folders.git({"tag", "v1"}, "repo");
    settle();
    // Only the remote's name is taken off the front: "origin/feature/login" gives "feature/login",
    // not "login". The tag and the hash give no name.
    const struct {
        QString start;
        QString proposedName;
    } cases[] = {
        {"origin/feature/login", "feature/login"},
        {"v1", ""},
        {hashOf("refs/heads/main"), ""},
    };
    for (const auto& c : cases) {
        commands().createNewBranch(c.start);
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet) << c.start.toStdString();
        EXPECT_EQ(sheet->findChild<QLineEdit*>("refNameField")->text(), c.proposedName) << c.start.toStdString();
        // An empty proposal leaves the button off, so the rows without one are cancelled below
        // while the first row really creates its branch.
        EXPECT_EQ(buttonTitled(sheet, "Create Branch")->isEnabled(), !c.proposedName.isEmpty())
            << c.start.toStdString();
        click(sheet, c.proposedName.isEmpty() ? "Cancel" : "Create Branch");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
    }
    settle();
    EXPECT_EQ(hashOf("refs/heads/feature/login"), hashOf("refs/heads/main"));
}

// From a remote branch whose name is taken here, the sheet opens saying so; it is as tall as what it
// shows, with no blank band above its buttons, with the refusal and once the name is changed.
TEST_F(CreateBranch, aSheetOpenedWithTheNameTakenLeavesNoBandAboveItsButtons)
{
    const QString remote = folders.makeBareRepository();
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    folders.git({"branch", "feature/login", "main"}, "repo");
    // Unlike in the test above, the local branch stays after the push, so the name proposed for
    // origin/feature/login is taken from the start.
    folders.git({"push", "-q", "origin", "feature/login"}, "repo");
    settle();
    commands().createNewBranch("origin/feature/login");
    const QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    drainMainQueue();
    auto* error = sheet->findChild<QLabel*>("errorMessage");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text(), "A branch with this name already exists");
    // Between the last option and the buttons: the error area and the spacing before and after it.
    QPushButton* cancel = buttonTitled(sheet, "Cancel");
    auto* checkOut = sheet->findChild<QCheckBox*>("checkOutBranchCheckBox");
    QWidget* errorArea = error->parentWidget();
    const int spacing = errorArea->parentWidget()->layout()->spacing();
    // Measures the space left over once the known parts are taken away, in the sheet's coordinates
    // because the widgets may have different parents. With the box ending at 200, an error area of
    // 30, a spacing of 8 and Cancel starting at 246, it is 246 - 200 - 30 - 16 = 0.
    const auto bandAboveButtons = [&] {
        return cancel->mapTo(sheet, QPoint()).y() - checkOut->mapTo(sheet, QPoint(0, checkOut->height())).y() -
               errorArea->height() - 2 * spacing;
    };
    EXPECT_GT(errorArea->height(), 0);
    EXPECT_LE(bandAboveButtons(), 1) << "with the refusal";

    // Without an animation the error area collapses at once, so its height can be read right after
    // the typing instead of somewhere on the way to zero.
    qobject_cast<VLDialogueWindowController*>(VLDialogueWindowController::windowControllerForWindow(sheet))
        ->dialogueViewController()
        ->errorView()
        ->setAnimationDuration(0);
    // The keys go to the end of the proposed name and make it "feature/login-2", which is free.
    QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), "-2");
    EXPECT_EQ(errorArea->height(), 0);
    drainMainQueue();
    EXPECT_LE(bandAboveButtons(), 1) << "once the name is free";
    click(sheet, "Cancel");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
}
