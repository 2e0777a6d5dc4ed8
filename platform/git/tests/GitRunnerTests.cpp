#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "HeldHook.h"
#include "LogLineRecorder.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "RepositoryFingerprint.h"
#include "ScopedEnvironmentVariable.h"
#include "ScopedUserDefaultsStorage.h"
#include "TemporaryRepository.h"
#include "UserDefaults.h"
#include "VLLog.h"
#include "ZODivEndedAloneRecord.h"
#include "ZODivError.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStashCommands.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

GitRunRequest request(QStringList arguments, QString folder = {})
{
    GitRunRequest r;
    r.arguments = std::move(arguments);
    r.workingDirectoryPath = std::move(folder);
    return r;
}

} // namespace

TEST(GitRunner, runsGitWithArgumentsInTheWorkingDirectory)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const GitRunResult result = GitRunner::run(request({"rev-parse", "--show-toplevel"}, repo));
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput.trimmed(), repo.toUtf8());
}

TEST(GitRunner, passesArgumentsUnchangedWithoutAShell)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const QString tricky = QStringLiteral("$(touch pwned) `x` ; | * 'quote\" \n new line");
    GitRunRequest r = request({"check-ref-format", "--allow-onelevel", tricky}, repo);
    const GitRunResult result = GitRunner::run(r);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_FALSE(QFileInfo::exists(repo + "/pwned"));

    const GitRunResult hashed = GitRunner::run(request({"hash-object", "--stdin"}, repo));
    EXPECT_EQ(hashed.standardOutput.trimmed(), "e69de29bb2d1d6434b8b29ae775ad8c2e48c5391") // empty: /dev/null
        << hashed.standardError.toStdString();
}

// git and its hooks see none of Velto's descriptors beside their standard streams, not even one
// opened without close-on-exec (by a library, or by another thread as git starts).
TEST(GitRunner, aChildInheritsNoDescriptorButItsStandardStreams)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    int open[2];
    ASSERT_EQ(::pipe(open), 0);
    // An alias runs in a shell that git starts, as a hook does: it lists what it was given.
    const GitRunResult result =
        GitRunner::run(request({"-c", "alias.descriptors=!ls /proc/$$/fd", "descriptors"}, repo));
    ::close(open[0]);
    ::close(open[1]);
    ASSERT_TRUE(result.succeeded()) << result.standardError.toStdString();
    EXPECT_EQ(result.standardOutput.split('\n'), (QList<QByteArray>{"0", "1", "2", ""}));
}

TEST(GitRunner, feedsStandardInputLargerThanAPipeWhileReadingOutput)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Written and read at the same time: a runner that wrote first would fill both pipes and hang.
    const QByteArray head = temp.git({"rev-parse", "HEAD"}, "repo");
    QByteArray input;
    for (int i = 0; i < 4000; ++i)
        input += head;
    GitRunRequest r = request({"cat-file", "--batch-check"}, repo);
    r.standardInput = input;
    const GitRunResult result = GitRunner::run(r);
    ASSERT_TRUE(result.succeeded()) << result.standardError.toStdString();
    EXPECT_EQ(result.standardOutput.count('\n'), 4000);
}

TEST(GitRunner, streamsStandardOutputToTheHandler)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    QByteArray streamed;
    GitRunRequest r = request({"cat-file", "--batch-check"}, repo);
    r.standardInput = QByteArray("HEAD\nHEAD\n");
    r.standardOutputHandler = [&streamed](const QByteArray& chunk) { streamed += chunk; };
    const GitRunResult result = GitRunner::run(r);
    EXPECT_TRUE(result.succeeded());
    EXPECT_TRUE(result.standardOutput.isEmpty());
    EXPECT_EQ(streamed.count("commit"), 2);
}

TEST(GitRunner, setsTheFixedEnvironmentAndRemovesRepositoryPinningVariables)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const QString other = temp.makeRepository("other");
    const ScopedEnvironmentVariable gitDir("GIT_DIR", (other + "/.git").toUtf8());
    const ScopedEnvironmentVariable workTree("GIT_WORK_TREE", other.toUtf8());
    const ScopedEnvironmentVariable index("GIT_INDEX_FILE", (other + "/.git/index").toUtf8());
    const ScopedEnvironmentVariable language("LC_ALL", "de_DE.UTF-8");
    // What a parent git exports to its aliases and hooks: another installation's helpers.
    const ScopedEnvironmentVariable execPath("GIT_EXEC_PATH", temp.path("other-git/libexec").toUtf8());

    EXPECT_NE(GitRunner::run(request({"--exec-path"}, repo)).standardOutput.trimmed(),
              temp.path("other-git/libexec").toUtf8());
    const GitRunResult toplevel =
        GitRunner::run(request({"rev-parse", "--show-toplevel", "--git-dir"}, repo));
    EXPECT_EQ(toplevel.standardOutput, (repo + "\n.git\n").toUtf8());

    // "git var" prints nothing of the environment; an alias run by git shows what it passes on.
    GitRunRequest r = request({"-c", "alias.env=!env", "env"}, repo);
    r.isBackgroundRead = true;
    r.environment.insert("VELTO_EXTRA", "1");
    const QByteArray environment = GitRunner::run(r).standardOutput;
    EXPECT_TRUE(environment.contains("\nLC_ALL=C\n"));
    EXPECT_TRUE(environment.contains("\nGIT_TERMINAL_PROMPT=0\n"));
    EXPECT_TRUE(environment.contains("\nGIT_OPTIONAL_LOCKS=0\n"));
    EXPECT_TRUE(environment.contains("\nVELTO_EXTRA=1\n"));
    EXPECT_FALSE(environment.contains(other.toUtf8()));
    EXPECT_FALSE(environment.contains("other-git"));

    const QByteArray foreground =
        GitRunner::run(request({"-c", "alias.env=!env", "env"}, repo)).standardOutput;
    EXPECT_FALSE(foreground.contains("GIT_OPTIONAL_LOCKS"));
}

TEST(GitRunner, theUsersExportedSettingsComeFirstAndARequestsFollowThem)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const struct {
        const char* count;
        const char* seen;
    } cases[] = {
        {"2", "velto.first one\nvelto.second two words\nvelto.request three\n"},
        // git would refuse every command; Velto's go on without the user's.
        {"two", "velto.request three\n"},
    };
    for (const auto& c : cases) {
        const ScopedEnvironmentVariable count("GIT_CONFIG_COUNT", c.count);
        const ScopedEnvironmentVariable firstKey("GIT_CONFIG_KEY_0", "velto.first");
        const ScopedEnvironmentVariable firstValue("GIT_CONFIG_VALUE_0", "one");
        const ScopedEnvironmentVariable secondKey("GIT_CONFIG_KEY_1", "velto.second");
        const ScopedEnvironmentVariable secondValue("GIT_CONFIG_VALUE_1", "two words");
        // Beyond the count: git reads nothing of it, nor does a later command.
        const ScopedEnvironmentVariable staleKey("GIT_CONFIG_KEY_2", "velto.stale");
        const ScopedEnvironmentVariable staleValue("GIT_CONFIG_VALUE_2", "old");
        GitRunRequest r = request({"config", "--get-regexp", "^velto\\."}, repo);
        r.environment = {{"GIT_CONFIG_COUNT", "1"},
                         {"GIT_CONFIG_KEY_0", "velto.request"},
                         {"GIT_CONFIG_VALUE_0", "three"}};
        const GitRunResult result = GitRunner::run(r);
        EXPECT_TRUE(result.succeeded()) << c.count << result.standardError.toStdString();
        EXPECT_EQ(result.standardOutput.toStdString(), c.seen) << c.count;
    }
}

TEST(GitRunner, appliesTheProcessWideSettings)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const GitRunner::Settings original = GitRunner::settings();
    GitRunner::Settings settings = original;
    settings.environment.insert("VELTO_SHARED", "yes");
    settings.additionalPaths = {temp.path("tools")};
    settings.execPath = QString::fromUtf8(GitRunner::run(request({"--exec-path"})).standardOutput.trimmed());
    GitRunner::setSettings(settings);
    const QByteArray environment =
        GitRunner::run(request({"-c", "alias.env=!env", "env"}, repo)).standardOutput;
    EXPECT_TRUE(environment.contains("\nVELTO_SHARED=yes\n"));
    const qsizetype pathLine = environment.indexOf("\nPATH=");
    ASSERT_GE(pathLine, 0);
    const QByteArray path = environment.mid(pathLine, environment.indexOf('\n', pathLine + 1) - pathLine);
    EXPECT_TRUE(path.contains(temp.path("tools").toUtf8() + ":")) << path.toStdString();

    settings.executablePath = temp.path("missing/git");
    GitRunner::setSettings(settings);
    const GitRunResult missing = GitRunner::run(request({"--version"}, repo));
    GitRunner::setSettings(original);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.startFailure, GitStartFailure::ExecutableNotFound);
    EXPECT_TRUE(GitRunner::run(request({"--version"}, repo)).succeeded());
}

TEST(GitRunner, doesNotStartInAMissingFolder)
{
    TemporaryRepository temp;
    const GitRunResult result = GitRunner::run(request({"status"}, temp.path("missing")));
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.startFailure, GitStartFailure::WorkingDirectoryNotFound);
}

TEST(GitRunner, cancellationEndsALongRunningChild)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Reading a named pipe that nobody writes blocks git until it is ended.
    const QString fifo = temp.path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    GitRunRequest r = request({"hash-object", "--", fifo}, repo);
    r.cancellationToken = GitCancellationToken::make();
    std::future<GitRunResult> future = std::async(std::launch::async, [r] { return GitRunner::run(r); });
    // Opening the writing end succeeds once git holds the reading end; kept open, git waits on.
    int writer = -1;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));
    r.cancellationToken->cancel();
    const GitRunResult result = future.get();
    ::close(writer);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.terminationSignal, SIGTERM);

    const GitRunResult later = GitRunner::run(r);
    EXPECT_FALSE(later.started);
    EXPECT_TRUE(later.cancelled);
}

namespace {

// The state field of /proc/<pid>/stat, 'X' once the process is gone.
char processState(const QString& processID)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processID));
    if (!stat.open(QIODevice::ReadOnly))
        return 'X';
    const QByteArray fields = stat.readAll();
    const qsizetype close = fields.lastIndexOf(')');
    return close < 0 || close + 2 >= fields.size() ? 'X' : fields.at(close + 2);
}

} // namespace

// A git and its hook end with the Velto that started them, even one killed outright: left running,
// a commit waiting on its hook (or an SVN clone filling its folder) would go on with nobody to stop it.
TEST(GitRunner, aGitAndItsHookEndWithTheProcessThatStartedThemWhenThatIsKilledOutright)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const HeldHook hook(repo + "/.git/hooks/pre-commit", temp.root());
    // A second process of this test runs the commit, as Velto would, and is then killed.
    temp.git({"config", "user.name", "Held"}, "repo");
    temp.git({"config", "user.email", "held@example.com"}, "repo");
    const pid_t velto = ::fork();
    if (velto == 0) {
        GitRunner::run(request({"commit", "--allow-empty", "-m", "held"}, repo));
        ::_exit(0);
    }
    ASSERT_GT(velto, 0);
    bool isKilled = false;
    const auto killVelto = [&] {
        if (!std::exchange(isKilled, true)) {
            ::kill(velto, SIGKILL);
            ::waitpid(velto, nullptr, 0);
        }
    };
    const auto killedAtTheEnd = qScopeGuard(killVelto);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }, 30000));
    // The hook's parent is the git that runs it.
    QFile hookStat(QStringLiteral("/proc/%1/stat").arg(hook.processID()));
    ASSERT_TRUE(hookStat.open(QIODevice::ReadOnly));
    const QByteArray hookFields = hookStat.readAll();
    const QString git =
        QString::fromLatin1(hookFields.mid(hookFields.lastIndexOf(')') + 2).split(' ').value(1));
    QFile gitCommand(QStringLiteral("/proc/%1/comm").arg(git));
    ASSERT_TRUE(gitCommand.open(QIODevice::ReadOnly));
    ASSERT_EQ(gitCommand.readAll().trimmed(), "git");

    killVelto();
    // Nobody may reap it here: a zombie has ended.
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return processState(git) == 'X' || processState(git) == 'Z'; }, 30000))
        << "git " << git.toStdString() << " still runs";
    // git leaves its hook running when it ends: it ends too, before it could change the repository.
    EXPECT_TRUE(pumpMainQueueUntil(
        [&] { return processState(hook.processID()) == 'X' || processState(hook.processID()) == 'Z'; },
        30000))
        << "the hook " << hook.processID().toStdString() << " still runs";
    EXPECT_EQ(temp.git({"rev-list", "--count", "HEAD"}, "repo").trimmed(), "1");
    ::kill(hook.processID().toInt(), SIGKILL);
}

// A checkout or a stash save that Velto started finishes when Velto is killed outright meanwhile, as
// if the user had waited, within a bound; a read-only run ends at once as before.
TEST(GitRunner, aRunThatRewritesTheWorkingTreeFinishesWhenItsStarterIsKilledOutright)
{
    enum class Outcome { Finishes, EndsAtOnce, EndsPastTheBound };
    const struct {
        QStringList command;
        Outcome outcome;
        bool changesTheFilesFirst = false;
        // When set, the stash of these files that Velto saves, a few runs of git, instead of the command.
        QList<QByteArray> stashedPaths = {};
    } cases[] = {
        {{"checkout", "-q", "other"}, Outcome::Finishes},
        // The merge of a pull is a git of its own in the pull's process group; after its commit it
        // writes its summary to the output nobody but the warden reads, before it clears MERGE_HEAD.
        {{"pull", "--no-rebase", "--no-edit", "--no-ff", "--progress", ".", "other"}, Outcome::Finishes},
        {{"cat-file", "--filters", "other:held.txt"}, Outcome::EndsAtOnce},
        {{"checkout", "-q", "other"}, Outcome::EndsPastTheBound},
        // The save's reset of the files stops at held.txt, after a.txt and before z.txt.
        {{"stash", "push", "--include-untracked"}, Outcome::Finishes, true},
        // The other files' staged changes (a.txt's) stay staged, however the save of held.txt ends.
        {{"stash", "push", "--include-untracked", "--", "held.txt", "new.txt"},
         Outcome::Finishes,
         true,
         {"held.txt", "new.txt"}},
    };
    // The merge commit of the interrupted run and of the other one are the same commit.
    const ScopedEnvironmentVariable authorDate("GIT_AUTHOR_DATE", "2026-01-01T12:00:00Z");
    const ScopedEnvironmentVariable committerDate("GIT_COMMITTER_DATE", "2026-01-01T12:00:00Z");
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.command.join(' ').toStdString());
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        // A stash commit records who made it and when: two saves compare by the trees they hold.
        const auto fingerprintOf = [&temp](const QString& relative) {
            RepositoryFingerprint fingerprint = RepositoryFingerprint::of(temp.path(relative));
            if (fingerprint.refs.contains(QStringLiteral("refs/stash"))) {
                fingerprint.refs[QStringLiteral("refs/stash")] = QString::fromLatin1(
                    temp.git({"rev-parse", "stash^{tree}", "stash^2^{tree}", "stash^3^{tree}"}, relative));
                fingerprint.stashes.clear();
            }
            return fingerprint;
        };
        temp.git({"config", "user.name", "Stash Maker"}, "repo");
        temp.git({"config", "user.email", "stash@example.com"}, "repo");
        // held.txt goes through a smudge filter held until released: git stops midway through the checkout.
        temp.writeFile("repo/.gitattributes", "held.txt filter=held\n");
        for (const char* name : {"a.txt", "held.txt", "z.txt"})
            temp.writeFile(QStringLiteral("repo/") + name, "main\n");
        temp.commitAll("repo", "main");
        temp.git({"checkout", "-q", "-b", "other"}, "repo");
        for (const char* name : {"a.txt", "held.txt", "z.txt"})
            temp.writeFile(QStringLiteral("repo/") + name, "other\n");
        temp.commitAll("repo", "other");
        temp.git({"checkout", "-q", "main"}, "repo");
        if (testCase.changesTheFilesFirst) {
            for (const char* name : {"a.txt", "held.txt", "z.txt", "new.txt"})
                temp.writeFile(QStringLiteral("repo/") + name, "mine\n");
            temp.git({"add", "a.txt"}, "repo");
        }
        const HeldHook filter(temp.path("held-filter"), temp.root());
        // Released, the filter says what it does on standard error, as one that downloads does:
        // once Velto has gone, nobody but its warden reads that pipe.
        temp.git({"config", "filter.held.smudge",
                  "'" + temp.path("held-filter") + "' && echo 'Downloading held.txt' >&2 && cat"},
                 "repo");
        ASSERT_EQ(QProcess::execute("cp", {"-a", repo, temp.path("uninterrupted")}), 0);

        // Velto's request, whose settings make the same merge commit in both repositories.
        const auto requestIn = [&testCase](const QString& folder) {
            return ZODivRepositoryCommand::request(
                ZODivRepository::repositoryWithPath(folder),
                GitArguments{testCase.command.first()}.add(testCase.command.mid(1)),
                ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
        };
        const std::optional<GitRunRequest> run = requestIn(repo);
        ASSERT_TRUE(run);
        const auto saveStashOfPaths = [&testCase](const QString& folder) {
            return ZODivStashCommands::saveStash(ZODivRepository::repositoryWithPath(folder), {},
                                                 {.includesUntrackedFiles = true}, testCase.stashedPaths,
                                                 nullptr);
        };
        const pid_t velto = ::fork();
        if (velto == 0) {
            if (testCase.stashedPaths.isEmpty())
                GitRunner::run(*run);
            else
                saveStashOfPaths(repo);
            ::_exit(0);
        }
        ASSERT_GT(velto, 0);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return filter.hasStarted(); }, 30000));
        // git leads the process group of the filter it runs.
        QFile filterStat(QStringLiteral("/proc/%1/stat").arg(filter.processID()));
        ASSERT_TRUE(filterStat.open(QIODevice::ReadOnly));
        const QByteArray filterFields = filterStat.readAll();
        const QString git =
            QString::fromLatin1(filterFields.mid(filterFields.lastIndexOf(')') + 2).split(' ').value(2));
        ::kill(velto, SIGKILL);
        ::waitpid(velto, nullptr, 0);
        const auto isGone = [](const QString& process) {
            return processState(process) == 'X' || processState(process) == 'Z';
        };
        if (testCase.outcome == Outcome::Finishes)
            filter.release();
        // Past the bound of a minute, the warden ends the checkout as it ends any other run.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return isGone(git) && isGone(filter.processID()); },
                                       testCase.outcome == Outcome::EndsPastTheBound ? 120000 : 30000))
            << "git " << git.toStdString() << " still runs";
        // One ended unfinished is named for the next window; one that finished, or ended at once, is not.
        QFile record(ZODivEndedAloneRecord::pathIn(repo + QStringLiteral("/.git")));
        EXPECT_EQ(record.open(QIODevice::ReadOnly) ? record.readAll().toStdString() : std::string("none"),
                  testCase.outcome == Outcome::EndsPastTheBound ? "git checkout\n" : "none");
        if (testCase.outcome == Outcome::Finishes) {
            if (testCase.stashedPaths.isEmpty()) {
                const std::optional<GitRunRequest> uninterrupted = requestIn(temp.path("uninterrupted"));
                ASSERT_TRUE(uninterrupted && GitRunner::run(*uninterrupted).succeeded());
            } else {
                ASSERT_TRUE(saveStashOfPaths(temp.path("uninterrupted")));
            }
            const RepositoryFingerprint expected = fingerprintOf("uninterrupted");
            const RepositoryFingerprint actual = fingerprintOf("repo");
            EXPECT_EQ(actual, expected) << actual.differences(expected).join('\n').toStdString();
        }
        ::kill(filter.processID().toInt(), SIGKILL);
    }
}

TEST(GitRunner, aRunPastItsTimeLimitIsEndedAsCancelledAndOneWithinItIsNot)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Nobody ever opens the pipe for writing, so git waits until it is ended.
    const QString fifo = temp.path("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    GitRunRequest stuck = request({"hash-object", "--", fifo}, repo);
    stuck.timeLimit = std::chrono::milliseconds(300);
    const GitRunResult ended = GitRunner::run(stuck);
    EXPECT_TRUE(ended.started);
    EXPECT_TRUE(ended.cancelled);
    EXPECT_EQ(ended.terminationSignal, SIGTERM);

    GitRunRequest quick = request({"--version"}, repo);
    quick.timeLimit = std::chrono::seconds(60);
    const GitRunResult finished = GitRunner::run(quick);
    EXPECT_TRUE(finished.succeeded());
    EXPECT_TRUE(finished.standardOutput.startsWith("git version "));
}

// A partial clone fetches the objects it lacks by itself. A server that took the connection and
// never answers does not hold the read for ever: git gives up once no byte came for the low-speed
// time (short here, and kept as the environment sets it) and says so.
TEST(GitRunner, aReadThatFetchesFromASilentServerGivesUp)
{
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) {
        LoopbackHTTPServer::Reply reply;
        reply.silent = true;
        return reply;
    });
    TemporaryRepository temp;
    const QString source = temp.makeRepository("source");
    temp.git({"config", "uploadpack.allowFilter", "true"}, "source");
    temp.writeFile("source/README.md", "second\n");
    temp.commitAll("source", "second");
    temp.git({"-c", "protocol.file.allow=always", "clone", "-q", "--filter=blob:none",
              QUrl::fromLocalFile(source).toString(), temp.path("repo")});
    temp.git({"remote", "set-url", "origin", server.url().toString() + "/repo.git"}, "repo");
    const QString firstBlob =
        QString::fromLatin1(temp.git({"rev-parse", "HEAD~1:README.md"}, "repo").trimmed());
    const ScopedEnvironmentVariable lowSpeedTime("GIT_HTTP_LOW_SPEED_TIME", "2");

    GitRunRequest read = request({"cat-file", "-p", firstBlob}, temp.path("repo"));
    read.isBackgroundRead = true;
    read.timeLimit = std::chrono::seconds(50);
    const GitRunResult result = GitRunner::run(read);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.cancelled) << "still waiting for the server";
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_TRUE(result.standardError.contains("Operation too slow")) << result.standardError.toStdString();
}

// Velto's limits come as the run's settings (what a connection gives a fetch, a submodule update or
// a flow's push): the user's configured limits, for every URL or for the one git talks to, win.
TEST(GitRunner, theUsersLowSpeedSettingsWinOverVeltosForEachURL)
{
    TemporaryRepository temp;
    QString repository;
    const QString server = QStringLiteral("https://slow.example.com/");
    const QString other = QStringLiteral("https://other.example.com/app.git");
    // What git's http code reads for a URL: the variable, else the configuration for that URL.
    const auto limitsFor = [&](const QString& url) {
        GitRunRequest run =
            request({QStringLiteral("-c"),
                     QStringLiteral("alias.limits=!f() { printf '%s/%s|' \"$GIT_HTTP_LOW_SPEED_LIMIT\" "
                                    "\"$GIT_HTTP_LOW_SPEED_TIME\"; for key in limit time; do git "
                                    "config --get-urlmatch http.lowspeed$key \"$1\" | tr '\\n' ' '; "
                                    "done; }; f"),
                     QStringLiteral("limits"), url},
                    repository);
        run.environment = {{"GIT_CONFIG_COUNT", "3"},         {"GIT_CONFIG_KEY_0", "http.lowSpeedLimit"},
                           {"GIT_CONFIG_VALUE_0", "1"},       {"GIT_CONFIG_KEY_1", "http.lowSpeedTime"},
                           {"GIT_CONFIG_VALUE_1", "300"},     {"GIT_CONFIG_KEY_2", "http.extraHeader"},
                           {"GIT_CONFIG_VALUE_2", "X-Run: 1"}};
        const GitRunResult result = GitRunner::run(run);
        EXPECT_TRUE(result.succeeded()) << result.standardError.toStdString();
        return QString::fromUtf8(result.standardOutput).trimmed();
    };
    const struct {
        QStringList configuration; // key, value, …
        QString atServer;
        QString elsewhere;
    } cases[] = {
        {{}, "/|1 300", "/|1 300"},
        {{"http.lowSpeedTime", "20"}, "/|1 20", "/|1 20"},
        {{"http.lowSpeedLimit", "0"}, "/|0 300", "/|0 300"},
        {{"http." + server + ".lowSpeedTime", "7"}, "/|1 7", "/|1 300"},
        {{"http.lowspeedlimit", "1000", "http." + server + ".lowSpeedTime", "7"}, "/|1000 7", "/|1000 300"},
    };
    int number = 0;
    for (const auto& testCase : cases) {
        const QString name = QStringLiteral("repo%1").arg(++number);
        repository = temp.makeRepository(name);
        for (qsizetype index = 0; index + 1 < testCase.configuration.size(); index += 2)
            temp.git({"config", testCase.configuration[index], testCase.configuration[index + 1]}, name);
        const QString described = testCase.configuration.join(u' ');
        EXPECT_EQ(limitsFor(server + "app.git").toStdString(), testCase.atServer.toStdString())
            << described.toStdString();
        EXPECT_EQ(limitsFor(other).toStdString(), testCase.elsewhere.toStdString())
            << described.toStdString();
    }
    // A limit in Velto's own environment is git's to read, over any setting.
    const ScopedEnvironmentVariable ownTime("GIT_HTTP_LOW_SPEED_TIME", "2");
    EXPECT_EQ(limitsFor(other).toStdString(), "/2|1000 300");
}

namespace {

// A script that records the low-speed limits of the git that runs it, as git's ext:: transport or an
// alias: "<variable limit>/<variable time>/<time configured for a URL>".
struct LowSpeedRecorder {
    explicit LowSpeedRecorder(const TemporaryRepository& temp)
        : script(temp.path("transport.sh"))
        , seen(temp.path("seen"))
    {
        temp.writeFile(
            "transport.sh",
            QStringLiteral("printf %s/%s/ \"$GIT_HTTP_LOW_SPEED_LIMIT\" \"$GIT_HTTP_LOW_SPEED_TIME\" "
                           "> '%1'\ngit config --get-urlmatch http.lowspeedtime "
                           "https://example.com/ >> '%1'\nexit 1\n")
                .arg(seen)
                .toUtf8());
    }
    // What the last run recorded; the record goes, for the next run's.
    std::string takeSeen() const
    {
        QFile file(seen);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no run recorded its limits";
        const QByteArray recorded = file.readAll().trimmed();
        file.remove();
        return recorded.toStdString();
    }

    QString script;
    QString seen;
};

} // namespace

// A submodule update or a flow's fetch run without a connection's environment: the server's
// transport (here git's ext::, which reads what its remote helper would) sees the user's limits.
TEST(GitRunner, aCommandTalkingToAServerWithoutAConnectionTakesTheUsersLowSpeedSettings)
{
    TemporaryRepository temp;
    const QString repository = temp.makeRepository();
    temp.git({"config", "http.lowSpeedTime", "20"}, "repo");
    const LowSpeedRecorder recorder(temp);
    const auto limitsSeenBy = [&](const QString& command) {
        GitRunner::run(
            request({"-c", "protocol.ext.allow=always", command, "ext::sh " + recorder.script}, repository));
        return recorder.takeSeen();
    };
    EXPECT_EQ(limitsSeenBy("ls-remote"), "//20");
    EXPECT_EQ(limitsSeenBy("fetch"), "//20");
    // Any other run keeps Velto's limits as git's variables, at no configuration read.
    GitRunner::run(request({"-c", "alias.seen=!sh " + recorder.script, "seen"}, repository));
    EXPECT_EQ(recorder.takeSeen(), "1/300/20");
}

// A submodule's clone runs in a repository of its own, which never reads the superproject's
// configuration: a user's key set there alone leaves Velto's limits in place rather than none.
TEST(GitRunner, aSubmoduleUpdateKeepsVeltosLowSpeedSettingsOverKeysOnlyTheSuperprojectHas)
{
    TemporaryRepository temp;
    const QString repository = temp.makeRepository();
    temp.git({"config", "http.lowSpeedTime", "20"}, "repo");
    const LowSpeedRecorder recorder(temp);
    temp.writeFile("repo/.gitmodules",
                   QStringLiteral("[submodule \"lib\"]\n\tpath = lib\n\turl = ext::sh %1\n")
                       .arg(recorder.script)
                       .toUtf8());
    const QString head = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    temp.git({"update-index", "--add", "--cacheinfo", "160000," + head + ",lib"}, "repo");
    temp.git({"add", ".gitmodules"}, "repo");
    GitRunner::run(request({"-c", "protocol.ext.allow=always", "submodule", "update", "--init", "--", "lib"},
                           repository));
    EXPECT_EQ(recorder.takeSeen(), "//300");
}

TEST(GitRunner, detailedLoggingWritesOneLinePerRunWithItsArgumentsRedacted)
{
    TemporaryRepository temp;
    const QString repository = temp.makeRepository();
    QTemporaryDir settingsFolder;
    const ScopedUserDefaultsStorage storage(settingsFolder.filePath(QStringLiteral("Velto.conf")));
    const LogLineRecorder log;
    const GitRunRequest unset =
        request({QStringLiteral("-c"), QStringLiteral("http.extraHeader=Authorization: Bearer abc.def"),
                 QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("no.such-key")},
                repository);
    GitRunner::run(unset);
    EXPECT_TRUE(log.lines().isEmpty());

    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, true);
    GitRunner::run(unset);
    GitRunRequest paths = request({QStringLiteral("ls-files")}, repository);
    paths.trailingArgumentBytes = {"--", "a file.txt"};
    GitRunner::run(paths);
    GitRunner::run(request({QStringLiteral("status")}, repository + QStringLiteral("/missing")));
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, false);
    GitRunner::run(unset);
    const QStringList loggedLines = log.lines();

    ASSERT_EQ(loggedLines.size(), 3) << loggedLines.join(u'\n').toStdString();
    const QRegularExpression lines[] = {
        QRegularExpression(
            QStringLiteral("^velto\\.default: git -c http\\.extraHeader=<redacted>[^:]* "
                           "config --get no\\.such-key: exit status 1, \\d+ ms$")),
        QRegularExpression(
            QStringLiteral("^velto\\.default: git ls-files -- a file\\.txt: exit status 0, \\d+ ms$")),
        QRegularExpression(QStringLiteral("^velto\\.default: git status: not started, \\d+ ms$")),
    };
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(lines[index].match(loggedLines[index]).hasMatch()) << loggedLines[index].toStdString();
    EXPECT_FALSE(loggedLines.join(u'\n').contains(QLatin1String("abc.def")));
}
