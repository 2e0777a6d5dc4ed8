#include "MainQueuePump.h"
#include "MergeWindowAreas.h"
#include "RepositoryFingerprint.h"
#include "VLGitBranch.h"
#include "VLGitPendingAutoStashes.h"
#include "VLGitRef.h"
#include "VLGitRefsManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTree.h"
#include "VLMergeRepositoryCommands.h"
#include "VLTransferRepositoryCommands.h"
#include "VLUndoController.h"
#include "ZODivMergeManager.h"
#include "ZODivRepository.h"
#include "WorkingCopyWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <csignal>
#include <thread>

namespace {

enum class Command { Merge, Rebase, CherryPick, Revert, Pull };

// "shop" with local work of every kind: s.txt staged and changed again, m.txt changed, u.txt
// untracked. Branches: "feature" conflicts with main in a.txt, "wide" too and changes the first
// line of l.txt, "clean" changes c.txt only, "clean-l" that line alone,
// "theirs-m" changes m.txt; on main, "Main a again" changes a.txt once more, so that reverting
// "Main a" conflicts. Its remote "origin" has "conflicting" (a.txt) and "upstream" (c.txt).
class AutoStashRoundTripTest : public WorkingCopyWindowFixture {
protected:
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        VLGitRefsManagers::install();
        installMergeWindowAreas();
        folders.makeRepository(QStringLiteral("shop"));
        git({"config", "user.name", "Stasher"});
        git({"config", "user.email", "stasher@example.com"});
        commit({{"a.txt", "base a\n"},
                {"c.txt", "base c\n"},
                {"s.txt", "base s\n"},
                {"m.txt", "base m\n"},
                {"l.txt", "1\n2\n3\n4\n5\n"}},
               "Base");
        branch("feature", {{"a.txt", "feature a\n"}});
        branch("wide", {{"a.txt", "wide a\n"}, {"l.txt", "one\n2\n3\n4\n5\n"}});
        branch("clean-l", {{"l.txt", "one\n2\n3\n4\n5\n"}});
        branch("clean", {{"c.txt", "clean c\n"}});
        branch("theirs-m", {{"m.txt", "theirs m\n"}});
        remote = folders.makeBareRepository(QStringLiteral("origin.git"));
        git({"remote", "add", "origin", remote});
        for (const auto& [name, file, contents] : {std::tuple{"conflicting", "a.txt", "upstream a\n"},
                                                   std::tuple{"upstream", "c.txt", "upstream c\n"},
                                                   std::tuple{"upstream-l", "l.txt", "one\n2\n3\n4\n5\n"}}) {
            git({"switch", "-q", "-c", name, "main"});
            commit({{file, contents}}, name);
            git({"push", "-q", "origin", name});
            git({"switch", "-q", "main"});
            git({"branch", "-q", "-D", name});
        }
        git({"fetch", "-q", "origin"});
        commit({{"a.txt", "main a\n"}}, "Main a");
        commit({{"a.txt", "main a again\n"}}, "Main a again");
        folders.writeFile(QStringLiteral("shop/s.txt"), "staged s\n");
        git({"add", "s.txt"});
        folders.writeFile(QStringLiteral("shop/s.txt"), "staged s\nand changed after\n");
        folders.writeFile(QStringLiteral("shop/m.txt"), "my m\n");
        folders.writeFile(QStringLiteral("shop/u.txt"), "untracked u\n");
    }
    void open()
    {
        openWindow("shop");
        settle(false);
    }
    void commit(const QList<std::pair<QString, QByteArray>>& files, const QString& message)
    {
        for (const auto& [name, contents] : files)
            folders.writeFile(QStringLiteral("shop/") + name, contents);
        for (const auto& file : files)
            git({"add", file.first});
        git({"commit", "-q", "-m", message});
    }
    void branch(const QString& name, const QList<std::pair<QString, QByteArray>>& files)
    {
        git({"switch", "-q", "-c", name});
        commit(files, name);
        git({"switch", "-q", "main"});
    }
    QByteArray git(const QStringList& arguments) const { return folders.git(arguments, QStringLiteral("shop")); }
    QString hashOf(const QString& revision) const
    {
        return QString::fromLatin1(
            git({"rev-parse", "--verify", "--end-of-options", revision + QStringLiteral("^{commit}")}).trimmed());
    }
    RepositoryFingerprint fingerprint() const { return RepositoryFingerprint::of(folders.path("shop")); }
    VLGitRepositoryController& controller() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLUndoController& undoController() const { return *controller().undoController(); }
    VLMergeRepositoryCommands& mergeCommands() const { return VLMergeRepositoryCommands::forRepository(record); }
    VLTransferRepositoryCommands& transferCommands() const
    {
        return VLTransferRepositoryCommands::forController(controller());
    }
    // Local work on the last line of l.txt, whose first line "wide", "clean-l" and "upstream-l" change.
    void writeWorkOnTheLastLineOfL() { folders.writeFile(QStringLiteral("shop/l.txt"), "1\n2\n3\n4\nmine\n"); }
    // Main rebased onto "wide" with the work stashed, stopped on a.txt, which is resolved as main
    // has it (so that the next commit applies).
    void stopRebaseOntoWideAndResolve()
    {
        mergeCommands().rebaseWithRevision(QStringLiteral("wide"), 0);
        stashChanges();
        settle(true);
        folders.writeFile(QStringLiteral("shop/a.txt"), "main a\n");
        git({"add", "a.txt"});
        reload();
    }
    // The command over the revision: the branch merged, rebased onto or pulled (of origin), the
    // commit picked or reverted.
    void run(Command command, const QString& revision, quint64 options = 0)
    {
        switch (command) {
        case Command::Merge:
            mergeCommands().mergeWithRevision(revision, options);
            break;
        case Command::Rebase:
            mergeCommands().rebaseWithRevision(revision, options);
            break;
        case Command::CherryPick:
            mergeCommands().cherryPickRevisions({hashOf(revision)}, 0, options);
            break;
        case Command::Revert:
            mergeCommands().revertRevisions({hashOf(revision)}, 0, options);
            break;
        case Command::Pull:
            transferCommands().pullRef(record->refForFullRefName(QStringLiteral("refs/remotes/origin/") + revision),
                                       options);
            break;
        }
    }
    // Until no command runs and the model shows what git has: whether a process is in progress.
    void settle(bool merging)
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
        settleRepositoryQueue();
        reload();
        EXPECT_EQ(record->workingTree().isMerging(), merging);
    }
    // The visible dialogue that holds the named control (any, without one).
    static QDialog* visibleDialogueWith(const char* control)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget);
                dialog && dialog->isVisible() && (!control || dialog->findChild<QWidget*>(control)))
                return dialog;
        return nullptr;
    }
    static QDialog* shownDialogueWith(const char* control)
    {
        QDialog* shown = nullptr;
        pumpMainQueueUntil([&] { return (shown = visibleDialogueWith(control)) != nullptr; });
        return shown;
    }
    // Answers the stash question with "Stash Changes", the re-apply box left as it is offered.
    void stashChanges()
    {
        QDialog* question = shownDialogueWith("stashMessageField");
        ASSERT_TRUE(question) << "local changes are asked about";
        auto* reapply = question->findChild<QCheckBox*>(QStringLiteral("reapplyChangesCheckBox"));
        ASSERT_TRUE(reapply);
        EXPECT_TRUE(reapply->isVisibleTo(question)) << "the changes can come back";
        EXPECT_TRUE(reapply->isChecked()) << "they come back unless the user says otherwise";
        for (QPushButton* button : question->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("Stash Changes"))
                QTest::mouseClick(button, Qt::LeftButton);
    }
    // The texts of the alert shown once the command has settled, closed once read; empty when none
    // is shown.
    QString takeAlertText()
    {
        QDialog* alert = visibleDialogueWith(nullptr);
        if (!alert)
            return {};
        QStringList texts;
        for (const QLabel* label : alert->findChildren<QLabel*>())
            texts.append(label->text());
        for (const QTextEdit* output : alert->findChildren<QTextEdit*>())
            texts.append(output->toPlainText());
        alert->done(0);
        return texts.join(QLatin1Char(' '));
    }
    QStringList stashList() const
    {
        const QString list = QString::fromUtf8(git({"stash", "list", "--format=%gd %s"})).trimmed();
        return list.isEmpty() ? QStringList() : list.split(QLatin1Char('\n'));
    }
    // Local work as it was before: the staged and the changed file, the untracked one.
    void expectLocalWorkBack() const
    {
        EXPECT_EQ(git({"show", ":s.txt"}), "staged s\n");
        EXPECT_EQ(git({"status", "--porcelain", "--", "s.txt", "m.txt", "u.txt"}),
                  " M m.txt\nMM s.txt\n?? u.txt\n");
        EXPECT_TRUE(stashList().isEmpty()) << stashList().join('\n').toStdString();
    }

    QString remote;
};

enum class Ending { Abort, Undo };

} // namespace

TEST_F(AutoStashRoundTripTest, localWorkStashedForAStoppedCommandIsBackExactlyAfterAbortOrUndo)
{
    open();
    const struct {
        const char* name;
        Command command;
        Ending ending;
    } cases[] = {
        {"merge, abort", Command::Merge, Ending::Abort},       {"merge, undo", Command::Merge, Ending::Undo},
        {"rebase, abort", Command::Rebase, Ending::Abort},     {"rebase, undo", Command::Rebase, Ending::Undo},
        {"cherry-pick, abort", Command::CherryPick, Ending::Abort},
        {"cherry-pick, undo", Command::CherryPick, Ending::Undo},
        {"revert, abort", Command::Revert, Ending::Abort},     {"revert, undo", Command::Revert, Ending::Undo},
    };
    const RepositoryFingerprint start = fingerprint();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.command, QLatin1String(c.command == Command::Revert ? "main~1" : "feature"));
        stashChanges();
        settle(true);
        // At the stop the work waits on the stash: the conflict alone is in the working copy.
        ASSERT_EQ(stashList().size(), 1) << takeAlertText().toStdString();
        EXPECT_TRUE(stashList().first().contains(QLatin1String("Velto Auto-Stash: ")));
        EXPECT_TRUE(git({"status", "--porcelain", "--", "s.txt", "m.txt"}).isEmpty());
        const QString said = takeAlertText();
        EXPECT_TRUE(said.isEmpty()) << "a stop is no error: " << said.toStdString();

        if (c.ending == Ending::Abort)
            mergeCommands().abortMerge();
        else
            edit("undo:");
        settle(false);
        const RepositoryFingerprint after = fingerprint();
        ASSERT_EQ(after, start) << after.differences(start).join('\n').toStdString();

        // Taken back (Redo, or Undo of the Abort), the stop returns over the work given back, which
        // waits on the stash again as the user answered the first time, without a second question;
        // the same ending then gives it all back.
        edit(c.ending == Ending::Abort ? "undo:" : "redo:");
        settle(true);
        EXPECT_FALSE(visibleDialogueWith("stashMessageField")) << "the stash question is not asked again";
        ASSERT_EQ(stashList().size(), 1) << takeAlertText().toStdString();
        EXPECT_TRUE(git({"status", "--porcelain", "--", "s.txt", "m.txt"}).isEmpty());
        if (c.ending == Ending::Abort)
            mergeCommands().abortMerge();
        else
            edit("undo:");
        settle(false);
        const RepositoryFingerprint again = fingerprint();
        ASSERT_EQ(again, start) << again.differences(start).join('\n').toStdString();
    }
}

TEST_F(AutoStashRoundTripTest, localWorkComesBackAfterACleanCommandAndStaysExactlyAcrossItsUndo)
{
    open();
    // The last leaves the picked change staged beside the user's, with nothing to undo it to.
    const struct {
        const char* name;
        Command command;
        quint64 options;
        bool undoes;
    } cases[] = {
        {"merge", Command::Merge, 0, true},
        {"rebase", Command::Rebase, 0, true},
        {"cherry-pick", Command::CherryPick, 0, true},
        {"revert", Command::Revert, 0, true},
        {"cherry-pick without committing", Command::CherryPick, 1, false},
    };
    const RepositoryFingerprint start = fingerprint();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.command, QLatin1String(c.command == Command::Revert ? "main" : "clean"), c.options);
        stashChanges();
        settle(false);
        expectLocalWorkBack();
        const QString said = takeAlertText();
        EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        if (!c.undoes) {
            EXPECT_EQ(git({"show", ":c.txt"}), "clean c\n");
            continue;
        }
        EXPECT_NE(hashOf("HEAD"), start.refs.value(QStringLiteral("refs/heads/main")));

        edit("undo:");
        settle(false);
        const RepositoryFingerprint after = fingerprint();
        ASSERT_EQ(after, start) << after.differences(start).join('\n').toStdString();
    }
}

TEST_F(AutoStashRoundTripTest, aPullThatStopsGivesTheWorkBackOnAbortAndACleanPullAtOnce)
{
    open();
    const RepositoryFingerprint start = fingerprint();
    transferCommands().pullRef(record->refForFullRefName(QStringLiteral("refs/remotes/origin/conflicting")), 0);
    stashChanges();
    settle(true);
    EXPECT_EQ(stashList().size(), 1);
    EXPECT_TRUE(takeAlertText().isEmpty());
    mergeCommands().abortMerge();
    settle(false);
    const RepositoryFingerprint aborted = fingerprint();
    ASSERT_EQ(aborted, start) << aborted.differences(start).join('\n').toStdString();

    transferCommands().pullRef(record->refForFullRefName(QStringLiteral("refs/remotes/origin/upstream")), 0);
    stashChanges();
    settle(false);
    EXPECT_EQ(git({"show", "HEAD:c.txt"}), "upstream c\n");
    expectLocalWorkBack();
    EXPECT_TRUE(takeAlertText().isEmpty());
}

TEST_F(AutoStashRoundTripTest, workThatCannotComeBackStaysOnTheStashNamedByPositionAndMessage)
{
    open();
    mergeCommands().mergeWithRevision(QStringLiteral("theirs-m"), 0);
    stashChanges();
    settle(false);
    EXPECT_EQ(git({"show", "HEAD:m.txt"}), "theirs m\n");
    const QStringList stashes = stashList();
    ASSERT_EQ(stashes.size(), 1);
    const QString message = stashes.first().mid(stashes.first().indexOf(QLatin1String("Velto Auto-Stash: ")));
    ASSERT_TRUE(shownDialogueWith(nullptr));
    const QString said = takeAlertText();
    EXPECT_TRUE(said.contains(QStringLiteral("kept in the stash \u201c%1\u201d (stash@{0})").arg(message)))
        << said.toStdString();
    EXPECT_TRUE(VLGitPendingAutoStashes::commitHashes(*record).isEmpty()) << "the user was told";
    // The changes did come back, with a conflict: the sheet says to resolve, neither to commit a
    // merge that is not in progress nor to apply the stash a second time.
    EXPECT_TRUE(git({"status", "--porcelain", "--", "m.txt"}).startsWith("UU m.txt"))
        << git({"status", "--porcelain"}).toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("put back with conflicts"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("drop it once the conflicts are resolved"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("complete the merge"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Apply it from the list"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("(No error message given)"))) << "git's own words are shown";
}

// A pull that takes away s.txt, whose change was staged: git cannot stage it again, so it comes back
// into the file as a conflict with the deletion, the stash kept as its copy; the other work comes
// back as it was, m.txt unstaged, although git stages what it merged when it stops on a conflict.
TEST_F(AutoStashRoundTripTest, aPullThatTakesAwayAFileWithStagedWorkPutsItBackAsAConflictAndTheRestAsItWas)
{
    folders.git({"clone", "-q", "--branch", "upstream", remote, "elsewhere"});
    folders.git({"rm", "-q", "s.txt"}, "elsewhere");
    folders.git({"-c", "user.name=E", "-c", "user.email=e@example.com", "commit", "-q", "-m", "No s"},
                "elsewhere");
    folders.git({"push", "-q", "origin", "HEAD:refs/heads/gone-s"}, "elsewhere");
    git({"fetch", "-q", "origin"});
    open();
    transferCommands().pullRef(record->refForFullRefName(QStringLiteral("refs/remotes/origin/gone-s")), 0);
    stashChanges();
    settle(false);
    EXPECT_NE(folders.gitStatus({"cat-file", "-e", "HEAD:s.txt"}, "shop"), 0) << "the pull took s.txt away";
    QFile s(folders.path(QStringLiteral("shop/s.txt")));
    ASSERT_TRUE(s.open(QIODevice::ReadOnly)) << "the work on s.txt is in the working copy";
    EXPECT_EQ(s.readAll(), "staged s\nand changed after\n");
    EXPECT_EQ(git({"status", "--porcelain", "--", "s.txt", "m.txt", "u.txt"}),
              " M m.txt\nDU s.txt\n?? u.txt\n");
    EXPECT_EQ(stashList().size(), 1);
    ASSERT_TRUE(shownDialogueWith(nullptr));
    const QString said = takeAlertText();
    EXPECT_TRUE(said.contains(QStringLiteral("put back with conflicts"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("drop it once the conflicts are resolved")))
        << said.toStdString();
}

TEST_F(AutoStashRoundTripTest, anAutoStashAVeltoThatEndedLeftBehindIsNamedWhenTheWindowShowsIt)
{
    // What a Velto killed between saving and putting back leaves: the stash, and its note.
    git({"stash", "push", "-q", "-m", "Velto Auto-Stash: 2026-12-30 10:00:00 +0000"});
    record = makeRecord("shop");
    VLGitPendingAutoStashes::addCommitHash(*record, hashOf("stash@{0}"), [] {});
    const QStringList before = stashList();
    presentErrorsOnWindow();
    reload();
    showWindow(QSize(1000, 700));
    ASSERT_TRUE(shownDialogueWith(nullptr));
    const QString said = takeAlertText();
    EXPECT_TRUE(said.contains(
        QStringLiteral("\u201cVelto Auto-Stash: 2026-12-30 10:00:00 +0000\u201d (stash@{0})")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("(No error message given)"))) << "no git ran";
    EXPECT_FALSE(said.contains(QStringLiteral("Please see the user info"))) << said.toStdString();
    EXPECT_EQ(stashList(), before) << "nothing is applied behind the user's back";
    EXPECT_TRUE(VLGitPendingAutoStashes::commitHashes(*record).isEmpty());
}

// Velto killed while an undo carries local work back to the start: the work saved on the stash, the
// branch not reset yet. The next window names the stash once, and the work is all in it.
TEST_F(AutoStashRoundTripTest, workAnUndoWasCarryingBackWhenVeltoWasKilledIsNamedOnceWhenTheWindowShowsIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString start = hashOf("HEAD");
    // The merge the undo takes back, made around the local work.
    git({"stash", "push", "-q"});
    git({"merge", "-q", "--no-edit", "clean-l"});
    git({"stash", "pop", "-q", "--index"});
    const QString result = hashOf("HEAD");
    writeWorkOnTheLastLineOfL();
    const RepositoryFingerprint before = fingerprint();
    // The child runs the test again from its start: it works on this process's repository and
    // commits, named in the variable; the repository's hook kills it once its stash is saved, and
    // tells when every process of the saving git's group has ended (the stash's own `reset --hard`
    // among them), from outside that group so that what ends the group once Velto is gone leaves
    // the telling alone.
    constexpr char variable[] = "VELTO_TEST_CARRIED_BACK_REPOSITORY";
    if (!qEnvironmentVariableIsSet(variable)) {
        qputenv(variable, QStringList{folders.path("shop"), start, result}.join(QLatin1Char('\n')).toUtf8());
        const QByteArray shopPath = QFile::encodeName(folders.path("shop"));
        folders.writeFile(QStringLiteral("shop/.git/hooks/reference-transaction"),
                          "#!/bin/sh\n"
                          "[ \"$1\" = committed ] && grep -q ' refs/stash$' || exit 0\n"
                          "trap '' TERM\n"
                          "kill -9 \"$(cat '" +
                              shopPath +
                              ".pid')\"\n"
                              "group=$(cut -d' ' -f5 /proc/$$/stat)\n"
                              "setsid sh -c \"while kill -0 -$group 2>/dev/null; do sleep 0.05; done; : >'" +
                              shopPath + ".done'\" </dev/null >/dev/null 2>&1 &\n");
        QFile::setPermissions(folders.path("shop/.git/hooks/reference-transaction"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QStringList named = QString::fromUtf8(qgetenv(variable)).split(QLatin1Char('\n'));
    ASSERT_EQ(named.size(), 3);
    const QString& shop = named[0];
    EXPECT_EXIT(
        {
            // Nothing of the child's own is left behind.
            QDir(folders.path(QString())).removeRecursively();
            QFile pid(shop + QStringLiteral(".pid"));
            if (!pid.open(QIODevice::WriteOnly) ||
                pid.write(QByteArray::number(QCoreApplication::applicationPid())) < 0)
                std::exit(1);
            pid.close();
            // Git runs off the main thread, as in an operation.
            std::thread([&] {
                ErrorPtr error;
                ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(shop))
                    .returnToCommit(named[1], named[2], false, &error);
            }).join();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    qunsetenv(variable);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(shop + QStringLiteral(".done")); }));
    QFile::remove(folders.path("shop/.git/hooks/reference-transaction"));
    EXPECT_EQ(hashOf("HEAD"), result) << "the branch was not reset";
    const QString message = QStringLiteral("Velto: local changes carried back to ") + start.left(7);
    ASSERT_EQ(stashList(), QStringList{QStringLiteral("stash@{0} On main: ") + message});

    record = makeRecord("shop");
    presentErrorsOnWindow();
    reload();
    showWindow(QSize(1000, 700));
    ASSERT_TRUE(shownDialogueWith(nullptr));
    const QString said = takeAlertText();
    EXPECT_TRUE(said.contains(QStringLiteral("Your local changes are still on the stash.")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("\u201c%1\u201d (stash@{0})").arg(message)))
        << said.toStdString();
    controller().presentAbandonedAutoStashes();
    settleRepositoryQueue();
    drainMainQueue();
    EXPECT_EQ(visibleDialogueWith(nullptr), nullptr) << "the user is told once";
    EXPECT_EQ(stashList().size(), 1) << "nothing is applied behind the user's back";

    // The saving git may die before it cleans the tree, or half-way through: whatever the tree
    // holds then, the stash holds all the work. Killed while it held the index, it leaves its
    // lock, which the user takes away as after any crash.
    QFile::remove(folders.path("shop/.git/index.lock"));
    git({"reset", "-q", "--hard"});
    git({"stash", "pop", "-q", "--index"});
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
}

TEST_F(AutoStashRoundTripTest, localWorkWaitingForAStoppedMergeComesBackOnceContinueConcludesIt)
{
    open();
    mergeCommands().mergeWithRevision(QStringLiteral("feature"), 0);
    stashChanges();
    settle(true);
    folders.writeFile(QStringLiteral("shop/a.txt"), "both a\n");
    git({"add", "a.txt"});
    reload();
    mergeCommands().continueMerge();
    settle(false);
    EXPECT_EQ(git({"rev-list", "--parents", "-n", "1", "HEAD"}).split(' ').size(), 3) << "the merge is committed";
    EXPECT_EQ(git({"show", "HEAD:a.txt"}), "both a\n");
    expectLocalWorkBack();
    const QString said = takeAlertText();
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
}

TEST_F(AutoStashRoundTripTest,
       undoOfAContinueThatEndedARebaseBringsTheStopBackOverWorkInAFileTheRebaseChanged)
{
    writeWorkOnTheLastLineOfL();
    open();
    const RepositoryFingerprint start = fingerprint();
    stopRebaseOntoWideAndResolve();
    // The stash's trees, not its commit, which a second save makes anew.
    const auto stashedChanges = [&] { return git({"rev-parse", "stash@{0}^{tree}", "stash@{0}^2^{tree}"}); };
    const auto withoutStashCommit = [](RepositoryFingerprint fingerprint) {
        fingerprint.refs.remove(QStringLiteral("refs/stash"));
        fingerprint.stashes.clear();
        return fingerprint;
    };
    const RepositoryFingerprint atStop = fingerprint();
    const QByteArray stashedAtStop = stashedChanges();

    mergeCommands().continueMerge();
    settle(false);
    EXPECT_TRUE(takeAlertText().isEmpty());
    EXPECT_EQ(git({"show", "HEAD:l.txt"}), "one\n2\n3\n4\n5\n");
    QFile merged(folders.path(QStringLiteral("shop/l.txt")));
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    EXPECT_EQ(merged.readAll(), "one\n2\n3\n4\nmine\n") << "the work came back over the rebase";
    expectLocalWorkBack();
    const RepositoryFingerprint continued = fingerprint();
    EXPECT_EQ(editMenuItem("undo:"), QStringLiteral("Undo Continue Rebase"));

    edit("undo:");
    settle(true);
    const QString said = takeAlertText();
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    ASSERT_EQ(stashList().size(), 1);
    EXPECT_EQ(stashedChanges(), stashedAtStop) << "the work waits on the stash as it did at the stop";
    const RepositoryFingerprint undone = fingerprint();
    EXPECT_EQ(withoutStashCommit(undone), withoutStashCommit(atStop))
        << withoutStashCommit(undone).differences(withoutStashCommit(atStop)).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("redo:"), QStringLiteral("Redo Continue Rebase"));

    edit("redo:");
    settle(false);
    EXPECT_TRUE(takeAlertText().isEmpty());
    const RepositoryFingerprint redone = fingerprint();
    EXPECT_EQ(redone.files, continued.files) << redone.differences(continued).join('\n').toStdString();
    EXPECT_EQ(redone.index, continued.index);
    expectLocalWorkBack();

    // Undone again and aborted, everything is as it was before the rebase.
    edit("undo:");
    settle(true);
    mergeCommands().abortMerge();
    settle(false);
    const RepositoryFingerprint aborted = fingerprint();
    ASSERT_EQ(aborted, start) << aborted.differences(start).join('\n').toStdString();
}

TEST_F(AutoStashRoundTripTest, aRefusedUndoOfAContinueThatEndedARebaseLeavesTheWorkWhereItWas)
{
    writeWorkOnTheLastLineOfL();
    open();
    stopRebaseOntoWideAndResolve();
    mergeCommands().continueMerge();
    settle(false);
    EXPECT_TRUE(takeAlertText().isEmpty());
    // Committed on top in a terminal: going back would throw that commit away.
    git({"commit", "-q", "--allow-empty", "-m", "Later"});
    reload();
    const RepositoryFingerprint before = fingerprint();

    edit("undo:");
    settle(false);
    const QString said = takeAlertText();
    EXPECT_TRUE(said.contains(QStringLiteral("HEAD is no longer at commit"))) << said.toStdString();
    const RepositoryFingerprint after = fingerprint();
    ASSERT_EQ(after, before) << after.differences(before).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("undo:"), QStringLiteral("Undo Continue Rebase"));
}

TEST_F(AutoStashRoundTripTest, undoOfACleanCommandGivesBackWorkInAFileTheCommandChanged)
{
    writeWorkOnTheLastLineOfL();
    open();
    const struct {
        const char* name;
        Command command;
    } cases[] = {{"merge", Command::Merge},
                 {"rebase", Command::Rebase},
                 {"cherry-pick", Command::CherryPick},
                 {"pull", Command::Pull}};
    const RepositoryFingerprint start = fingerprint();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(c.command, QLatin1String(c.command == Command::Pull ? "upstream-l" : "clean-l"));
        stashChanges();
        settle(false);
        EXPECT_TRUE(takeAlertText().isEmpty());
        expectLocalWorkBack();

        edit("undo:");
        settle(false);
        const QString said = takeAlertText();
        EXPECT_TRUE(said.isEmpty()) << said.toStdString();
        const RepositoryFingerprint after = fingerprint();
        ASSERT_EQ(after, start) << after.differences(start).join('\n').toStdString();
    }
}

TEST_F(AutoStashRoundTripTest, anUndoWhoseLocalWorkWouldNotApplyWhereItGoesBackChangesNothingAndSaysWhy)
{
    open();
    mergeCommands().mergeWithRevision(QStringLiteral("clean-l"), 0);
    stashChanges();
    settle(false);
    EXPECT_TRUE(takeAlertText().isEmpty());
    // Work on the very line the merge brought.
    folders.writeFile(QStringLiteral("shop/l.txt"), "ONE\n2\n3\n4\n5\n");
    reload();
    const RepositoryFingerprint before = fingerprint();

    edit("undo:");
    settle(false);
    const QString said = takeAlertText();
    EXPECT_TRUE(said.contains(QStringLiteral("Your local changes to l.txt do not apply to commit")))
        << said.toStdString();
    const RepositoryFingerprint after = fingerprint();
    ASSERT_EQ(after, before) << after.differences(before).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("undo:"), QStringLiteral("Undo Merge"));
}
