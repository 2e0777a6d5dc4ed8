#include "GitRunner.h"
#include "HeldHook.h"
#include "TemporaryGPGHome.h"
#include "UserWorkWindowFixture.h"
#include "VLGitCommitOperation.h"
#include "VLGitPullOperation.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitStash.h"
#include "VLMergeRepositoryCommands.h"
#include "VLRefsRepositoryCommands.h"
#include "VLTransferRepositoryCommands.h"
#include "ZODivDiscardSafeguard.h"
#include "ZODivMergeSafeguard.h"
#include "ZODivRepository.h"
#include "ZODivReturnSafeguard.h"
#include "ZODivWorkingTreeManager.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <signal.h>
#include <thread>
#include <utility>

namespace {

class UnhappyPaths;

// A command that stops, fails or is killed, driven as the user does from the fixture's start with
// what `prepare` adds; the message the user reads must contain `message`.
struct UnhappyCase {
    const char* name;
    std::function<void(UnhappyPaths&)> prepare;
    std::function<void(UnhappyPaths&)> command;
    const char* message;
};

void PrintTo(const UnhappyCase& unhappyCase, std::ostream* out)
{
    *out << unhappyCase.name;
}

// Every way a command can end badly: a refusing hook, nothing to commit, a server that is down, a
// refused push, a disk that takes no more, git killed midway. Afterwards the user reads why, and
// their work is exactly where it was.
class UnhappyPaths : public UserWorkWindowFixture, public ::testing::WithParamInterface<UnhappyCase> {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        openUserWork();
    }
    void TearDown() override
    {
        if (m_chosenGit)
            GitRunner::updateSettings(
                [&](GitRunner::Settings& settings) { settings.executablePath = *m_chosenGit; });
        UserWorkWindowFixture::TearDown();
    }

    // A shell script at the path (relative to the test's folders), executable.
    void writeScript(const QString& relative, const QByteArray& script) const
    {
        folders.writeFile(relative, "#!/bin/sh\n" + script);
        const QString file = folders.path(relative);
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    }
    void writeHook(const QString& name, const QByteArray& script) const
    {
        writeScript(QStringLiteral("work/.git/hooks/") + name, script);
    }

    // "origin", a bare repository main was pushed to and tracks, one commit behind main.
    void addOrigin()
    {
        const QString remote = folders.makeBareRepository(QStringLiteral("origin.git"));
        git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()});
        git({"push", "-q", "origin", "HEAD~1:refs/heads/main"});
        git({"fetch", "-q", "origin"});
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    }
    // Points origin at a port of this machine where nothing listens any more.
    void takeOriginDown()
    {
        quint16 port = 0;
        {
            QTcpServer server;
            ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
            port = server.serverPort();
        }
        git({"remote", "set-url", "origin", QStringLiteral("http://127.0.0.1:%1/origin.git").arg(port)});
    }

    // From now on the application's git writes no file beyond 32 KB, as on a full disk: the limit
    // is the shell's `ulimit -f` on each git child, which gets EFBIG rather than the signal.
    void fillDisk()
    {
        m_chosenGit = GitRunner::settings().executablePath;
        writeScript(QStringLiteral("fullDisk/git"), "trap '' XFSZ\nulimit -f 64\nexec '" +
                                                        QFile::encodeName(GitRunner::executablePath()) +
                                                        "' \"$@\"\n");
        const QString wrapper = folders.path(QStringLiteral("fullDisk/git"));
        GitRunner::updateSettings([&](GitRunner::Settings& settings) { settings.executablePath = wrapper; });
    }
    void writeBigFile(const QString& name) const
    {
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        write(name, bytes);
    }

    // Kills the git that runs the hook, and the hook, with SIGKILL once the hook has started.
    void killGitDuringHook()
    {
        const QString marker = folders.path(QStringLiteral("work/.git/hook.pid"));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }));
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> pids = file.readAll().trimmed().split(' ');
        ASSERT_EQ(pids.size(), 2);
        ::kill(pid_t(pids[1].toInt()), SIGKILL);
        ::kill(pid_t(pids[0].toInt()), SIGKILL);
        QFile::remove(marker);
    }

    // Commits are signed with this key, looked for in a GNUPGHOME of the test's own.
    void signCommitsWith(const QString& key)
    {
        if (!m_gnupg)
            m_gnupg = std::make_unique<TemporaryGPGHome>();
        git({"config", "commit.gpgsign", "true"});
        git({"config", "user.signingkey", key});
    }
    // A key whose passphrase is "right"; gpg's agent asks for it with a pinentry that answers what
    // the user types.
    QString keyAskedForWithTyped(const QByteArray& typed)
    {
        m_gnupg = std::make_unique<TemporaryGPGHome>();
        writeScript(QStringLiteral("pinentry"),
                    "echo OK\nwhile read -r command rest; do\n  case \"$command\" in\n"
                    "    GETPIN) echo 'D " +
                        typed +
                        "'; echo OK;;\n    BYE) echo OK; exit 0;;\n"
                        "    *) echo OK;;\n  esac\ndone\n");
        QFile configuration(m_gnupg->path() + QStringLiteral("/gpg-agent.conf"));
        EXPECT_TRUE(configuration.open(QIODevice::WriteOnly));
        configuration.write("pinentry-program " +
                            QFile::encodeName(folders.path(QStringLiteral("pinentry"))) + "\n");
        configuration.close();
        QString fingerprint;
        for (const QByteArray& line :
             m_gnupg
                 ->gpg({"--passphrase", "right", "--status-fd", "1", "--quick-gen-key",
                        "Worker <worker@example.com>", "ed25519", "sign", "never"})
                 .split('\n'))
            if (line.startsWith("[GNUPG:] KEY_CREATED "))
                fingerprint = QString::fromLatin1(line.split(' ').value(3));
        // A new agent asks: the one that made the key may keep its passphrase.
        QProcess::execute(QStringLiteral("gpgconf"), {QStringLiteral("--homedir"), m_gnupg->path(),
                                                      QStringLiteral("--kill"), QStringLiteral("gpg-agent")});
        return fingerprint;
    }

    void commit() { workingCopy().commitWithMessage(QStringLiteral("Commit a"), 0); }
    // Merges "feature", which takes a merge commit, answering the offer to stash the local changes.
    void mergeFeature(const QString& stashAnswer)
    {
        VLMergeRepositoryCommands::forController(controller())
            .mergeWithRevision(QStringLiteral("feature"), 0);
        answer(stashAnswer);
    }

private:
    std::optional<QString> m_chosenGit; // the setting the full disk replaced
    std::unique_ptr<TemporaryGPGHome> m_gnupg;
};

// The hook notes its own and its git's process ids, then waits to be killed.
const QByteArray waitingHook = "echo \"$$ $PPID\" > \"$GIT_DIR/hook.pid.tmp\"\nmv \"$GIT_DIR/hook.pid.tmp\" "
                               "\"$GIT_DIR/hook.pid\"\nexec sleep 60\n";

void forgetIdentity(UnhappyPaths& t)
{
    t.git({"config", "--unset", "user.name"});
    t.git({"config", "--unset", "user.email"});
    t.git({"config", "user.useConfigOnly", "true"});
}

// A process the app began stopped on c.txt, resolved and staged, then no name or email is set for
// the commit its Continue makes.
void stopResolvedWithoutAnIdentity(UnhappyPaths& t, const std::function<void(UnhappyPaths&)>& start)
{
    start(t);
    t.answer(QStringLiteral("Stash Changes"));
    t.settle();
    ASSERT_TRUE(t.record->workingTree().isMerging());
    t.write(QStringLiteral("c.txt"), "c resolved\n");
    t.git({"add", "c.txt"});
    forgetIdentity(t);
}

// origin's main moved on with a commit of another clone, fetched already, and no name or email is
// set: a pull has nothing to fetch, and a rebase has main's own commit to make again.
void moveOriginOnWithoutAnIdentity(UnhappyPaths& t)
{
    t.addOrigin();
    const QString elsewhere = QString::fromUtf8(t.git({"commit-tree", "-p", "origin/main", "-m", "Elsewhere",
                                                       "origin/main^{tree}"}))
                                  .trimmed();
    t.git({"push", "-q", "origin", elsewhere + ":refs/heads/main"});
    t.git({"fetch", "-q", "origin"});
    forgetIdentity(t);
}

void pullOriginMain(UnhappyPaths& t, quint64 options)
{
    VLTransferRepositoryCommands::forController(t.controller())
        .performPullFromRemote(VLGitRemoteInfo::remoteInfoWithRemote(*t.record->remoteForName("origin")),
                               QStringLiteral("refs/heads/main"), options);
    t.answer(QStringLiteral("Stash Changes"));
}

const char missingIdentityReason[] =
    "Git needs a name and an email address to record who made the commit, and "
    "none is set. Enter yours with File ▸ Git Identity…, then try again.";

const UnhappyCase unhappyCases[] = {
    {"CommitRefusedByPreCommitHook",
     [](UnhappyPaths& t) { t.writeHook(QStringLiteral("pre-commit"), "echo 'hook says no' >&2\nexit 1\n"); },
     [](UnhappyPaths& t) { t.commit(); }, "hook says no"},
    {"CommitRefusedByCommitMsgHook",
     [](UnhappyPaths& t) {
         t.writeHook(QStringLiteral("commit-msg"), "echo 'message refused' >&2\nexit 1\n");
     },
     [](UnhappyPaths& t) { t.commit(); }, "message refused"},
    // git lists the files under its reason; the sentence names them.
    {"CheckoutOverLocalChangesNotStashed", [](UnhappyPaths&) {},
     [](UnhappyPaths& t) {
         t.refs().checkoutRevision(QStringLiteral("other"));
         t.answer(QStringLiteral("Do Not Stash"));
     },
     "Git said: Your local changes to the following files would be overwritten by checkout: b.txt"},
    // git says only that gpg failed; the user reads what to look at.
    {"CommitSignedWithAKeyGPGDoesNotHave",
     [](UnhappyPaths& t) { t.signCommitsWith(QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567")); },
     [](UnhappyPaths& t) { t.commit(); },
     "GPG signing is active but no valid GPG key could be found or used."},
    {"CommitSignedWithAWrongPassphrase",
     [](UnhappyPaths& t) { t.signCommitsWith(t.keyAskedForWithTyped("wrong")); },
     [](UnhappyPaths& t) { t.commit(); },
     "GPG signing is active but no valid GPG key could be found or used."},
    {"CommitSignedByAGPGThatIsNotThere",
     [](UnhappyPaths& t) {
         t.signCommitsWith(QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567"));
         t.git({"config", "gpg.program", t.folders.path(QStringLiteral("no-gpg/gpg"))});
     },
     [](UnhappyPaths& t) { t.commit(); }, "The GPG binary could not be found."},
    {"CommitWithNothingStaged",
     [](UnhappyPaths& t) {
         t.git({"reset", "-q", "--", "a.txt"});
     },
     [](UnhappyPaths& t) { t.commit(); }, "Changes not staged for commit"},
    {"CommitKilledDuringItsHook",
     [](UnhappyPaths& t) { t.writeHook(QStringLiteral("pre-commit"), waitingHook); },
     [](UnhappyPaths& t) {
         t.commit();
         t.killGitDuringHook();
     },
     "git was ended by signal 9 before it finished."},
    {"StageOnAFullDisk",
     [](UnhappyPaths& t) {
         t.writeBigFile(QStringLiteral("big.bin"));
         t.settle();
         t.fillDisk();
     },
     [](UnhappyPaths& t) { t.workingCopy().stageEntries({t.entry("big.bin")}); }, "File too large"},
    {"StashOnAFullDisk",
     [](UnhappyPaths& t) {
         t.writeBigFile(QStringLiteral("b.txt"));
         t.settle();
         t.fillDisk();
     },
     [](UnhappyPaths& t) {
         t.refs().saveStash();
         t.answer(QStringLiteral("Save Stash"));
     },
     "File too large"},
    // git writes the stash's untracked files before it finds b.txt in the way, or writes all but
    // the one the user made again.
    {"ApplyStashWithUntrackedFilesOverLocalChanges",
     [](UnhappyPaths& t) {
         t.git({"stash", "-q", "-u"});
         t.write(QStringLiteral("b.txt"), "b edited since\n");
     },
     [](UnhappyPaths& t) {
         t.refs().applyStash(t.record->lastStash());
         t.answer(QStringLiteral("Apply Stash"));
     },
     "would be overwritten by merge: b.txt"},
    {"ApplyStashWithAnUntrackedFileMadeAgain",
     [](UnhappyPaths& t) {
         t.write(QStringLiteral("other.txt"), "other\n");
         t.git({"stash", "-q", "-u"});
         t.write(QStringLiteral("notes.txt"), "notes made again\n");
     },
     [](UnhappyPaths& t) {
         t.refs().applyStash(t.record->lastStash());
         t.answer(QStringLiteral("Apply Stash"));
     },
     "notes.txt already exists"},
    // git refuses a merge over staged changes, listing them indented with spaces, not a tab.
    {"MergeOverStagedChangesNotStashed", [](UnhappyPaths&) {},
     [](UnhappyPaths& t) { t.mergeFeature(QStringLiteral("Do Not Stash")); },
     "Git said: Your local changes to the following files would be overwritten by merge: a.txt"},
    // A merge makes a commit, and no name or email is set for it; the local changes stashed for it
    // come back.
    {"MergeWithoutAnIdentityNotStashed", forgetIdentity,
     [](UnhappyPaths& t) { t.mergeFeature(QStringLiteral("Do Not Stash")); }, missingIdentityReason},
    {"MergeWithoutAnIdentityStashed", forgetIdentity,
     [](UnhappyPaths& t) { t.mergeFeature(QStringLiteral("Stash Changes")); }, missingIdentityReason},
    {"RebaseWithoutAnIdentity", forgetIdentity,
     [](UnhappyPaths& t) {
         VLMergeRepositoryCommands::forController(t.controller())
             .rebaseWithRevision(QStringLiteral("feature"), 0);
         t.answer(QStringLiteral("Stash Changes"));
     },
     missingIdentityReason},
    {"CherryPickWithoutAnIdentity", forgetIdentity,
     [](UnhappyPaths& t) {
         VLMergeRepositoryCommands::forController(t.controller())
             .cherryPickRevisions({t.hashOf(QStringLiteral("feature"))}, 0, 0);
         t.answer(QStringLiteral("Stash Changes"));
     },
     missingIdentityReason},
    // Continued without an identity, the process stays at its stop as it was.
    {"ContinueCherryPickWithoutAnIdentity",
     [](UnhappyPaths& t) {
         stopResolvedWithoutAnIdentity(t, [](UnhappyPaths& t) {
             t.merging().cherryPickRevisions({t.hashOf(QStringLiteral("clash"))}, 0, 0);
         });
     },
     [](UnhappyPaths& t) { t.merging().continueMerge(); }, missingIdentityReason},
    {"ContinueRevertWithoutAnIdentity",
     [](UnhappyPaths& t) {
         stopResolvedWithoutAnIdentity(t, [](UnhappyPaths& t) {
             t.merging().revertRevisions({t.hashOf(QStringLiteral("HEAD~1"))}, 0, 0);
         });
     },
     [](UnhappyPaths& t) { t.merging().continueMerge(); }, missingIdentityReason},
    {"ContinueRebaseWithoutAnIdentity",
     [](UnhappyPaths& t) {
         stopResolvedWithoutAnIdentity(
             t, [](UnhappyPaths& t) { t.merging().rebaseWithRevision(QStringLiteral("clash"), 0); });
     },
     [](UnhappyPaths& t) { t.merging().continueMerge(); }, missingIdentityReason},
    {"ContinueMergeWithoutAnIdentity",
     [](UnhappyPaths& t) {
         stopResolvedWithoutAnIdentity(
             t, [](UnhappyPaths& t) { t.merging().mergeWithRevision(QStringLiteral("clash"), 0); });
     },
     [](UnhappyPaths& t) { t.merging().continueMerge(); }, missingIdentityReason},
    // Begun in a terminal, so that the app's Continue is git's own.
    {"ContinueCherryPickBegunElsewhereWithoutAnIdentity",
     [](UnhappyPaths& t) {
         t.git({"stash", "-q", "-u"});
         QProcess::execute(GitRunner::executablePath(), {"-C", t.path(), "cherry-pick", "clash"});
         t.write(QStringLiteral("c.txt"), "c resolved\n");
         t.git({"add", "c.txt"});
         forgetIdentity(t);
     },
     [](UnhappyPaths& t) { t.merging().continueMerge(); }, missingIdentityReason},
    // git's merge checks for an identity first; its rebase stops at its first commit, which is undone.
    {"PullWithoutAnIdentity", moveOriginOnWithoutAnIdentity, [](UnhappyPaths& t) { pullOriginMain(t, 0); },
     missingIdentityReason},
    {"PullWithRebaseWithoutAnIdentity", moveOriginOnWithoutAnIdentity,
     [](UnhappyPaths& t) { pullOriginMain(t, VLGitPullOptionRebase); }, missingIdentityReason},
    // Another clone rebased origin's main while main has a commit of its own, and the user lets a
    // pull only fast-forward: nothing is merged.
    {"PullThatMayOnlyFastForwardOfABranchThatMovedOn",
     [](UnhappyPaths& t) {
         t.addOrigin();
         const QString elsewhere = QString::fromUtf8(t.git({"commit-tree", "-p", "origin/main", "-m",
                                                            "Elsewhere", "origin/main^{tree}"}))
                                       .trimmed();
         t.git({"push", "-q", "origin", elsewhere + ":refs/heads/main"});
         t.git({"fetch", "-q", "origin"});
         t.git({"config", "pull.ff", "only"});
     },
     [](UnhappyPaths& t) { pullOriginMain(t, 0); },
     "Your branch and the branch you pull have both moved on, and your Git configuration lets a pull only "
     "fast-forward (pull.ff=only), so nothing was changed."},
    // The branch was deleted on the server: git names only the ref it could not find.
    {"PullOfABranchDeletedOnTheServer",
     [](UnhappyPaths& t) {
         t.addOrigin();
         t.git({"push", "-q", "origin", "HEAD~1:refs/heads/gone"});
         t.git({"fetch", "-q", "origin"});
         t.git({"branch", "-q", "--set-upstream-to=origin/gone", "main"});
         QProcess::execute(GitRunner::executablePath(), {"-C", t.folders.path(QStringLiteral("origin.git")),
                                                         "update-ref", "-d", "refs/heads/gone"});
     },
     [](UnhappyPaths& t) {
         VLTransferRepositoryCommands::forController(t.controller()).quickPull();
         t.answer(QStringLiteral("Stash Changes"));
     },
     "“gone” is no longer on the remote: it was deleted or renamed there. Pull another branch, or push yours "
     "to "
     "publish it again."},
    // A colleague moved the tag on the server after it was fetched here: git keeps the one it has.
    {"FetchOfATagMovedOnTheServer",
     [](UnhappyPaths& t) {
         t.addOrigin();
         t.git({"tag", "colleague", "HEAD~1"});
         t.git({"push", "-q", "origin", "colleague"});
         QProcess::execute(GitRunner::executablePath(), {"-C", t.folders.path(QStringLiteral("origin.git")),
                                                         "tag", "-f", "colleague", "main~1"});
         t.git({"config", "remote.origin.tagOpt", "--tags"});
     },
     [](UnhappyPaths& t) {
         VLTransferRepositoryCommands::forController(t.controller()).fetchRemote();
         t.answer(QStringLiteral("Fetch"));
     },
     "The tag “colleague” points to another commit on the remote than here, and Git does not replace a tag "
     "it has"},
    // The stash's untracked file has a namesake in the working copy now: nothing of the stash is applied.
    {"ApplyOfAStashOverANamesakeOfItsUntrackedFile",
     [](UnhappyPaths& t) {
         t.write(QStringLiteral("n.txt"), "the stash's\n");
         t.git({"stash", "push", "-q", "-u", "-m", "with n.txt"});
         t.write(QStringLiteral("n.txt"), "mine\n");
     },
     [](UnhappyPaths& t) {
         VLRefsRepositoryCommands::forController(t.controller()).applyStash(nullptr);
         t.answer(QStringLiteral("Apply Stash"));
     },
     "The stash holds untracked files that are in the working copy too: “n.txt”."},
    // Its namesake was committed since: it is tracked now, no untracked file of the user's.
    {"ApplyOfAStashOverAFileCommittedSince",
     [](UnhappyPaths& t) {
         t.write(QStringLiteral("n.txt"), "the stash's\n");
         t.git({"stash", "push", "-q", "-u", "-m", "with n.txt"});
         t.write(QStringLiteral("n.txt"), "mine\n");
         t.git({"add", "n.txt"});
         t.git({"commit", "-q", "-m", "Add n.txt"});
     },
     [](UnhappyPaths& t) {
         VLRefsRepositoryCommands::forController(t.controller()).applyStash(nullptr);
         t.answer(QStringLiteral("Apply Stash"));
     },
     "The stash holds untracked files that are tracked in the working copy now: “n.txt”. Nothing of the "
     "stash was applied"},
    // A colleague pushed a large file; the disk fills while it comes in.
    {"FetchOnAFullDisk",
     [](UnhappyPaths& t) {
         t.addOrigin();
         t.folders.git({"clone", "-q", t.folders.path(QStringLiteral("origin.git")), "elsewhere"});
         QByteArray bytes(1 << 20, Qt::Uninitialized);
         QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
         t.folders.writeFile(QStringLiteral("elsewhere/large.bin"), bytes);
         t.folders.commitAll(QStringLiteral("elsewhere"), QStringLiteral("Large"));
         t.folders.git({"push", "-q", "origin", "main"}, QStringLiteral("elsewhere"));
         t.fillDisk();
     },
     [](UnhappyPaths& t) {
         VLTransferRepositoryCommands::forController(t.controller()).fetchRemote();
         t.answer(QStringLiteral("Fetch"));
     },
     "Git could not store what it fetched: the disk is full, or a file would be larger than allowed. The "
     "remote branches are as they were."},
    {"FetchFromAServerThatIsDown",
     [](UnhappyPaths& t) {
         t.addOrigin();
         t.takeOriginDown();
     },
     [](UnhappyPaths& t) {
         VLTransferRepositoryCommands::forController(t.controller()).fetchRemote();
         t.answer(QStringLiteral("Fetch"));
     },
     "Failed to connect"},
    {"PushToAServerThatIsDown",
     [](UnhappyPaths& t) {
         t.addOrigin();
         t.takeOriginDown();
     },
     [](UnhappyPaths& t) {
         VLTransferRepositoryCommands::forController(t.controller()).push();
         t.answer(QStringLiteral("Push HEAD"));
     },
     "Failed to connect"},
    {"PushRefusedByTheServer",
     [](UnhappyPaths& t) {
         t.addOrigin();
         t.writeScript(QStringLiteral("origin.git/hooks/pre-receive"),
                       "echo 'refused by policy' >&2\nexit 1\n");
     },
     [](UnhappyPaths& t) {
         VLTransferRepositoryCommands::forController(t.controller()).push();
         t.answer(QStringLiteral("Push HEAD"));
     },
     "refused by policy"},
};

} // namespace

TEST_P(UnhappyPaths, theUserReadsWhyAndTheirWorkIsWhereItWas)
{
    const UnhappyCase& unhappyCase = GetParam();
    unhappyCase.prepare(*this);
    settle();
    const RepositoryFingerprint start = fingerprint();
    const QString undoBefore = undoTitle();
    unhappyCase.command(*this);
    ASSERT_FALSE(HasFatalFailure());
    QString message;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        message = takeAlertText(0);
        return !message.isEmpty();
    })) << "nothing said why";
    settle();
    EXPECT_TRUE(message.contains(QString::fromUtf8(unhappyCase.message))) << message.toStdString();
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(undoTitle(), undoBefore) << "a command that did nothing has nothing to undo";
}

INSTANTIATE_TEST_SUITE_P(Commands, UnhappyPaths, ::testing::ValuesIn(unhappyCases),
                         [](const ::testing::TestParamInfo<UnhappyCase>& info) {
                             return std::string(info.param.name);
                         });

// git's output under a refused pull reads as a terminal shows it: each progress meter once, at its
// last drawing, not every drawing on a line of its own.
TEST_F(UnhappyPaths, aRefusedPullShowsEachProgressMeterOnceAtItsEnd)
{
    addOrigin();
    // A commit made in another clone, so that the pull has objects to transfer.
    const QString gitPath = GitRunner::executablePath();
    const QString elsewhere = folders.path(QStringLiteral("elsewhere"));
    ASSERT_EQ(QProcess::execute(gitPath, {"clone", "-q", QString::fromUtf8(git({"remote", "get-url", "origin"}))
                                                            .trimmed(),
                                          elsewhere}),
              0);
    folders.writeFile(QStringLiteral("elsewhere/b.txt"), "b from elsewhere\n");
    ASSERT_EQ(QProcess::execute(gitPath, {"-C", elsewhere, "-c", "user.name=Other", "-c",
                                          "user.email=other@example.com", "commit", "-q", "-am", "Elsewhere b"}),
              0);
    ASSERT_EQ(QProcess::execute(gitPath, {"-C", elsewhere, "push", "-q", "origin", "HEAD:main"}), 0);
    settle();
    const RepositoryFingerprint start = fingerprint();
    VLTransferRepositoryCommands::forController(controller()).quickPull();
    answer(QStringLiteral("Do Not Stash"));
    QString message;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        message = takeAlertText(0);
        return !message.isEmpty();
    })) << "nothing said why";
    settle();
    EXPECT_TRUE(message.contains(QLatin1String("would be overwritten by merge"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("objects: 100%"))) << message.toStdString();
    static const QRegularExpression unfinishedDrawing(QStringLiteral("% \\(\\d+/\\d+\\)(?![^\\r\\n]*done)"));
    EXPECT_FALSE(message.contains(unfinishedDrawing)) << message.toStdString();
    // The fetch before the refused merge moved origin/main, and nothing else.
    RepositoryFingerprint now = fingerprint();
    now.refs.remove(QStringLiteral("refs/remotes/origin/main"));
    RepositoryFingerprint before = start;
    before.refs.remove(QStringLiteral("refs/remotes/origin/main"));
    EXPECT_EQ(now, before) << before.differences(now).join(QLatin1Char('\n')).toStdString();
}

// A git killed half-way leaves index.lock, and every later command fails on it: the sheet says
// the lock was left behind and removes it, after which the command works when run again. The git
// killed is a staging's own, while it holds the lock and runs b.txt's clean filter, which notes
// its own and its git's process ids as a waiting hook does; other gits pass through the filter.
TEST_F(UnhappyPaths, aLockAKilledGitLeftIsNamedAndRemovedFromTheSheet)
{
    const QByteArray marker = QFile::encodeName(folders.path(QStringLiteral("work/.git/hook.pid")));
    writeScript(
        QStringLiteral("waitingFilter"),
        "case \"$(tr '\\0' ' ' < /proc/$PPID/cmdline)\" in\n*update-index*)\n  echo \"$$ $PPID\" > '" +
            marker + ".tmp' && mv '" + marker + ".tmp' '" + marker +
            "'\n  exec sleep 60;;\nesac\nexec cat\n");
    git({"config", "filter.waiting.clean", folders.path(QStringLiteral("waitingFilter"))});
    folders.writeFile(QStringLiteral("work/.git/info/attributes"), "b.txt filter=waiting\n");
    workingCopy().stageEntries({entry("b.txt")});
    killGitDuringHook();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("signal 9")));
    QFile::remove(folders.path(QStringLiteral("work/.git/info/attributes")));
    git({"config", "--unset", "filter.waiting.clean"});
    settle();
    const QString lock = folders.path(QStringLiteral("work/.git/index.lock"));
    ASSERT_TRUE(QFile::exists(lock));
    const RepositoryFingerprint start = fingerprint();

    workingCopy().stageEntries({entry("b.txt")});
    QDialog* sheet = shownDialog();
    ASSERT_TRUE(sheet) << "the failed staging said nothing";
    const QString text = textOf(sheet);
    EXPECT_TRUE(text.contains(QLatin1String(".git/index.lock"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("left behind by a Git that was ended abruptly")))
        << text.toStdString();
    answer(QStringLiteral("Remove Lock"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFile::exists(lock); })) << "the lock stayed";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();

    workingCopy().stageEntries({entry("b.txt")});
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(git({"diff", "--cached", "--name-only"}), "a.txt\nb.txt\n");
}

// A merge run in a terminal with --autostash stopped on conflicts, a git left running beside it
// holding index.lock (its clean filter waits). The working copy says where the local changes are;
// Abort says another git is running and changes nothing, not even git's autostash, which git's own
// abort would lose on the lock; once that git was killed, the lock goes from the sheet and Abort
// puts the changes back, what was staged staged again.
TEST_F(UnhappyPaths, anAbortBesideARunningGitChangesNothingAndPutsTheAutostashBackOnceItEnded)
{
    const RepositoryFingerprint start = fingerprint();
    ASSERT_NE(folders.gitStatus({"merge", "--autostash", "clash"}, QStringLiteral("work")), 0);
    const QString autostash =
        QString::fromLatin1(git({"rev-parse", "--short=7", "MERGE_AUTOSTASH"}).trimmed());
    settle();
    const auto shownText = [&](const char* name) {
        auto* label = window->window()->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    };
    EXPECT_EQ(
        shownText("autostashNotice"),
        QStringLiteral("Your local changes are not in the working copy: git keeps them in its autostash (%1) "
                       "until the merge ends. Abort, or committing the merge, puts them back.")
            .arg(autostash));

    const QByteArray marker = QFile::encodeName(folders.path(QStringLiteral("work/.git/hook.pid")));
    writeScript(QStringLiteral("waitingFilter"), "echo \"$$ $PPID\" > '" + marker + ".tmp' && mv '" + marker +
                                                     ".tmp' '" + marker + "'\nexec sleep 60\n");
    git({"config", "filter.waiting.clean", folders.path(QStringLiteral("waitingFilter"))});
    // One of Velto's own gits running in the folder since before the lock was taken (a slow reload's,
    // as under load) may hold the lock as far as Velto knows: the git that does is still named.
    const QString ownStarted = folders.path(QStringLiteral("ownGitStarted"));
    const QString ownRelease = folders.path(QStringLiteral("ownGitRelease"));
    writeScript(QStringLiteral("slowFilter"), "touch '" + QFile::encodeName(ownStarted) +
                                                  "'\nwhile [ ! -e '" + QFile::encodeName(ownRelease) +
                                                  "' ]; do sleep 0.1; done\ncat\n");
    git({"config", "filter.slow.clean", folders.path(QStringLiteral("slowFilter"))});
    folders.writeFile(QStringLiteral("work/.git/info/attributes"),
                      "waiting.txt filter=waiting\nslow.txt filter=slow\n");
    write(QStringLiteral("waiting.txt"), "waiting\n");
    std::thread ownGit([this] {
        GitRunRequest request;
        request.arguments = {QStringLiteral("hash-object"), QStringLiteral("--path=slow.txt"),
                             QStringLiteral("--"), QStringLiteral("waiting.txt")};
        request.workingDirectoryPath = path();
        GitRunner::run(request);
    });
    bool ownGitReleased = false;
    const auto releaseOwnGit = [&] {
        if (std::exchange(ownGitReleased, true))
            return;
        QFile release(ownRelease);
        release.open(QIODevice::WriteOnly);
        ownGit.join();
    };
    const auto releaseOwnGitAtTheEnd = qScopeGuard(releaseOwnGit);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(ownStarted); }));
    // Started elsewhere, as a terminal's git or one a killed Velto left is.
    ASSERT_TRUE(QProcess::startDetached(GitRunner::executablePath(),
                                        {QStringLiteral("add"), QStringLiteral("waiting.txt")}, path()));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }));
    const RepositoryFingerprint merging = fingerprint();

    VLMergeRepositoryCommands::forController(controller()).abortMerge();
    if (QDialog* confirmation = shownDialog(2000);
        confirmation && !textOf(confirmation).contains(QLatin1String("index.lock")))
        answer(QStringLiteral("Abort"));
    QDialog* sheet = shownDialog();
    ASSERT_TRUE(sheet) << "the refused abort said nothing";
    const QString text = textOf(sheet);
    static const QRegularExpression running(QStringLiteral(
        "Another Git process seems to be running in this repository: “\\S*git add waiting.txt” "
        "\\(process \\d+\\) holds the lock file “.git/index.lock”"));
    EXPECT_TRUE(text.contains(running)) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("No error message given"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("left behind"))) << text.toStdString();
    for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>())
        EXPECT_NE(buttonText(button), QStringLiteral("Remove Lock"));
    sheet->done(0);
    releaseOwnGit();
    settle();
    EXPECT_EQ(fingerprint(), merging)
        << merging.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(path() + QStringLiteral("/.git/MERGE_AUTOSTASH")));
    EXPECT_FALSE(shownText("autostashNotice").isEmpty());

    killGitDuringHook();
    ASSERT_FALSE(HasFatalFailure());
    QFile::remove(path() + QStringLiteral("/waiting.txt"));
    QFile::remove(folders.path(QStringLiteral("work/.git/info/attributes")));
    git({"config", "--unset", "filter.waiting.clean"});
    VLMergeRepositoryCommands::forController(controller()).abortMerge();
    if (QDialog* confirmation = shownDialog(2000);
        confirmation && !textOf(confirmation).contains(QLatin1String("index.lock")))
        answer(QStringLiteral("Abort"));
    sheet = shownDialog();
    ASSERT_TRUE(sheet) << "the abort on the lock left behind said nothing";
    EXPECT_TRUE(textOf(sheet).contains(QLatin1String("left behind"))) << textOf(sheet).toStdString();
    EXPECT_TRUE(
        textOf(sheet).contains(QLatin1String("index.lock exists; no Git process runs in the repository")))
        << textOf(sheet).toStdString();
    answer(QStringLiteral("Remove Lock"));
    settle();
    VLMergeRepositoryCommands::forController(controller()).abortMerge();
    if (shownDialog(2000))
        answer(QStringLiteral("Abort"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shownText("autostashNotice"), QString());
}

// A command that stashed the local changes itself and stopped on a conflict says in the working
// copy which stash holds them and how they come back; Abort puts them back as they were.
TEST_F(UnhappyPaths, aStopNamesTheStashVeltoKeepsTheChangesInAndAbortPutsThemBack)
{
    struct Case {
        const char* name;
        std::function<void(UnhappyPaths&)> start;
        const char* ending;
    };
    const Case cases[] = {
        {"merge", [](UnhappyPaths& t) { t.merging().mergeWithRevision(QStringLiteral("clash"), 0); },
         "until the merge ends. Abort, or committing the merge, puts them back."},
        {"cherry-pick",
         [](UnhappyPaths& t) { t.merging().cherryPickRevisions({t.hashOf(QStringLiteral("clash"))}, 0, 0); },
         "until the cherry-pick ends. Abort, or finishing the cherry-pick, puts them back."},
    };
    const auto shownNotice = [&] {
        auto* label = window->window()->findChild<QLabel*>(QStringLiteral("autostashNotice"));
        return label && label->isVisible() ? label->text() : QString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RepositoryFingerprint start = fingerprint();
        c.start(*this);
        answer(QStringLiteral("Stash Changes"));
        settle();
        takeAlertText(100);
        ASSERT_TRUE(record->workingTree().isMerging());
        const QString stash =
            QString::fromUtf8(git({"log", "-g", "-1", "--format=%gs", "refs/stash"})).trimmed();
        ASSERT_TRUE(stash.contains(QLatin1String("Velto Auto-Stash"))) << stash.toStdString();
        EXPECT_EQ(
            shownNotice(),
            QStringLiteral("Your local changes are not in the working copy: Velto keeps them in the stash "
                           "\u201c%1\u201d (stash@{0}) %2")
                .arg(stash.section(QLatin1String(": "), 1), QString::fromUtf8(c.ending)));

        merging().abortMerge();
        if (shownDialog(2000))
            answer(QStringLiteral("Abort"));
        settle();
        EXPECT_EQ(takeAlertText(100), QString());
        EXPECT_EQ(fingerprint(), start)
            << start.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shownNotice(), QString());
    }
}

// The process a stopped command's stash waits for, ended in a terminal: the working copy still says
// which stash holds the changes, and how they come back, without naming a process.
TEST_F(UnhappyPaths, theStashOfAStoppedCommandIsNamedAfterItsProcessEndsInATerminal)
{
    merging().mergeWithRevision(QStringLiteral("clash"), 0);
    answer(QStringLiteral("Stash Changes"));
    settle();
    takeAlertText(100);
    ASSERT_TRUE(record->workingTree().isMerging());
    const QString stash = QString::fromUtf8(git({"log", "-g", "-1", "--format=%gs", "refs/stash"})).trimmed();
    git({"merge", "--quit"});
    settle();
    ASSERT_FALSE(record->workingTree().isMerging());
    auto* label = window->window()->findChild<QLabel*>(QStringLiteral("autostashNotice"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(),
              QStringLiteral("Your local changes are not in the working copy: Velto keeps them in the stash "
                             "\u201c%1\u201d (stash@{0}). What they waited for ended outside Velto: apply "
                             "the stash to put them back.")
                  .arg(stash.section(QLatin1String(": "), 1)));
}

// That stash, applied by hand as the working copy says, is the user's from then on: the next
// command neither puts it back a second time nor pops it from the list, whether it came back
// cleanly or with conflicts.
TEST_F(UnhappyPaths, aStashOfAStoppedCommandAppliedByHandIsNotPutBackAgainByTheNextCommand)
{
    struct Case {
        const char* name;
        std::function<void(UnhappyPaths&)> beforeApply;
    };
    const Case cases[] = {
        {"cleanly", [](UnhappyPaths&) {}},
        {"with conflicts",
         [](UnhappyPaths& t) {
             t.write("b.txt", "b changed in the terminal\n");
             t.git({"commit", "-q", "-a", "-m", "B in the terminal"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("b.txt", "b changed\n");
        settle();
        merging().mergeWithRevision(QStringLiteral("clash"), 0);
        answer(QStringLiteral("Stash Changes"));
        settle();
        takeAlertText(100);
        ASSERT_TRUE(record->workingTree().isMerging());
        git({"merge", "--abort"});
        c.beforeApply(*this);
        settle();
        refs().applyStash(record->lastStash());
        answer(QStringLiteral("Apply Stash"));
        settle();
        takeAlertText(100);
        auto* notice = window->window()->findChild<QLabel*>(QStringLiteral("autostashNotice"));
        EXPECT_TRUE(!notice || !notice->isVisible()) << notice->text().toStdString();
        // What the apply brought back, set aside by the user, who then checks out another branch.
        git({"reset", "-q", "--hard"});
        git({"stash", "push", "-q", "-u"});
        settle();
        const QString stashes = QString::fromUtf8(git({"stash", "list", "--format=%H %s"}));
        refs().checkoutRevision(QStringLiteral("feature"));
        settle();
        EXPECT_EQ(takeAlertText(100), QString());
        EXPECT_EQ(QString::fromUtf8(git({"status", "--porcelain"})), QString());
        EXPECT_EQ(QString::fromUtf8(git({"stash", "list", "--format=%H %s"})), stashes);
        git({"checkout", "-q", "-f", "main"});
        git({"stash", "clear"});
        settle();
    }
}

// git's output in the sheet is read and copied, never typed into: clicked, it shows no caret, and
// its text is still copied with the keys.
TEST_F(UnhappyPaths, gitsOutputInTheSheetTakesAClickWithoutShowingACaret)
{
    addOrigin();
    writeScript(QStringLiteral("origin.git/hooks/pre-receive"), "echo 'refused by policy' >&2\nexit 1\n");
    settle();
    VLTransferRepositoryCommands::forController(controller()).push();
    answer(QStringLiteral("Push HEAD"));
    QDialog* sheet = shownDialog();
    ASSERT_TRUE(sheet) << "the refused push said nothing";
    QTextEdit* output = nullptr;
    for (QTextEdit* text : sheet->findChildren<QTextEdit*>())
        if (text->isVisible() && text->toPlainText().contains(QLatin1String("refused by policy")))
            output = text;
    ASSERT_TRUE(output) << textOf(sheet).toStdString();
    // A caret, where there is one, stays drawn rather than blinking.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    // Below the last line, where the click puts the caret at the text's end and nothing else is drawn.
    QTest::mouseClick(output->viewport(), Qt::LeftButton, {}, QPoint(output->viewport()->width() - 4,
                                                                     output->viewport()->height() - 2));
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(output, &focusIn);
    const QRect place = output->cursorRect().adjusted(-2, 0, 2, 0);
    const QImage focused = output->viewport()->grab(place).toImage();
    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(output, &focusOut);
    const QImage unfocused = output->viewport()->grab(place).toImage();
    hints->setCursorFlashTime(flashTime);
    EXPECT_TRUE(focused == unfocused) << "a caret is drawn";
    QApplication::sendEvent(output, &focusIn);
    QTest::keyClick(output, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(output, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), output->toPlainText());
}

namespace {

// What the user does between a Velto killed half-way through a rewrite and the window's reopening.
struct InterruptedRewriteCase {
    const char* name;
    bool editsSince; // b.txt changed again before the window reopens
};

void PrintTo(const InterruptedRewriteCase& interruptedCase, std::ostream* out)
{
    *out << interruptedCase.name;
}

// A Velto (a process of its own) killed while it rewords a commit, its git stopped at a refusing
// commit-msg hook and finished by the user in a terminal: git's autostash gave back the files but
// unstaged a.txt. The window, reopened, puts the work back where it was, or where a change made
// since would be overwritten, leaves the files and puts the work on the stash, saying so.
class InterruptedRewrite : public UserWorkWindowFixture,
                           public ::testing::WithParamInterface<InterruptedRewriteCase> {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        makeUserWork();
    }

    // Where an amend (of HEAD~1 with the staged a.txt) is killed: at the rebase's commit of the
    // fold, or at the post-commit hook of the commit of the staged changes that it folds in, before
    // the rebase.
    enum class AmendKilled { AtTheFold, AtTheCommitOfTheStagedChanges };

    // With `killsGit`, the git it runs is killed too and the rebase is left in progress.
    void rewordInAVeltoThatIsKilled(bool killsGit = false, bool amends = false,
                                    AmendKilled amendKilled = AmendKilled::AtTheFold)
    {
        QTemporaryDir markers;
        ASSERT_TRUE(markers.isValid());
        const QString pidsPath = markers.filePath(QStringLiteral("pids"));
        const QString releasePath = markers.filePath(QStringLiteral("release"));
        const QString hookName = amends ? QStringLiteral("post-commit") : QStringLiteral("commit-msg");
        const QString hook = path() + QStringLiteral("/.git/hooks/") + hookName;
        // A reword's commit-msg runs in a git commit of the rebase's; an amend's post-commit in the
        // rebase itself.
        const QString heldProcesses =
            amends ? QStringLiteral("$PPID")
                   : QStringLiteral("$PPID $(read -r _ _ _ rebase _ < /proc/$PPID/stat; echo $rebase)");
        folders.writeFile(
            QStringLiteral("work/.git/hooks/") + hookName,
            QStringLiteral("#!/bin/sh\n"
                           "%4"
                           "echo \"%5\" > '%1.tmp' && mv '%1.tmp' '%1'\n"
                           // A hook whose git was killed may look only after its
                           // markers went: it must not wait for ever.
                           "while [ ! -e '%2' ] && [ -d '%3' ]; do sleep 0.05; done\n"
                           "%6")
                .arg(pidsPath, releasePath, markers.path(),
                     amends && amendKilled == AmendKilled::AtTheFold
                         ? QStringLiteral("[ -e '%1.first' ] || { : > '%1.first'; exit 0; }\n").arg(pidsPath)
                         : QString(),
                     heldProcesses,
                     amends ? QStringLiteral("exit 0\n")
                            : QStringLiteral("echo 'commit-msg: refused' >&2\nexit 1\n"))
                .toUtf8());
        QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
        QStringList arguments{path(), ZODivMergeManager::editorToolPath(), hashOf(QStringLiteral("HEAD~1"))};
        if (!amends)
            arguments.append(QStringLiteral("Reworded in a killed Velto"));
        QProcess velto;
        velto.start(QStringLiteral(VELTO_REWRITE_IN_CHILD), arguments);
        ASSERT_TRUE(velto.waitForStarted());
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(pidsPath); }, 120000))
            << velto.readAllStandardError().toStdString();
        ::kill(pid_t(velto.processId()), SIGKILL);
        ASSERT_TRUE(velto.waitForFinished());
        QFile pidsFile(pidsPath);
        ASSERT_TRUE(pidsFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> pids = pidsFile.readAll().trimmed().split(' ');
        if (killsGit)
            for (const QByteArray& pid : pids)
                ::kill(pid_t(pid.toInt()), SIGKILL);
        QFile release(releasePath);
        ASSERT_TRUE(release.open(QIODevice::WriteOnly));
        // Gone, or a zombie nobody reaps.
        const auto hasEnded = [](const QByteArray& pid) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        };
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return std::all_of(pids.begin(), pids.end(), hasEnded); }, 120000));
        QFile::remove(hook);
        if (!killsGit && QFileInfo::exists(path() + QStringLiteral("/.git/rebase-merge")))
            git({"-c", "core.editor=true", "rebase", "--continue"});
    }
    // Clicks Abort over the rebase left in progress, which ends it without an alert.
    void abortTheRebaseInTheWindow()
    {
        auto* abort = window->window()->findChild<QPushButton*>(QStringLiteral("headerAbortButton"));
        ASSERT_TRUE(abort && abort->isVisible() && abort->isEnabled());
        QTest::mouseClick(abort, Qt::LeftButton);
        if (shownDialog(2000))
            answer(QStringLiteral("Abort"));
        settle();
        EXPECT_EQ(takeAlertText(100), QString());
    }
};

const InterruptedRewriteCase interruptedRewriteCases[] = {
    {"NothingChangedSince", false},
    {"AFileChangedSince", true},
};

} // namespace

TEST_P(InterruptedRewrite, theReopenedWindowPutsTheWorkBackOrOnTheStashAndSaysWhere)
{
    RepositoryFingerprint expected = fingerprint();
    rewordInAVeltoThatIsKilled();
    ASSERT_FALSE(HasFatalFailure());
    const QString safeguard = QStringLiteral("refs/worktree/velto/rewrite-local-changes");
    const QByteArray savedTrees = git({"rev-parse", safeguard + "^{tree}", safeguard + "^2^{tree}"});
    ASSERT_EQ(git({"status", "--porcelain"}), " M a.txt\n M b.txt\n?? notes.txt\n")
        << "git's autostash unstaged a.txt";
    if (GetParam().editsSince) {
        write("b.txt", "b changed after Velto was stopped\n");
        expected = fingerprint();
        expected.refs.remove(safeguard);
    } else {
        expected.refs[QStringLiteral("refs/heads/main")] = hashOf(QStringLiteral("main"));
    }

    openWindow(QStringLiteral("work"));
    QString message;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        message = takeAlertText(0);
        return !message.isEmpty();
    })) << "nothing said what was found";
    settle();
    EXPECT_TRUE(message.contains(QLatin1String("Velto was stopped before an earlier rewrite")))
        << message.toStdString();
    RepositoryFingerprint now = fingerprint();
    if (GetParam().editsSince) {
        EXPECT_TRUE(message.contains(QLatin1String("on the stash"))) << message.toStdString();
        ASSERT_EQ(now.stashes.size(), 1);
        EXPECT_TRUE(
            now.stashes.first().contains(QLatin1String("Local changes from before an interrupted rewrite")));
        EXPECT_EQ(git({"rev-parse", "stash@{0}^{tree}", "stash@{0}^2^{tree}"}), savedTrees);
        now.stashes.clear();
        now.refs.remove(QStringLiteral("refs/stash"));
    } else {
        EXPECT_TRUE(message.contains(QLatin1String("back as they were"))) << message.toStdString();
    }
    EXPECT_EQ(now, expected) << expected.differences(now).join(QLatin1Char('\n')).toStdString();
}

// Killed with the git it ran, the rebase stays in progress and git keeps the local changes in its
// autostash: the reopened window says so, and Abort puts them back as they were, staging too.
TEST_F(InterruptedRewrite, aRewordKilledWithItsGitSaysWhereTheChangesAreAndAbortPutsThemBack)
{
    const RepositoryFingerprint start = fingerprint();
    rewordInAVeltoThatIsKilled(true);
    ASSERT_FALSE(HasFatalFailure());
    QFile autostashFile(path() + QStringLiteral("/.git/rebase-merge/autostash"));
    ASSERT_TRUE(autostashFile.open(QIODevice::ReadOnly)) << "the rebase is not in progress";
    const QString autostash = QString::fromLatin1(autostashFile.readAll().trimmed().left(7));

    openWindow(QStringLiteral("work"));
    EXPECT_EQ(takeAlertText(100), QString());
    auto* notice = window->window()->findChild<QLabel*>(QStringLiteral("autostashNotice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(
        notice->text(),
        QStringLiteral("Your local changes are not in the working copy: git keeps them in its autostash (%1) "
                       "until the rebase ends. Abort, or finishing the rebase, puts them back.")
            .arg(autostash));
    ASSERT_NO_FATAL_FAILURE(abortTheRebaseInTheWindow());
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(notice->isVisible());
}

// Killed while it committed the reword, git's continue would go on with the old message: the
// composer shows the new one, and Continue gives it to the commit before the rebase goes on.
TEST_F(InterruptedRewrite, aRewordKilledWithItsGitKeepsItsMessageAndContinueCommitsIt)
{
    RepositoryFingerprint expected = fingerprint();
    rewordInAVeltoThatIsKilled(true);
    ASSERT_FALSE(HasFatalFailure());

    openWindow(QStringLiteral("work"));
    EXPECT_EQ(takeAlertText(100), QString());
    auto* subject = window->window()->findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
    ASSERT_TRUE(subject);
    EXPECT_EQ(subject->text(), QStringLiteral("Reworded in a killed Velto"));
    auto* continueButton = window->window()->findChild<QPushButton*>(QStringLiteral("headerContinueButton"));
    ASSERT_TRUE(continueButton && continueButton->isVisible() && continueButton->isEnabled());
    QTest::mouseClick(continueButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(git({"log", "--format=%s", "main"}).toStdString(),
              "Third\nReworded in a killed Velto\nBase\nInitial commit\n");
    EXPECT_EQ(git({"rev-parse", "main^{tree}", "main~1^{tree}"}),
              git({"rev-parse", expected.refs.value(QStringLiteral("refs/heads/main")) + "^{tree}",
                   expected.refs.value(QStringLiteral("refs/heads/main")) + "~1^{tree}"}));
    RepositoryFingerprint now = fingerprint();
    expected.refs[QStringLiteral("refs/heads/main")] = now.refs.value(QStringLiteral("refs/heads/main"));
    EXPECT_EQ(now, expected) << expected.differences(now).join(QLatin1Char('\n')).toStdString();
}

// An amend of an older commit first commits the staged changes for its rebase to fold in: killed
// with its git half-way, then aborted in the window, the branch, the index and the files are as
// before the amend.
TEST_F(InterruptedRewrite, anAmendKilledWithItsGitAndAbortedLeavesNoCommitOfTheStagedChanges)
{
    const RepositoryFingerprint start = fingerprint();
    rewordInAVeltoThatIsKilled(true, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QFileInfo::exists(path() + QStringLiteral("/.git/rebase-merge")))
        << "the rebase is not in progress";

    openWindow(QStringLiteral("work"));
    EXPECT_EQ(takeAlertText(100), QString());
    ASSERT_NO_FATAL_FAILURE(abortTheRebaseInTheWindow());
    const RepositoryFingerprint now = fingerprint();
    EXPECT_EQ(now, start) << start.differences(now).join(QLatin1Char('\n')).toStdString();
}

// The same amend aborted by the user in a terminal: the reopened window takes back the commit of
// the staged changes, stages them again and says so.
TEST_F(InterruptedRewrite, anAmendKilledAndAbortedInATerminalIsPutBackByTheReopenedWindow)
{
    const RepositoryFingerprint start = fingerprint();
    rewordInAVeltoThatIsKilled(true, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(QFileInfo::exists(path() + QStringLiteral("/.git/rebase-merge")))
        << "the rebase is not in progress";
    git({"rebase", "--abort"});

    openWindow(QStringLiteral("work"));
    const QString message = takeAlertText();
    EXPECT_TRUE(
        message.contains(QLatin1String("Velto was stopped before an earlier rewrite of this branch had "
                                       "ended. That rewrite had not changed the branch, and the staged "
                                       "and unstaged changes are back as they were before it.")))
        << message.toStdString();
    settle();
    const RepositoryFingerprint now = fingerprint();
    EXPECT_EQ(now, start) << start.differences(now).join(QLatin1Char('\n')).toStdString();
}

// Killed while the post-commit hook of its commit of the staged changes ran, before its rewrite
// began: the reopened window takes that commit back, stages the changes again and says so.
TEST_F(InterruptedRewrite, anAmendKilledAtItsCommitOfTheStagedChangesIsTakenBackByTheReopenedWindow)
{
    const RepositoryFingerprint start = fingerprint();
    rewordInAVeltoThatIsKilled(false, true, AmendKilled::AtTheCommitOfTheStagedChanges);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(git({"log", "-1", "--format=%s"}), "Staged changes\n") << "Velto was not killed at that commit";

    openWindow(QStringLiteral("work"));
    const QString message = takeAlertText();
    EXPECT_TRUE(message.contains(QLatin1String(
        "Velto was stopped before an earlier amend of an older commit had begun to rewrite the branch. "
        "Nothing was amended: the commit of the staged changes it had made is taken back, and they are "
        "staged again as before it.")))
        << message.toStdString();
    settle();
    const RepositoryFingerprint now = fingerprint();
    EXPECT_EQ(now, start) << start.differences(now).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedRewrite, ::testing::ValuesIn(interruptedRewriteCases),
                         [](const ::testing::TestParamInfo<InterruptedRewriteCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// What a Velto killed while an undo took a merge commit back left, or the user did after it.
struct InterruptedReturnCase {
    const char* name;
    std::function<void(UserWorkWindowFixture&, const QString& start)> since;
    // What the alert says; none, for an undo that never moved HEAD or that the user went on from.
    QStringList alertSays;
    bool putsBack;
};

void PrintTo(const InterruptedReturnCase& interruptedCase, std::ostream* out)
{
    *out << interruptedCase.name;
}

// "work": main merged "feature" (d.txt, e.txt) in a merge commit, then the user's work on top of
// it: a.txt staged, b.txt changed, notes.txt untracked.
class InterruptedReturn : public UserWorkWindowFixture,
                          public ::testing::WithParamInterface<InterruptedReturnCase> {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        folders.makeRepository(QStringLiteral("work"));
        git({"config", "user.name", "Worker"});
        git({"config", "user.email", "worker@example.com"});
        commit({{"a.txt", "a\n"}, {"b.txt", "b\n"}, {"e.txt", "e\n"}}, "Base");
        git({"switch", "-q", "-c", "feature"});
        commit({{"d.txt", "d\n"}, {"e.txt", "feature e\n"}}, "Feature d and e");
        git({"switch", "-q", "main"});
        commit({{"a.txt", "a second\n"}}, "Second");
        git({"merge", "-q", "--no-ff", "-m", "Merge feature", "feature"});
        write("a.txt", "a staged\n");
        git({"add", "a.txt"});
        write("b.txt", "b changed\n");
        write("notes.txt", "notes\n");
    }
    QString recordPath() const { return path() + QStringLiteral("/.git/velto-return"); }
};

const InterruptedReturnCase interruptedReturnCases[] = {
    {"KilledInItsReset",
     [](UserWorkWindowFixture& work, const QString& start) {
         work.git({"reset", "-q", "--keep", start});
     },
     {"Velto was stopped while it undid commit %1: the branch “main” had gone back to %2, and %1 was no "
      "longer on it.",
      "It is back at %1 now, with what was staged then staged again."},
     true},
    {"KilledBeforeHEADMoved", [](UserWorkWindowFixture&, const QString&) {}, {}, false},
    {"ACommitSince",
     [](UserWorkWindowFixture& work, const QString& start) {
         work.git({"reset", "-q", "--keep", start});
         work.git({"commit", "-q", "--allow-empty", "-m", "Later"});
     },
     {},
     false},
    {"AnotherBranchCheckedOut",
     [](UserWorkWindowFixture& work, const QString& start) {
         work.git({"reset", "-q", "--keep", start});
         work.git({"switch", "-q", "-c", "elsewhere"});
     },
     {},
     false},
    {"AMergeInProgress",
     [](UserWorkWindowFixture& work, const QString& start) {
         work.git({"reset", "-q", "--keep", start});
         work.git({"merge", "-q", "--no-commit", "--no-ff", "feature"});
     },
     {},
     false},
    {"AChangeInTheWay",
     [](UserWorkWindowFixture& work, const QString& start) {
         work.git({"reset", "-q", "--keep", start});
         work.write("e.txt", "my own e\n");
     },
     {"Velto was stopped while it undid commit %1: the branch “main” had gone back to %2, and %1 was no "
      "longer on it.",
      "Your changes to e.txt are in the way of putting it back: commit or stash them.",
      "In the Reflog, Reset HEAD to “%1”… brings it back."},
     false},
};

} // namespace

// The record an undo keeps while it takes the branch back: the window, opened over what a killed
// Velto left, puts the merge commit back on the branch with what was staged, or says how; it never
// speaks of an undo that did not move HEAD or that the user has gone on from.
TEST_P(InterruptedReturn, theReopenedWindowPutsTheBranchBackOnTheCommitOrSaysHow)
{
    const QString merged = hashOf(QStringLiteral("HEAD"));
    const QString start = hashOf(QStringLiteral("HEAD~1"));
    const RepositoryFingerprint before = fingerprint();
    ErrorPtr error;
    const QByteArray staged = git({"diff", "--cached", "--binary", "--no-color", "--no-ext-diff"});
    // As the undo writes it, off the main thread as git runs.
    const bool saved = std::async(std::launch::async, [&] {
                           return ZODivReturnSafeguard::save(ZODivRepository::repositoryWithPath(path()),
                                                             merged, start, staged, &error)
                               .has_value();
                       }).get();
    ASSERT_TRUE(saved) << (error ? error->debugDescription().toStdString() : "");
    GetParam().since(*this, start);
    const RepositoryFingerprint left = fingerprint();

    openWindow(QStringLiteral("work"));
    const QString alert = takeAlertText(GetParam().alertSays.isEmpty() ? 1000 : 10000);
    settle();
    for (const QString& words : GetParam().alertSays)
        EXPECT_TRUE(alert.contains(words.arg(merged.left(7), start.left(7)))) << alert.toStdString();
    if (GetParam().alertSays.isEmpty()) {
        EXPECT_EQ(alert, QString());
    }
    const RepositoryFingerprint expected = GetParam().putsBack ? before : left;
    EXPECT_EQ(fingerprint(), expected)
        << expected.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(recordPath())) << "the record goes once read";
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedReturn, ::testing::ValuesIn(interruptedReturnCases),
                         [](const ::testing::TestParamInfo<InterruptedReturnCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The user's work ("a.txt" staged, "b.txt" changed, "notes.txt" untracked), and the records a
// discard keeps of what it throws away while it can be undone.
class InterruptedDiscard : public UserWorkWindowFixture {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        makeUserWork();
    }
    QStringList records() const
    {
        return QDir(path() + QStringLiteral("/.git/velto-discards")).entryList(QDir::Files);
    }
    std::string status() const { return git({"status", "--porcelain"}).toStdString(); }
    // The files of the commit the record names, as `ls-tree` lists them, and one file's bytes.
    QString recordedCommit(const QString& record) const
    {
        QFile file(path() + QStringLiteral("/.git/velto-discards/") + record);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll().trimmed());
    }
    QByteArray recordedFile(const QString& record, const QString& filePath) const
    {
        return git({"show", recordedCommit(record) + QLatin1Char(':') + filePath});
    }
};

} // namespace

// A Velto killed half-way through a discard of a.txt and b.txt left a.txt discarded: the window
// opened next puts what the discard was throwing away on the stash list and says where, and that
// stash brings the work back exactly.
TEST_F(InterruptedDiscard, theReopenedWindowPutsTheDiscardedChangesOnTheStashListAndSaysWhere)
{
    const RepositoryFingerprint before = fingerprint();
    ErrorPtr error;
    // As the discard saves it, off the main thread, before it changes anything.
    const bool saved =
        std::async(std::launch::async, [&] {
            const ZODivRepository repository = ZODivRepository::repositoryWithPath(path());
            const auto snapshot = ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository)
                                      .snapshotForFilePaths({"a.txt", "b.txt"}, true, &error);
            return snapshot && ZODivDiscardSafeguard::save(repository, *snapshot, {"a.txt", "b.txt"}, &error);
        }).get();
    ASSERT_TRUE(saved) << (error ? error->debugDescription().toStdString() : "");
    git({"checkout", "-q", "HEAD", "--", "a.txt"});

    openWindow(QStringLiteral("work"));
    const QString alert = takeAlertText(10000);
    settle();
    EXPECT_TRUE(alert.contains(QStringLiteral(
        "Velto ended while a discard could still be undone. The changes it discarded are on the stash list "
        "as \u201cChanges discarded before Velto ended\u201d (stash@{0}): apply that stash to get them "
        "back.")))
        << alert.toStdString();
    EXPECT_EQ(records(), QStringList()) << "the record goes once its changes are on the stash list";
    const auto stash = record->lastStash();
    ASSERT_TRUE(stash);
    EXPECT_EQ(stash->originBranch().toStdString(), "main") << "the list reads \u201cBased on\u201d nothing";
    EXPECT_EQ(stash->subject().toStdString(), "Changes discarded before Velto ended");
    // In a terminal the stash reads as in the list, its commit too.
    EXPECT_EQ(
        git({"log", "-g", "--format=%gs%n%s", "refs/stash"}).toStdString(),
        "On main: Changes discarded before Velto ended\nOn main: Changes discarded before Velto ended\n");
    // What the discard had not reached yet goes first, as git asks before the apply.
    git({"checkout", "-q", "HEAD", "--", "b.txt"});
    git({"stash", "pop", "-q", "--index"});
    EXPECT_EQ(fingerprint(), before)
        << before.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
}

// A discard keeps its changes on disk for exactly as long as it can be undone: the undo takes the
// record back with the changes, the redo saves it again, and forgetting the steps removes it. A
// window shown again in the same run leaves it to its step.
TEST_F(InterruptedDiscard, theDiscardedChangesStayOnDiskWhileTheDiscardCanBeUndone)
{
    openWindow(QStringLiteral("work"));
    // The untracked file among them is no discard's to change, nor to keep.
    workingCopy().discardLocalChangesForEntries({entry("a.txt"), entry("b.txt"), entry("notes.txt")});
    answer(QStringLiteral("Discard Changes"));
    settleRepositoryQueue();
    ASSERT_EQ(status(), "?? notes.txt\n");
    QStringList kept = records();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(recordedFile(kept.first(), QStringLiteral("a.txt")), "a staged\n");
    EXPECT_EQ(recordedFile(kept.first(), QStringLiteral("b.txt")), "b changed\n");
    EXPECT_EQ(git({"ls-tree", "--name-only", recordedCommit(kept.first()), "--", "notes.txt"}), "");

    workingCopy().storeInterruptedDiscards();
    settleRepositoryQueue();
    EXPECT_EQ(records(), kept);
    EXPECT_EQ(git({"stash", "list"}), "");

    undoController().undo();
    settleRepositoryQueue();
    EXPECT_EQ(status(), "M  a.txt\n M b.txt\n?? notes.txt\n");
    EXPECT_EQ(records(), QStringList());

    undoController().redo();
    settleRepositoryQueue();
    EXPECT_EQ(status(), "?? notes.txt\n");
    kept = records();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(recordedFile(kept.first(), QStringLiteral("b.txt")), "b changed\n");

    undoController().removeAllUndoActions();
    EXPECT_EQ(records(), QStringList());
}

namespace {

// What the user did between a Velto ended during a merge's commit hook and the window's reopening.
struct InterruptedMergeCase {
    const char* name;
    const char* hook;
    bool stagesSince; // b.txt staged before the window reopens
};

void PrintTo(const InterruptedMergeCase& interruptedCase, std::ostream* out)
{
    *out << interruptedCase.name;
}

// The user's work with nothing staged (a.txt, b.txt changed, notes.txt untracked), which a merge of
// "feature" (adding d.txt) leaves as it is.
class InterruptedMerge : public InterruptedDiscard,
                         public ::testing::WithParamInterface<InterruptedMergeCase> {
public:
    void SetUp() override
    {
        InterruptedDiscard::SetUp();
        git({"reset", "-q", "--", "a.txt"});
    }
    // As Velto's merge runs it: the record first, off the main thread, then git, which a power cut
    // ends with its hook (git first: a hook ended first is a refusal, and git writes the merge's
    // state). The warden, a minute on, noted the merge as ended unfinished.
    void mergeFeatureEndedAtItsHook(const char* hookName)
    {
        ErrorPtr error;
        const bool saved =
            std::async(std::launch::async, [&] {
                return ZODivMergeSafeguard::saveForMerge(ZODivRepository::repositoryWithPath(path()),
                                                         QStringLiteral("feature"), true, &error)
                    .has_value();
            }).get();
        ASSERT_TRUE(saved) << (error ? error->debugDescription().toStdString() : "");
        const QString hookPath = path() + QStringLiteral("/.git/hooks/") + QString::fromLatin1(hookName);
        const HeldHook hook(hookPath, folders.path(QString()));
        QProcess merge;
        merge.setWorkingDirectory(path());
        merge.start(GitRunner::executablePath(),
                    {QStringLiteral("merge"), QStringLiteral("--no-edit"), QStringLiteral("feature")});
        ASSERT_TRUE(merge.waitForStarted());
        ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }));
        ::kill(pid_t(merge.processId()), SIGKILL);
        ::kill(pid_t(hook.processID().toInt()), SIGKILL);
        ASSERT_TRUE(merge.waitForFinished());
        QFile::remove(hookPath);
        folders.writeFile(QStringLiteral("work/.git/velto-ended-unfinished"), "git merge\n");
    }
};

const InterruptedMergeCase interruptedMergeCases[] = {
    {"AtPreMergeCommit", "pre-merge-commit", false},
    {"AtCommitMsg", "commit-msg", false},
    {"AtPreMergeCommitAndStagedSince", "pre-merge-commit", true},
};

} // namespace

// The merged changes lay staged as if they were the user's own, no merge in progress: the reopened
// window puts the merge back in progress and says so, not that the files git changed are to be
// discarded, and Abort gives the work back exactly. Where the index holds more since, nothing is
// touched and the alert says what was being merged.
TEST_P(InterruptedMerge, theReopenedWindowPutsTheMergeBackInProgressOrSaysWhatItWas)
{
    const RepositoryFingerprint before = fingerprint();
    mergeFeatureEndedAtItsHook(GetParam().hook);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(status(), " M a.txt\n M b.txt\nA  d.txt\n?? notes.txt\n") << "d.txt staged as the user's own";
    // git writes the merge's state before its commit-msg hook runs, not before pre-merge-commit.
    EXPECT_EQ(fingerprint().operationsInProgress.isEmpty(),
              GetParam().hook == QLatin1String("pre-merge-commit"));
    if (GetParam().stagesSince)
        git({"add", "b.txt"});
    const RepositoryFingerprint left = fingerprint();

    openWindow(QStringLiteral("work"));
    QString alerts;
    for (QString alert = takeAlertText(10000); !alert.isEmpty(); alert = takeAlertText(2000))
        alerts += alert;
    settle();
    EXPECT_TRUE(alerts.contains(QStringLiteral("Velto ended while git was making the merge “Merge branch "
                                               "'feature'”")))
        << alerts.toStdString();
    EXPECT_FALSE(alerts.contains(QLatin1String("discarding the ones"))) << alerts.toStdString();
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("/.git/velto-merge")));
    if (GetParam().stagesSince) {
        EXPECT_TRUE(alerts.contains(QLatin1String("nothing was changed and no merge is in progress")))
            << alerts.toStdString();
        EXPECT_EQ(fingerprint(), left)
            << left.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
        return;
    }
    EXPECT_TRUE(alerts.contains(QLatin1String("The merge is in progress"))) << alerts.toStdString();
    EXPECT_EQ(fingerprint().operationsInProgress, QStringList{QStringLiteral("merge")});
    VLMergeRepositoryCommands::forController(controller()).abortMerge();
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), before)
        << before.differences(fingerprint()).join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ends, InterruptedMerge, ::testing::ValuesIn(interruptedMergeCases),
                         [](const ::testing::TestParamInfo<InterruptedMergeCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The user's work, in a repository whose Git directory a killed Velto's warden wrote to.
class EndedUnfinishedRun : public InterruptedDiscard {};

} // namespace

// The warden of a Velto killed during a checkout and a stash pop ended them unfinished a minute
// later: the window opened next names them and what they may have left, and forgets them.
TEST_F(EndedUnfinishedRun, theReopenedWindowNamesTheRunsAndWhatTheyMayHaveLeft)
{
    const RepositoryFingerprint before = fingerprint();
    folders.writeFile(QStringLiteral("work/.git/velto-ended-unfinished"), "git checkout\ngit stash pop\n");

    openWindow(QStringLiteral("work"));
    const QString alert = takeAlertText(10000);
    EXPECT_TRUE(alert.contains(QStringLiteral(
        "Velto ended while \u201cgit checkout\u201d, \u201cgit stash pop\u201d were changing the files of "
        "this working copy, and a minute later git still had not finished, so it was stopped. Some files "
        "may not have their new contents yet (files that Git LFS keeps may still be their pointers)")))
        << alert.toStdString();
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("/.git/velto-ended-unfinished")));
    settle();
    EXPECT_EQ(fingerprint(), before) << "nothing is changed by itself";
}
