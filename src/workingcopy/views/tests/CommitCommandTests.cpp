/*
 * Runs the commit and reword commands on real git repositories and compares what git, the undo
 * controller, the message draft and the shown errors say afterwards. The fixtures build on each
 * other: the plain commit fixture is extended for a detached HEAD, for signing with a temporary
 * key and for rewording in a history of three commits. Commands finish asynchronously, so a test
 * starts one, pumps the main queue until its effect or an error appears, and only then compares.
 * Changes made with git directly are followed by a reload where the command needs the repository
 * record to know of them.
 */
#include "CommitFixture.h"

#include "KDCoreDataStore.h"
#include "RepositoryFingerprint.h"
#include "VLCommitMessageDraft.h"
#include "VLCoreDataInitializer.h"
#include "VLGitCommitOperation.h"
#include "VLGitErrors.h"
#include "VLGitGPGConfig.h"
#include "VLGitRepositorySettings.h"
#include "VLUndoController.h"

#include "ZODivMergeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <signal.h>

namespace {

class CommitCommandTest : public CommitFixture {
protected:
    // Makes a new draft object at each call, so an expectation does not rest on an object made
    // before a commit or an undo.
    VLCommitMessageDraft draft() const { return VLCommitMessageDraft(repository); }
    // What git itself printed, kept in the error's user info. A null error gives an empty string,
    // so a following contains() check fails instead of crashing.
    QString gitErrorMessage(const ErrorPtr& error) const
    {
        return error ? error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString()
                     : QString();
    }
};

TEST_F(CommitCommandTest, aCommitIsUndoneIntoTheStagedChangesAndItsMessageIntoTheDraftThenRedone)
{
    const QString parent = head();
    stageFile(QStringLiteral("new.txt"), "new\n");
    ASSERT_FALSE(commit(QStringLiteral("Add a file\n\nWith a body.")));
    EXPECT_EQ(headMessage(), "Add a file\n\nWith a body.");
    const QString commitHash = head();
    VLUndoController* undo = controller()->undoController();
    ASSERT_TRUE(undo && undo->canUndo());
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Commit");

    undo->undo();
    // The undo runs after undo() has returned. HEAD and the draft are both awaited, because HEAD
    // being back at the parent does not yet prove that the message has been put back.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == parent && draft().hasDraft(); }));
    EXPECT_EQ(gitText({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")}),
              "new.txt");
    EXPECT_EQ(draft().subject(), "Add a file");
    EXPECT_EQ(draft().body(), "With a body.");
    ASSERT_TRUE(undo->canRedo());

    // The first commit has already posted its notification. The count taken before the redo lets
    // the wait tell the redo's notification from that one.
    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    undo->redo();
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(headMessage(), "Add a file\n\nWith a body.");
    // A commit's hash also covers its committer time, so the redone commit may get another hash
    // than the first one. The test asks only that HEAD has left the parent.
    EXPECT_NE(head(), parent);
    EXPECT_FALSE(draft().hasDraft()) << "a redone commit empties the draft";
    EXPECT_TRUE(undo->canUndo());
    Q_UNUSED(commitHash)
}

TEST_F(CommitCommandTest, undoIsRefusedOnceHEADMovedOn)
{
    stageFile(QStringLiteral("new.txt"), "new\n");
    ASSERT_FALSE(commit(QStringLiteral("Mine")));
    // This commit is made by git outside the command, so the undo step still stands for “Mine”
    // while HEAD is already one commit further. Going back to the parent of “Mine” now would drop
    // the outside commit from the branch.
    folders.writeFile(QStringLiteral("repo/other.txt"), "other\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Made outside"));
    const QString outside = head();

    controller()->undoController()->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !presenter->errors.isEmpty(); }));
    EXPECT_EQ(head(), outside) << "the outside commit stays";
    EXPECT_TRUE(
        presenter->errors.last()->localizedFailureReason().contains(QStringLiteral("no longer at commit")));
    // A refused undo must leave no trace: nothing to redo, and no message moved into the draft.
    EXPECT_FALSE(controller()->undoController()->canRedo());
    EXPECT_FALSE(draft().hasDraft());
}

// Checking out another branch moves HEAD off the commit: the refused undo keeps its step, which
// runs once the commit's branch is checked out again.
TEST_F(CommitCommandTest, aRefusedUndoKeepsItsStepForWhenHEADIsBackAtTheCommit)
{
    // The branch “other” is made before the commit, so it points at this parent. That is why HEAD
    // is expected at the parent after the checkout, although nothing was undone.
    const QString parent = head();
    folders.git({QStringLiteral("branch"), QStringLiteral("other")}, QStringLiteral("repo"));
    stageFile(QStringLiteral("new.txt"), "new\n");
    ASSERT_FALSE(commit(QStringLiteral("Mine")));
    const QString mine = head();
    folders.git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("other")},
                QStringLiteral("repo"));
    reloadAndWait();
    VLUndoController* undo = controller()->undoController();

    undo->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !presenter->errors.isEmpty(); }));
    EXPECT_TRUE(
        presenter->errors.last()->localizedFailureReason().contains(QStringLiteral("no longer at commit")));
    // The error and the return of the step need not come at the same moment, so the step is
    // awaited on its own before its title is read.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return undo->canUndo(); }));
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Commit");
    EXPECT_EQ(head(), parent) << "the other branch stays where it was";

    folders.git({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main")},
                QStringLiteral("repo"));
    // The record must learn that main is checked out again before the second try; then HEAD is the
    // commit the step was made for, and the same step goes through.
    reloadAndWait();
    ASSERT_EQ(head(), mine);
    undo->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == parent; }));
    EXPECT_EQ(gitText({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")}),
              "new.txt");
}

// A root commit has no parent to move the branch back to, which is what the undo of a commit does
// in the tests above.
TEST_F(CommitCommandTest, theFirstCommitOfARepositoryHasNoUndoStep)
{
    folders.git({QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main"),
                 folders.path(QStringLiteral("empty"))});
    // From here on the fixture's helpers work with the record of the new repository. It gets a
    // user name and an address of its own, without which git could refuse the commit.
    repository = makeRecord(QStringLiteral("empty"));
    folders.writeFile(QStringLiteral("empty/a.txt"), "a\n");
    folders.git({QStringLiteral("add"), QStringLiteral("a.txt")}, QStringLiteral("empty"));
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("T")},
                QStringLiteral("empty"));
    folders.git({QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("t@example.com")},
                QStringLiteral("empty"));
    reloadAndWait();
    ASSERT_FALSE(commit(QStringLiteral("Root")));
    EXPECT_EQ(QString::fromUtf8(folders.git({QStringLiteral("log"), QStringLiteral("--format=%s")},
                                            QStringLiteral("empty")))
                  .trimmed(),
              "Root");
    EXPECT_FALSE(controller()->undoController()->canUndo());
}

TEST_F(CommitCommandTest, hooksRunAndAFailingOneKeepsTheMessageAndShowsItsOutput)
{
    stageFile(QStringLiteral("new.txt"), "new\n");
    const QString before = head();
    // git runs pre-commit before it makes the commit and gives up when the hook ends with a status
    // other than 0. What the hook writes to stderr is the only explanation the user can get.
    writeHook(QStringLiteral("pre-commit"), "#!/bin/sh\necho 'lint found 3 problems' >&2\nexit 1\n");
    const ErrorPtr error = commit(QStringLiteral("Blocked"));
    ASSERT_TRUE(error);
    EXPECT_EQ(head(), before);
    EXPECT_TRUE(gitErrorMessage(error).contains(QStringLiteral("lint found 3 problems")));
    // Exactly one error: the failure is shown once, not once by the operation and again by the
    // command.
    ASSERT_EQ(presenter->errors.size(), 1);
    EXPECT_FALSE(controller()->undoController()->canUndo()) << "a failed commit loses its step";

    // The failing hook has to go first, or it would block this commit too. The blocked commit left
    // new.txt in the index, so nothing needs to be staged again.
    QFile::remove(folders.path(QStringLiteral("repo/.git/hooks/pre-commit")));
    // git passes commit-msg the path of the file holding the message and takes the message from
    // that file afterwards, so the hook's text is stored in place of “Original”.
    writeHook(QStringLiteral("commit-msg"), "#!/bin/sh\nprintf 'Rewritten by the hook\\n' > \"$1\"\n");
    ASSERT_FALSE(commit(QStringLiteral("Original")));
    EXPECT_EQ(headMessage(), "Rewritten by the hook");
}

// A hook that refuses speaks in lines of its own (a linter's findings, one a line): the alert shows
// them as lines, and of a long report only its beginning, so that the alert stays on the screen; the
// whole report is under Git Error Message.
TEST_F(CommitCommandTest, aRefusingHooksLinesAreShownAsLinesAndALongReportOnlyItsBeginning)
{
    // Each finding names its number twice, as in “error: src/file7.c:7: unused variable”: a single
    // arg() fills both places.
    QStringList manyFindings;
    for (int line = 1; line <= 40; ++line)
        manyFindings.append(QStringLiteral("error: src/file%1.c:%1: unused variable").arg(line));
    // Of the 40 findings the alert is to show the first 12, without their leading “error: ”. The
    // full text, prefixes included, is compared further down.
    QStringList firstFindings = manyFindings.mid(0, 12);
    for (QString& finding : firstFindings)
        finding.remove(0, QStringLiteral("error: ").size());
    struct Case {
        QString hookOutput;
        QString shownReason;
    };
    for (const auto& [hookOutput, shownReason] :
         {Case{QStringLiteral("src/a.c:1: missing semicolon\nsrc/b.c:2: unused variable\n"),
               QStringLiteral("Git said: src/a.c:1: missing semicolon\nsrc/b.c:2: unused variable")},
          Case{manyFindings.join(u'\n') + u'\n', QStringLiteral("Git said: ") + firstFindings.join(u'\n') +
                                                     QStringLiteral("\n… (the rest under Git Error Message)")}}) {
        // git runs pre-commit at the top of the working tree, so the hook finds report.txt by its
        // bare name. The report goes through a file rather than the script, which spares it the
        // shell's quoting.
        folders.writeFile(QStringLiteral("repo/report.txt"), hookOutput.toUtf8());
        writeHook(QStringLiteral("pre-commit"), "#!/bin/sh\ncat report.txt >&2\nexit 1\n");
        stageFile(QStringLiteral("new.txt"), "new\n");
        const QString before = head();
        // Errors of the round before are dropped, so the count of one below holds for this commit
        // alone.
        presenter->errors.clear();
        const ErrorPtr error = commit(QStringLiteral("Blocked"));
        ASSERT_TRUE(error);
        EXPECT_EQ(head(), before);
        ASSERT_EQ(presenter->errors.size(), 1);
        EXPECT_EQ(presenter->errors.last()->localizedFailureReason().toStdString(), shownReason.toStdString());
        // The complete output, down to its last line break, stays in the error even where the
        // shown reason was cut after 12 lines.
        EXPECT_EQ(gitErrorMessage(error), hookOutput);
    }
}

TEST_F(CommitCommandTest, amendAndSignOffReachGit)
{
    // HEAD~0 is HEAD itself, here the commit that “First” is made on. After the amend HEAD~1 must
    // be this commit again; had git added a commit instead of replacing one, HEAD~1 would be
    // “First”.
    const QString parentOfHead = gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~0")});
    stageFile(QStringLiteral("first.txt"), "1\n");
    ASSERT_FALSE(commit(QStringLiteral("First"), VLGitCommitOptionSignOff));
    EXPECT_EQ(headMessage(), "First\n\nSigned-off-by: Velto Tester <tester@example.com>");
    const QString first = head();

    stageFile(QStringLiteral("second.txt"), "2\n");
    // Bits beyond the two options never reach git.
    ASSERT_FALSE(commit(QStringLiteral("First, amended"), VLGitCommitOptionAmend | 8));
    EXPECT_NE(head(), first);
    EXPECT_EQ(headMessage(), "First, amended");
    EXPECT_EQ(gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}), parentOfHead);
    // The empty format leaves out the commit's header, so only the file names remain. Both are
    // there because the amended commit takes over first.txt and adds second.txt.
    EXPECT_EQ(gitText({QStringLiteral("show"), QStringLiteral("--format="), QStringLiteral("--name-only"),
                       QStringLiteral("HEAD")}),
              "first.txt\nsecond.txt");

    // Undoing the amend brings the commit it replaced back, the amended changes staged.
    controller()->undoController()->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == first; }));
    EXPECT_EQ(gitText({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")}),
              "second.txt");
}

// The user's commit settings never make git store other than what the composer held.
TEST_F(CommitCommandTest, theMessageIsStoredAsTypedWhateverTheUsersCommitSettingsSay)
{
    folders.writeFile(QStringLiteral("template.txt"), "Template subject\n\n# the template's comment\n");
    // Each part of the message is open to one of the settings: the # line is a comment to git's
    // default comment character, the ; line is one once core.commentChar is “;”, and the é is
    // encoded differently in ISO-8859-1.
    const QString typed = QStringLiteral("Café au lait\n\n#42 is fixed\n; so is ;7");
    const QList<QStringList> cases{
        {QStringLiteral("commit.cleanup=strip")},
        {QStringLiteral("commit.cleanup=strip"), QStringLiteral("core.commentChar=;")},
        {QStringLiteral("commit.cleanup=strip"), QStringLiteral("core.commentChar=auto")},
        {QStringLiteral("commit.cleanup=scissors")},
        {QStringLiteral("i18n.commitEncoding=ISO-8859-1")},
        {QStringLiteral("commit.template=") + folders.path(QStringLiteral("template.txt")),
         QStringLiteral("commit.verbose=true"), QStringLiteral("commit.status=false")},
    };
    // A setting is split at its first “=”: “commit.cleanup=strip” gives the key commit.cleanup and
    // the value strip. The value takes all that follows, so a template path holding another “=”
    // stays whole.
    for (const QStringList& settings : cases) {
        for (const QString& setting : settings)
            git({QStringLiteral("config"), setting.section(u'=', 0, 0), setting.section(u'=', 1)});
        // The file's contents are the settings themselves. They differ from case to case, so each
        // commit has a change to store; git would refuse one without.
        stageFile(QStringLiteral("new.txt"), settings.join(u' ').toUtf8());
        ASSERT_FALSE(commit(typed)) << settings.join(u' ').toStdString();
        EXPECT_EQ(headMessage().toStdString(), typed.toStdString()) << settings.join(u' ').toStdString();
        // The settings are taken out again, so that a case is tested with its own settings and not
        // with those of the cases before it.
        for (const QString& setting : settings)
            git({QStringLiteral("config"), QStringLiteral("--unset"), setting.section(u'=', 0, 0)});
    }
}

TEST_F(CommitCommandTest, aMissingIdentityFailsWithGitsExplanation)
{
    git({QStringLiteral("config"), QStringLiteral("--unset"), QStringLiteral("user.name")});
    git({QStringLiteral("config"), QStringLiteral("--unset"), QStringLiteral("user.email")});
    // Without user.useConfigOnly git may put an identity together from the system's user and host
    // names, and the commit could go through.
    git({QStringLiteral("config"), QStringLiteral("user.useConfigOnly"), QStringLiteral("true")});
    stageFile(QStringLiteral("new.txt"), "new\n");
    const ErrorPtr error = commit(QStringLiteral("Who am I"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(gitErrorMessage(error).contains(QStringLiteral("user.email")));
}

class DetachedHeadCommitTest : public CommitCommandTest {
protected:
    // Lets the fixture start from a repository whose HEAD points at a commit and not at a branch;
    // the tests of this class need no checkout of their own.
    std::optional<RepositoryState> initialState() const override { return RepositoryState::DetachedHead; }
};

TEST_F(DetachedHeadCommitTest, aDetachedHEADAsksFirst)
{
    stageFile(QStringLiteral("new.txt"), "new\n");
    const QString before = head();
    // Cancel comes first: it must leave the file staged, and the second round commits that same
    // file. In the other order nothing would be left to commit when Cancel is tried.
    for (const char* button : {"Cancel", "Commit"}) {
        const auto finished = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
        // The command is started without waiting for its end, since the alert has to be found and
        // answered before there can be a commit.
        commands().commitWithMessage(QStringLiteral("On a detached HEAD"), 0);
        QMessageBox* alert = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            alert = window.findChild<QMessageBox*>();
            return alert && alert->isVisible();
        }));
        EXPECT_EQ(alert->text(), "Commit to Detached HEAD");
        for (QAbstractButton* candidate : alert->buttons())
            if (candidate->text() == QLatin1String(button))
                candidate->click();
        if (QLatin1String(button) == QLatin1String("Cancel")) {
            // Work that Cancel may have queued gets its turn here. Without this a commit started
            // by mistake might not show yet when HEAD is compared.
            drainMainQueue();
            EXPECT_EQ(head(), before);
            EXPECT_FALSE(controller()->undoController()->canUndo());
            // Waits for the old alert to be gone. The next round looks for an alert by its type
            // alone and could otherwise pick up this one.
            ASSERT_TRUE(pumpMainQueueUntil([&] { return !window.findChild<QMessageBox*>(); }));
        } else {
            ASSERT_FALSE(waitForCommit(finished));
            EXPECT_EQ(headMessage(), "On a detached HEAD");
        }
    }
}

class SigningTest : public CommitCommandTest {
protected:
    void SetUp() override
    {
        CommitCommandTest::SetUp();
        ASSERT_TRUE(gnupgHome.isValid());
        // Processes started from here on inherit the variable, so gpg and the gpg that git runs
        // both use the temporary keyring and leave the user's own keys alone.
        qputenv("GNUPGHOME", QFile::encodeName(gnupgHome.path()));
        QProcess gpg;
        // Batch mode and the loopback pinentry take the passphrase from the arguments, so no
        // dialog waits for an answer. The key never expires.
        gpg.start(QStringLiteral("gpg"),
                  {QStringLiteral("--batch"), QStringLiteral("--pinentry-mode"), QStringLiteral("loopback"),
                   QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-gen-key"),
                   QStringLiteral("Velto Tester <tester@example.com>"), QStringLiteral("default"),
                   QStringLiteral("default"), QStringLiteral("never")});
        // Making a key can take long on a slow machine, hence a minute instead of QProcess's
        // default of 30 seconds.
        ASSERT_TRUE(gpg.waitForFinished(60000));
        ASSERT_EQ(gpg.exitCode(), 0) << gpg.readAllStandardError().toStdString();
        git({QStringLiteral("config"), QStringLiteral("user.signingkey"),
             QStringLiteral("tester@example.com")});
    }
    void TearDown() override
    {
        // gpgconf finds the agent through GNUPGHOME, so the agent is ended while the variable is
        // still set. After unsetting it the command would reach the agent of the user's default
        // keyring, and the test's own would go on running.
        QProcess::execute(QStringLiteral("gpgconf"), {QStringLiteral("--kill"), QStringLiteral("gpg-agent")});
        qunsetenv("GNUPGHOME");
        CommitCommandTest::TearDown();
    }
    QTemporaryDir gnupgHome;
};

TEST_F(SigningTest, aGitBooleanTurnsSigningOnAndAFailingGPGKeepsTheMessage)
{
    // “yes” is one of the spellings git accepts for true. A reader of the configuration that
    // compared with “true” alone would take signing for switched off.
    git({QStringLiteral("config"), QStringLiteral("commit.gpgsign"), QStringLiteral("yes")});
    reloadAndWait();
    ASSERT_TRUE(repository->gpgConfig());
    EXPECT_TRUE(repository->gpgConfig()->isSigningEnabled());

    stageFile(QStringLiteral("signed.txt"), "signed\n");
    ASSERT_FALSE(commit(QStringLiteral("Signed")));
    // %G? is git's verdict on the signature, and G stands for a good one. A commit that was stored
    // unsigned would give N.
    EXPECT_EQ(gitText({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%G?")}), "G");

    // /bin/false ends with a failure at once, which git takes as a failed signature. The commit
    // must then fail as a whole; storing it unsigned would move HEAD.
    git({QStringLiteral("config"), QStringLiteral("gpg.program"), QStringLiteral("/bin/false")});
    stageFile(QStringLiteral("unsigned.txt"), "unsigned\n");
    const QString before = head();
    const ErrorPtr error = commit(QStringLiteral("Cannot sign"));
    ASSERT_TRUE(error);
    EXPECT_EQ(head(), before);
    EXPECT_TRUE(gitErrorMessage(error).contains(QStringLiteral("gpg")));
}

TEST_F(CommitCommandTest, aDraftIsStoredInTheModelStore)
{
    VLCommitMessageDraft written(repository);
    written.setSubject(QStringLiteral("Half done"));
    written.setBody(QStringLiteral(""));
    ASSERT_TRUE(written.save(nullptr));

    // Read back from the file, not from a context that saw the change.
    const auto context =
        VLCoreDataInitializer::makeCommandContext(backgroundContext(), QStringLiteral("Check"));
    QString subject;
    // Starts with a text that is not empty, so the check for an empty body further down passes
    // only if the body was really read from the record.
    QString body = QStringLiteral("unset");
    // The block runs to its end before the call returns, which is why it may fill the local
    // variables by reference.
    context->performAndWait([&] {
        const auto record = std::dynamic_pointer_cast<VLGitRepository>(
            context->existingObjectWithID(repository->objectID(), nullptr));
        ASSERT_TRUE(record && record->settings());
        subject = record->settings()->commitSubjectDraft();
        body = record->settings()->value(QStringLiteral("commitBodyDraft")).toString();
    });
    EXPECT_EQ(subject, "Half done");
    EXPECT_TRUE(body.isEmpty());
    drainMainQueue();
    const VLCommitMessageDraft read(repository);
    EXPECT_EQ(read.subject(), "Half done");
    // A subject alone makes a draft, even with an empty body.
    EXPECT_TRUE(read.hasDraft());
}

} // namespace

namespace {

// Works on a history of three commits: “Initial commit”, “Add second” and “Add third”, with HEAD
// at the last. Rewording HEAD~1 therefore also makes the commit above it anew.
class RewordTest : public CommitCommandTest {
protected:
    void SetUp() override
    {
        CommitCommandTest::SetUp();
        // The editor program is built beside the application.
        ZODivMergeManager::setEditorToolPath(QDir(QCoreApplication::applicationDirPath())
                                                 .filePath(QStringLiteral("../../app/velto-git-editor")));
        for (const char* name : {"second", "third"}) {
            folders.writeFile(QStringLiteral("repo/%1.txt").arg(QLatin1String(name)), name);
            folders.commitAll(QStringLiteral("repo"), QStringLiteral("Add %1").arg(QLatin1String(name)));
        }
        reloadAndWait();
    }
    void TearDown() override
    {
        // The path is static and outlives the fixture, so it is cleared for the tests that run
        // afterwards in the same process.
        ZODivMergeManager::setEditorToolPath({});
        CommitCommandTest::TearDown();
    }
    // The tree hashes of the commits, newest first. A reword changes the hashes of commits but not
    // of their trees, so an equal list proves that each commit still holds the same files.
    QString trees() const { return gitText({QStringLiteral("log"), QStringLiteral("--format=%T")}); }
    // The subjects, newest first, in a single line: “Add third|Add second|Initial commit” is the
    // history as SetUp() leaves it.
    QString subjects() const
    {
        return gitText({QStringLiteral("log"), QStringLiteral("--format=%s")}).replace(u'\n', u'|');
    }
    RepositoryFingerprint fingerprint() const
    {
        return RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    }
    // Something staged, changed again since, a new file staged, a change not staged, a file
    // removed and an untracked one: what a rewrite must leave as it found it.
    void makeLocalChanges()
    {
        // third.txt now differs between HEAD, the index and the working tree. A rewrite that
        // restored the changes without the index, or staged all of them, would show in a
        // comparison.
        stageFile(QStringLiteral("third.txt"), "staged one way\n");
        folders.writeFile(QStringLiteral("repo/third.txt"), "changed again in the files\n");
        stageFile(QStringLiteral("added.txt"), "a new staged file\n");
        folders.writeFile(QStringLiteral("repo/second.txt"), "changed, not staged\n");
        git({QStringLiteral("rm"), QStringLiteral("--quiet"), QStringLiteral("--"),
             QStringLiteral("README.md")});
        folders.writeFile(QStringLiteral("repo/untracked.txt"), "untracked\n");
    }
    // The error the reword ended with, as the user is shown it.
    ErrorPtr rewordAndWaitForError(const QString& revision, const QString& message)
    {
        // Counts the errors before the command, since earlier ones may still be in the list. The
        // wait is checked with EXPECT because ASSERT cannot be used in a function that returns a
        // value; when no error comes, the result is null and the caller's ASSERT ends the test.
        const auto before = presenter->errors.size();
        commands().performEditCommitMessage(revision, message);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return presenter->errors.size() > before; }));
        reloadAndWait();
        return presenter->errors.size() > before ? presenter->errors.last() : nullptr;
    }
    void rewordAndWait(const QString& revision, const QString& message)
    {
        const QString before = head();
        commands().performEditCommitMessage(revision, message);
        // HEAD moves through the rebase's own commits before the branch does.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            // A moved HEAD alone may still be in the middle of the rebase, so the undo controller
            // has to be unlocked as well. An error ends the wait at once instead of letting it run
            // out.
            return (head() != before && !controller()->undoController()->isLocked()) ||
                   !presenter->errors.isEmpty();
        }));
        // A failing ASSERT leaves only this helper, not the test that called it; the checks after
        // the call still run.
        ASSERT_TRUE(presenter->errors.isEmpty())
            << presenter->errors.first()->debugDescription().toStdString();
        reloadAndWait();
    }
};

TEST_F(RewordTest, rewordingHEADOrAnOlderCommitChangesOnlyItsMessageAndIsUndone)
{
    const QString treesBefore = trees();
    folders.writeFile(QStringLiteral("repo/third.txt"), "local change\n");
    git({QStringLiteral("add"), QStringLiteral("third.txt")});

    // HEAD is reworded while a change is staged. An ordinary amend would take that change into the
    // commit, which the comparison of the trees would show.
    rewordAndWait(QStringLiteral("HEAD"), QStringLiteral("Add the third\n\n# not a comment to git"));
    EXPECT_EQ(subjects(), "Add the third|Add second|Initial commit");
    EXPECT_EQ(headMessage(), "Add the third\n\n# not a comment to git");
    EXPECT_EQ(trees(), treesBefore) << "the staged change stays out of the reworded commit";

    // Rewording HEAD left its parent as it was, so HEAD~1 is still the first “Add second”. Its
    // reword is the case in which the commit above has to be made again.
    const QString second = gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")});
    rewordAndWait(second, QStringLiteral("Add the second"));
    EXPECT_EQ(subjects(), "Add the third|Add the second|Initial commit");
    EXPECT_EQ(trees(), treesBefore);
    // Compares the files with HEAD whether staged or not, so third.txt alone means that the change
    // survived and nothing else came with it.
    EXPECT_EQ(gitText({QStringLiteral("diff"), QStringLiteral("HEAD"), QStringLiteral("--name-only")}),
              "third.txt")
        << "local changes come back after the rewrite";

    VLUndoController* undo = controller()->undoController();
    ASSERT_TRUE(undo->canUndo());
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Edit Commit Message");
    // Only the last reword is taken back: “Add the third” from the first one stays, and “Add
    // second” returns below it.
    undo->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return subjects() == QLatin1String("Add the third|Add second|Initial commit");
    })) << subjects().toStdString();
}

TEST_F(RewordTest, aRewordedMessageIsStoredAsTypedWhateverTheUsersCommitSettingsSay)
{
    git({QStringLiteral("config"), QStringLiteral("commit.cleanup"), QStringLiteral("strip")});
    git({QStringLiteral("config"), QStringLiteral("i18n.commitEncoding"), QStringLiteral("ISO-8859-1")});
    const QString typed = QStringLiteral("Café au lait\n\n#42 is fixed");
    // Covers the reword of HEAD and that of an older commit. Both names are relative to HEAD, so
    // they still fit after the first round has replaced HEAD.
    for (const QString& revision : {QStringLiteral("HEAD"), QStringLiteral("HEAD~1")}) {
        rewordAndWait(revision, typed);
        // i18n.commitEncoding is also git's default for the encoding of log output, so UTF-8 is
        // asked for explicitly; otherwise the é would come back as a Latin-1 byte. After
        // --end-of-options the revision cannot be read as an option.
        EXPECT_EQ(gitText({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--encoding=UTF-8"),
                           QStringLiteral("--format=%B"), QStringLiteral("--end-of-options"), revision})
                      .toStdString(),
                  typed.toStdString())
            << revision.toStdString();
    }
}

// What the user had staged and what they had changed since: the index entries and the files' bytes.
TEST_F(RewordTest, rewordingAnOlderCommitKeepsWhatIsStagedAndWhatIsNotExactlyAndSoDoesItsUndo)
{
    stageFile(QStringLiteral("third.txt"), "staged one way\n");
    folders.writeFile(QStringLiteral("repo/third.txt"), "changed again in the files\n");
    stageFile(QStringLiteral("added.txt"), "a new staged file\n");
    folders.writeFile(QStringLiteral("repo/second.txt"), "changed, not staged\n");
    git({QStringLiteral("rm"), QStringLiteral("--quiet"), QStringLiteral("--"), QStringLiteral("README.md")});
    folders.writeFile(QStringLiteral("repo/untracked.txt"), "untracked\n");
    // Puts three views into one string: the index entries with their blob hashes, the status, and
    // the bytes of the files. README.md was removed by git rm, so it is read as “(none)” and must
    // not reappear.
    const auto state = [this] {
        QString files;
        for (const char* name : {"README.md", "second.txt", "third.txt", "added.txt", "untracked.txt"}) {
            QFile file(folders.path(QStringLiteral("repo/") + QLatin1String(name)));
            files += QLatin1String(name) + QLatin1Char('=') +
                     (file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                     : QStringLiteral("(none)"));
        }
        return gitText({QStringLiteral("ls-files"), QStringLiteral("-s")}) + QLatin1Char('\n') +
               gitText({QStringLiteral("status"), QStringLiteral("--porcelain")}) + QLatin1Char('\n') + files;
    };
    const QString before = state();
    // A check of the setup: the first M is the staged change against HEAD, the second the change
    // made in the file since. Without both, the comparison below would say nothing about keeping
    // them apart.
    ASSERT_TRUE(before.contains(QStringLiteral("MM third.txt"))) << before.toStdString();

    rewordAndWait(gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}),
                  QStringLiteral("Add the second"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return controller()->undoController()->canUndo(); }));
    EXPECT_EQ(subjects(), "Add third|Add the second|Initial commit");
    EXPECT_EQ(state(), before);
    // The local changes have to be set aside during a rewrite. An entry left in the stash list
    // would be a copy the user never made.
    EXPECT_TRUE(gitText({QStringLiteral("stash"), QStringLiteral("list")}).isEmpty());

    controller()->undoController()->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return subjects() == QLatin1String("Add third|Add second|Initial commit");
    })) << subjects().toStdString();
    EXPECT_EQ(state(), before);
}

// A record whose branches are not loaded yet knows no HEAD: the rewrite's ends come from git.
TEST_F(RewordTest, aRewordBeforeTheBranchesAreLoadedIsUndoneToTheCommitGitHadAsHEAD)
{
    const QString original = head();
    // A new record for the same repository, used before any reload, so it has no head branch while
    // git's own HEAD is as before.
    repository = makeRecord(QStringLiteral("repo"));
    ASSERT_FALSE(repository->headBranch());
    const QString second = gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")});
    commands().performEditCommitMessage(second, QStringLiteral("Add the second"));
    VLUndoController* undo = controller()->undoController();
    // Waits here instead of using rewordAndWait(), which ends with a reload: the undo is to run on
    // the record as it is, without its branches having been loaded by the test.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return undo->canUndo() || !presenter->errors.isEmpty(); }));
    ASSERT_TRUE(presenter->errors.isEmpty()) << presenter->errors.first()->debugDescription().toStdString();
    EXPECT_EQ(subjects(), "Add third|Add the second|Initial commit");

    undo->undo();
    // Compares the hash and not just the subjects: the undo must bring back the original commit,
    // not a new one with the same message.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == original; })) << head().toStdString();
    EXPECT_EQ(subjects(), "Add third|Add second|Initial commit");
}

// A commit the upstream holds already is rewritten only once the user went on past the warning.
TEST_F(RewordTest, rewordingAnUpstreamCommitWarnsFirstAndCancelChangesNothing)
{
    folders.makeBareRepository();
    // The bare repository serves as the remote. Pushing with -u makes its main the upstream of the
    // local main, so HEAD~1 is a commit the upstream holds; the reload lets the record know.
    git({QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"),
         folders.path("remote.git")});
    git({QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("origin"),
         QStringLiteral("main")});
    reloadAndWait();
    ASSERT_TRUE(repository->headBranch());
    const QString before = head();
    // Goes in through the command that asks for the message, since the warning comes before its
    // sheet. The other tests hand the new message straight to performEditCommitMessage().
    commands().editCommitMessageOfRevision(gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}));
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        alert = window.findChild<QMessageBox*>();
        return alert && alert->isVisible();
    }));
    EXPECT_EQ(alert->text(),
              "Selected revisions contain upstream revisions. Are you sure you want to edit these "
              "revisions?");
    QStringList buttons;
    for (QAbstractButton* button : alert->buttons())
        buttons.append(button->text());
    EXPECT_TRUE(buttons.contains("Edit Commit Message")) << buttons.join(',').toStdString();
    for (QAbstractButton* button : alert->buttons())
        if (button->text() == QLatin1String("Cancel"))
            button->click();
    drainMainQueue();
    // The subject field belongs to the sheet for the new message; finding none shows that Cancel
    // ended the command and did not only close the alert.
    EXPECT_FALSE(window.findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"))) << "no sheet";
    EXPECT_EQ(head(), before);
}

// A commit only another branch holds (offered by the palette's commit actions): its message is not
// edited, the user reads why at once, and nothing changes.
TEST_F(RewordTest, rewordingACommitOfAnotherBranchIsRefusedWithNothingChanged)
{
    // The branch starts at HEAD~1 and gets a commit of its own, so that commit cannot be reached
    // from main, although both share the older history.
    git({QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("other"),
         QStringLiteral("HEAD~1")});
    folders.writeFile(QStringLiteral("repo/other.txt"), "other\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Other"));
    const QString other = head();
    git({QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main")});
    reloadAndWait();
    const RepositoryFingerprint before = fingerprint();

    const auto shown = presenter->errors.size();
    // First the command that would open the sheet: it has to refuse before the user types a
    // message.
    commands().editCommitMessageOfRevision(other);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return presenter->errors.size() > shown; }));
    EXPECT_TRUE(presenter->errors.last()->debugDescription().contains("is not on the current branch"))
        << presenter->errors.last()->debugDescription().toStdString();
    drainMainQueue();
    EXPECT_FALSE(window.findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"))) << "no sheet";

    // Then the step that carries out the reword, called directly. It must make the same check on
    // its own, as it can be reached without the sheet.
    const ErrorPtr refused = rewordAndWaitForError(other, QStringLiteral("Reworded"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->debugDescription().contains("is not on the current branch"))
        << refused->debugDescription().toStdString();
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
}

// A hook that refuses the new message stops git's rebase half-way, with nothing for the user to go on
// with: the rewrite is undone at once, what was staged staged again, and git's reason shown.
TEST_F(RewordTest, aRewordThatACommitMsgHookRefusesIsUndoneWithTheLocalChangesExactlyAsTheyWere)
{
    // The rebase runs commit-msg for the new message. Its failure stops git in the middle of the
    // rewrite, when HEAD is off the branch and the local changes are set aside.
    writeHook(QStringLiteral("commit-msg"),
              "#!/bin/sh\necho 'commit-msg: the subject names no ticket' >&2\nexit 1\n");
    makeLocalChanges();
    // Taken after the local changes are made and before the reword, so the comparison at the end
    // covers the index and the files as well as the branch.
    const RepositoryFingerprint before = fingerprint();

    const ErrorPtr error = rewordAndWaitForError(
        gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}), QStringLiteral("Add the second"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), "“git rebase” failed");
    EXPECT_TRUE(error->localizedFailureReason().startsWith(
        "The rewrite stopped before its end and was undone: the branch, the staged and the unstaged changes "
        "are as they were.\n\nGit said: "))
        << error->localizedFailureReason().toStdString();
    // The reason shown tells what became of the repository; the hook's own words must still be in
    // git's message, since they alone say what to change.
    EXPECT_TRUE(gitErrorMessage(error).contains(QStringLiteral("the subject names no ticket")))
        << gitErrorMessage(error).toStdString();
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
    EXPECT_FALSE(controller()->undoController()->canUndo()) << "a reword that changed nothing has no step";
}

// git's reword of a commit whose parent stays is an amend, which refuses an empty commit.
TEST_F(RewordTest, rewordingAnOlderEmptyCommitKeepsItEmptyAndTheLocalChangesExactlyAndIsUndone)
{
    git({QStringLiteral("commit"), QStringLiteral("--quiet"), QStringLiteral("--allow-empty"),
         QStringLiteral("-m"), QStringLiteral("Mark the release")});
    folders.writeFile(QStringLiteral("repo/fourth.txt"), "fourth\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Add fourth"));
    reloadAndWait();
    // The empty commit has the same tree as its parent, so that hash stands twice in a row in the
    // list. Were the commit dropped or filled with staged changes, the list would differ.
    const QString treesBefore = trees();
    makeLocalChanges();
    // Not const, because one entry is changed below: main is the only ref that may move, and the
    // rest has to match what was there before.
    RepositoryFingerprint expected = fingerprint();

    // “Add fourth” was committed on top, so HEAD~1 is the empty commit and the reword takes the
    // way of an older commit.
    rewordAndWait(gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}),
                  QStringLiteral("Mark release 1.0"));
    EXPECT_EQ(subjects(), "Add fourth|Mark release 1.0|Add third|Add second|Initial commit")
        << subjects().toStdString();
    EXPECT_EQ(trees(), treesBefore) << "the empty commit stays empty";
    expected.refs[QStringLiteral("refs/heads/main")] = head();
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, expected) << after.differences(expected).join(u'\n').toStdString();

    VLUndoController* undo = controller()->undoController();
    ASSERT_TRUE(undo->canUndo());
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Edit Commit Message");
    undo->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return subjects() == QLatin1String("Add fourth|Mark the release|Add third|Add second|Initial commit");
    })) << subjects().toStdString();
}

// git makes each merge above a reworded commit again from its parents: one that conflicted, or
// that holds a change of its own, would stop on its conflicts again or lose that change.
TEST_F(RewordTest, aMergeAboveTheRewordedCommitIsKeptOrTheRewordIsRefusedNamingIt)
{
    struct Case {
        const char* name;
        const char* sideContents;   // what the side branch writes into third.txt
        const char* mergedContents; // third.txt as the merge has it; null: as git merged it
        const char* ownChange;      // a file the merge adds of its own; null: none
        bool isRefused;
    };
    // The first case leaves the merge as git made it and may be reworded beneath. In the other
    // two, something is staged on top of git's result before the merge is committed, and that part
    // could not be made again from the parents alone.
    const Case cases[] = {
        {"a clean merge", "third\nfrom the side\n", nullptr, nullptr, false},
        {"a resolved conflict", "the side's third\n", "both thirds\n", nullptr, true},
        {"a change made in the merge", "third\nfrom the side\n", nullptr, "fixed-in-merge.txt", true},
    };
    // Both hashes are taken once, before the loop. Each round resets main to this start, so the
    // second commit is again in its history, even after a round that rewrote it.
    const QString second = gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")});
    const QString start = head();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        git({QStringLiteral("reset"), QStringLiteral("--quiet"), QStringLiteral("--hard"), start});
        // -B makes the side branch or moves an existing one, so the rounds after the first begin
        // at the same commit.
        git({QStringLiteral("checkout"), QStringLiteral("--quiet"), QStringLiteral("-B"), QStringLiteral("side")});
        folders.writeFile(QStringLiteral("repo/third.txt"), testCase.sideContents);
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Change third on the side"));
        git({QStringLiteral("checkout"), QStringLiteral("--quiet"), QStringLiteral("main")});
        folders.writeFile(QStringLiteral("repo/fourth.txt"), "fourth\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("Add fourth"));
        // The merge's exit status is not looked at. With --no-commit git stops before the commit,
        // which leaves the index open for the contents of the case, and --no-ff rules out a
        // fast-forward.
        QProcess merge;
        merge.setWorkingDirectory(folders.path(QStringLiteral("repo")));
        merge.start(QStringLiteral("git"), {QStringLiteral("merge"), QStringLiteral("--quiet"),
                                            QStringLiteral("--no-ff"), QStringLiteral("--no-commit"),
                                            QStringLiteral("side")});
        ASSERT_TRUE(merge.waitForFinished());
        if (testCase.mergedContents)
            stageFile(QStringLiteral("third.txt"), testCase.mergedContents);
        if (testCase.ownChange)
            stageFile(QLatin1String(testCase.ownChange), "made in the merge\n");
        // Concludes the merge begun above: git still remembers the side branch, so this commit
        // gets both parents.
        git({QStringLiteral("commit"), QStringLiteral("--quiet"), QStringLiteral("-m"),
             QStringLiteral("Merge the side")});
        const QString mergeCommit = head();
        reloadAndWait();
        makeLocalChanges();
        const QString treesBefore = trees();
        const RepositoryFingerprint before = fingerprint();

        if (testCase.isRefused) {
            const ErrorPtr error = rewordAndWaitForError(second, QStringLiteral("Add the second"));
            ASSERT_TRUE(error);
            // The reason has to name the merge by its full hash, so that the user can find which
            // commit stands in the way.
            EXPECT_EQ(error->localizedFailureReason(),
                      QStringLiteral("The merge commit %1 above this commit holds resolved conflicts or "
                                     "changes of its own, which git would lose in making it again for the "
                                     "new message. Nothing was changed.")
                          .arg(mergeCommit));
            const RepositoryFingerprint after = fingerprint();
            EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
        } else {
            rewordAndWait(second, QStringLiteral("Add the second"));
            // Only the end of the list is compared, where the reworded commit and the first one
            // lie below both sides of the merge. The order of the commits above depends on their
            // dates.
            EXPECT_TRUE(subjects().endsWith(QLatin1String("Add the second|Initial commit")))
                << subjects().toStdString();
            // Exactly one merge must remain. A rebase that flattened the history would give 0 and
            // still keep the subject of the reworded commit.
            EXPECT_EQ(gitText({QStringLiteral("rev-list"), QStringLiteral("--merges"),
                               QStringLiteral("--count"), QStringLiteral("HEAD")}),
                      "1");
        }
        EXPECT_EQ(trees(), treesBefore) << "every commit keeps its files";
        // Clears the local changes for the next round. The reset takes care of the tracked and the
        // staged files, including added.txt; untracked.txt is left to the clean.
        git({QStringLiteral("reset"), QStringLiteral("--quiet"), QStringLiteral("--hard")});
        git({QStringLiteral("clean"), QStringLiteral("--quiet"), QStringLiteral("-fd")});
    }
}

// Velto killed while git waits on a slow commit-msg hook: git goes on alone, and either stops at
// the hook or, once it writes to the Velto that is gone, fails, leaving the rebase in progress with
// the local changes in its autostash; had it finished, its autostash would come back without the
// index. The next reword finds what the first kept on disk, puts the user's work back and says so.
TEST_F(RewordTest, aRewordKilledHalfWayIsPutBackByTheNextRewordWhichSaysWhatItFound)
{
    struct Case {
        const char* name;
        bool hookAccepts;
    };
    // The refusing case comes first, as it ends with the branch where it was. The accepting one
    // may leave main rewritten, which a later round would have to allow for.
    const QList<Case> cases{{"the hook refuses once Velto is gone", false},
                            {"the hook accepts once Velto is gone", true}};
    const QString stopped =
        QStringLiteral("Velto was stopped before an earlier rewrite of this branch had ended. ");
    // Made once for both rounds: each has to bring the changes back completely, so the second
    // begins with what the first restored.
    makeLocalChanges();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QTemporaryDir markers;
        ASSERT_TRUE(markers.isValid());
        // The hook and the test signal to each other through files in this directory. The hook
        // writes “pids” under another name and renames it, so the test cannot read it half
        // written. The fourth field of /proc/PID/stat is the parent's id, which gives the rebase
        // above the git commit that runs the hook.
        const auto signalPath = [&](const char* name) { return markers.filePath(QLatin1String(name)); };
        // The hook names its git commit and that one's parent, the rebase, whose ends the test waits for.
        writeHook(QStringLiteral("commit-msg"),
                  QStringLiteral("#!/bin/sh\n"
                                 "read -r _ _ _ rebase _ < /proc/$PPID/stat\n"
                                 "echo \"$PPID $rebase\" > '%1.tmp' && mv '%1.tmp' '%1'\n"
                                 "while [ ! -e '%2' ]; do sleep 0.05; done\n"
                                 "[ -e '%3' ] && exit 0\n"
                                 "echo 'commit-msg: refused' >&2\n"
                                 "exit 1\n")
                      .arg(signalPath("pids"), signalPath("release"), signalPath("accept"))
                      .toUtf8());
        RepositoryFingerprint expected = fingerprint();

        QProcess child;
        // The reword runs in a process of its own, because it has to be killed without a chance to
        // clean up, and the test must outlive it.
        child.start(QStringLiteral(VELTO_REWRITE_IN_CHILD),
                    {folders.path(QStringLiteral("repo")), ZODivMergeManager::editorToolPath(),
                     gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}),
                     QStringLiteral("Reworded in a killed Velto")});
        ASSERT_TRUE(child.waitForStarted());
        // Once “pids” exists the rebase is under way and held by the hook, so the kill that
        // follows hits the rewrite halfway. The two minutes allow for a slow start of the child.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(signalPath("pids")); }, 120000))
            << child.readAllStandardError().toStdString();
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished());
        QFile pidsFile(signalPath("pids"));
        ASSERT_TRUE(pidsFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> pids = pidsFile.readAll().trimmed().split(' ');
        const auto touch = [&](const char* name) {
            QFile file(signalPath(name));
            return file.open(QIODevice::WriteOnly);
        };
        // “accept” must be there before “release”: the hook looks for it just once, right after it
        // is let go, and would refuse if it came later.
        ASSERT_TRUE(!testCase.hookAccepts || touch("accept"));
        ASSERT_TRUE(touch("release"));
        // Gone, or a zombie nobody reaps.
        const auto hasEnded = [](const QByteArray& pid) {
            // An ended process has no stat file any more, or one whose state, the field after the
            // bracketed command name, is Z. A zombie can no longer touch the repository, so it
            // counts as ended.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        };
        // Both git processes must be gone before the next reword. One still running could change
        // the branch or the index while that reword puts things back.
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return std::all_of(pids.begin(), pids.end(), hasEnded); }, 120000));
        // git keeps the state of a running rebase in this directory. Its presence tells which of
        // two endings the killed rewrite had, and so which message and history are expected.
        const bool isLeftInProgress =
            QFileInfo::exists(folders.path(QStringLiteral("repo/.git/rebase-merge")));
        // The refusing case must leave the rebase in progress. The accepting one may end either
        // way, depending on whether git still gets through without the killed process.
        EXPECT_TRUE(isLeftInProgress || testCase.hookAccepts) << "a refused reword stops in progress";

        // Without the hook nothing holds up the next reword, which would otherwise wait for the
        // signals or be refused.
        QFile::remove(folders.path(QStringLiteral("repo/.git/hooks/commit-msg")));
        // This reword only puts the earlier one right and then ends with an error that says so.
        // Its own message is not applied, and the subjects compared below do not contain “Reworded
        // again”.
        const ErrorPtr error =
            rewordAndWaitForError(gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD~1")}),
                                  QStringLiteral("Reworded again"));
        ASSERT_TRUE(error);
        SCOPED_TRACE(error->debugDescription().toStdString());
        EXPECT_EQ(error->localizedDescription(), "An interrupted rewrite was put back");
        if (isLeftInProgress) {
            EXPECT_EQ(error->localizedFailureReason(),
                      stopped +
                          "That rewrite was undone, and the staged and unstaged changes are back as they "
                          "were before it. Nothing was changed now.");
            EXPECT_EQ(subjects(), "Add third|Add second|Initial commit");
        } else {
            EXPECT_EQ(error->localizedFailureReason(),
                      stopped + "That rewrite had finished, and the staged and unstaged changes are back as "
                                "they were before it. Nothing was changed now.");
            EXPECT_EQ(subjects(), "Add third|Reworded in a killed Velto|Initial commit");
            // The rewrite had reached its end here, so main rightly points at the new commits. The
            // index, the files and the other refs must still be those from before it.
            expected.refs[QStringLiteral("refs/heads/main")] = head();
        }
        const RepositoryFingerprint after = fingerprint();
        EXPECT_EQ(after, expected) << after.differences(expected).join(u'\n').toStdString();
        // Putting back an interrupted rewrite is not a step of the user's, so there is nothing to
        // undo.
        EXPECT_FALSE(controller()->undoController()->canUndo());
    }
}

} // namespace
