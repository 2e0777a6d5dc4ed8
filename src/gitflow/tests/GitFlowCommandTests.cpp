/*
 * Tests git-flow commands from the managers down to a real repository. The fixture builds a
 * repository, its record and a flow manager, and points the commands at the built bridge, which
 * some tests swap for a recording script. The first tests check what reaches the bridge and how
 * the bridge translates it; the later ones turn git-flow on, run starts and finishes through the
 * installed script and read the result back with plain git. The bridge path and GNUPGHOME outlive
 * a single test, so TearDown clears them.
 */
#include "GitSSHKeyWithPassphrase.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "ShippedHelpers.h"
#include "TemporarySSHServer.h"
#include "VLAppErrors.h"
#include "VLAskpassPromptServer.h"
#include "VLGitFlowConfigManager.h"
#include "VLGitFlowFinishFeatureBranchOperation.h"
#include "VLGitFlowManager.h"
#include "VLGitRemoteManager.h"
#include "ZODivGitFlowCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <atomic>

namespace {

// Found relative to the running test program: one started from build/tests gives
// build/tests/../app/git-flow-velto, so the two folders must stay side by side in the build tree.
QString builtBridgePath()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../app/git-flow-velto"));
}

// A git-flow command over a real repository: the operations' argument vectors through a bridge
// that records them, then the real bridge and the installed script.
class GitFlowCommands : public ModelFixture {
protected:
    // The connection helpers where remote commands look for them, beside the test program.
    static void SetUpTestSuite()
    {
        // Once for the suite is enough, because the links lie beside the executable and not in a
        // test's own folder.
        ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
    }

    void SetUp() override
    {
        // The base class goes first, since the folders and the record used below come from it.
        ModelFixture::SetUp();
        folders.makeRepository();
        // Commits and annotated tags need an identity. It is the same one that makeKey puts into
        // its key.
        folders.git({"config", "user.name", "Flow"}, "repo");
        folders.git({"config", "user.email", "flow@example.com"}, "repo");
        record = makeRecord("repo");
        manager = VLGitFlowManager::managerWithRepository(record);
        ZODivGitFlowCommands::setBridgeProgramPath(builtBridgePath());
    }

    void TearDown() override
    {
        ZODivGitFlowCommands::setBridgeProgramPath({});
        // Only a test that called makeKey has a key folder. The agent has to be stopped while
        // GNUPGHOME still names that folder, because gpgconf finds the agent through it; after the
        // unset it would address the user's own agent.
        if (gnupgHome) {
            QProcess::execute(QStringLiteral("gpgconf"),
                              {QStringLiteral("--kill"), QStringLiteral("gpg-agent")});
            qunsetenv("GNUPGHOME");
        }
        ModelFixture::TearDown();
    }

    // The bridge becomes a script that writes its arguments, one a line, the -c overrides git
    // handed on, and a copy and the mode of a message file given with -f.
    void useRecordingBridge()
    {
        // Each run overwrites the files, so they describe the last call only. The connection file
        // reads "askpass|ssh" when both variables are set and "|" when neither is. The message has
        // to be copied while the script runs, because the caller deletes its file afterwards.
        folders.writeFile("bridge/git-flow-velto", R"sh(#!/bin/sh
out="$(dirname "$0")"
printf '%s\n' "$GIT_CONFIG_PARAMETERS" > "$out/config"
printf '%s|%s\n' "${GIT_ASKPASS:+askpass}" "${GIT_SSH:+ssh}" > "$out/connection"
: > "$out/arguments"
previous=
for argument in "$@"; do
  printf '%s\n' "$argument" >> "$out/arguments"
  if [ "$previous" = "-f" ]; then cp "$argument" "$out/message"; stat -c %a "$argument" > "$out/mode"; fi
  previous="$argument"
done
)sh");
        // The script is started as a program, so it needs the execute permission.
        QFile::setPermissions(folders.path("bridge/git-flow-velto"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ZODivGitFlowCommands::setBridgeProgramPath(folders.path("bridge/git-flow-velto"));
    }

    QStringList recordedArguments() const { return recorded("arguments").split('\n', Qt::SkipEmptyParts); }

    // A file that was not written reads as an empty string, so a missing recording shows up as a
    // failed comparison in the test.
    QString recorded(const QString& name) const
    {
        QFile file(folders.path("bridge/" + name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void enableGitFlow()
    {
        std::atomic<bool> done = false;
        ErrorPtr error;
        // The empty last field is the version tag prefix. The other names match the branch "main"
        // of the test repository and the prefixes the tests below look for.
        VLGitFlowConfigManager::managerWithRepository(record)->setGitFlowConfiguration(
            {"main", "develop", "feature/", "release/", "hotfix/", "support/", {}},
            [&](const QList<std::pair<QString, QString>>&, const QList<std::pair<QString, QString>>&,
                const ErrorPtr& e) {
                // The error is stored before the atomic flag is set, so a waiting test that sees
                // the flag also sees the error, even if the handler runs on another thread.
                error = e;
                done = true;
            });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        ASSERT_FALSE(error);
    }

    QString git(const QStringList& arguments) const
    {
        // Trimming removes the final newline and also the two spaces that "git branch --list" puts
        // before a branch that is not checked out, so expected values can be written bare.
        return QString::fromUtf8(folders.git(arguments, "repo")).trimmed();
    }

    // The commit lands on whichever branch is checked out, so a test that wants it elsewhere has
    // to switch first.
    void commitFile(const QString& file, const QByteArray& contents)
    {
        folders.writeFile("repo/" + file, contents);
        folders.commitAll("repo", file);
    }

    QString makeKey()
    {
        // A fresh key folder keeps the user's keys out of the test, and it ensures that the
        // listing below holds just the new key.
        gnupgHome = std::make_unique<QTemporaryDir>();
        qputenv("GNUPGHOME", QFile::encodeName(gnupgHome->path()));
        QProcess gpg;
        // Batch mode, loopback and an empty passphrase let gpg make the key, and later sign with
        // it, without opening a prompt.
        gpg.start(QStringLiteral("gpg"),
                  {"--batch", "--pinentry-mode", "loopback", "--passphrase", "", "--quick-gen-key",
                   "Flow <flow@example.com>", "default", "default", "never"});
        EXPECT_TRUE(gpg.waitForFinished(60000));
        gpg.start(QStringLiteral("gpg"), {"--batch", "--with-colons", "--list-secret-keys"});
        EXPECT_TRUE(gpg.waitForFinished(60000));
        // In gpg's colon format the fingerprint is the tenth field: "fpr:::::::::ABCD:" splits
        // into "fpr", eight empty parts and "ABCD" at index 9. The first such line belongs to the
        // primary key, as those of subkeys come after it.
        for (const QByteArray& line : gpg.readAllStandardOutput().split('\n'))
            if (line.startsWith("fpr:"))
                return QString::fromLatin1(line.split(':').value(9));
        ADD_FAILURE() << "no key made";
        return {};
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitFlowManager> manager;
    // Empty unless makeKey ran, which is how TearDown knows whether there is an agent to stop.
    std::unique_ptr<QTemporaryDir> gnupgHome;
};

} // namespace

TEST_F(GitFlowCommands, eachOperationHandsTheScriptItsArgumentsBehindTheTwoOverrides)
{
    // The recording script accepts whatever it is given, so even options that the real bridge
    // refuses, such as -p, can be checked here as the operations pass them.
    useRecordingBridge();
    // A configured key shows which one wins: the row with "ABCD" expects that key, and the row
    // without a key expects this one.
    folders.git({"config", "user.signingkey", "CONFIGURED"}, "repo");
    using Run = std::function<bool(VLGitFlowManager&, ErrorPtr*)>;
    // The rows below, read together, pair the bits with options: 1 gives -N, 2 -S, 4 -p, 8 -r, 16
    // -L and 32 -R. When 16 and 32 are both set, the single -k replaces -L and -R.
    const auto feature = [](quint64 options) {
        return Run([=](VLGitFlowManager& flow, ErrorPtr* error) {
            return flow.finishFeatureBranchWithName("login", options, error);
        });
    };
    // The bits differ from those of a feature: 1 gives -n, 2 -L, 4 -R and 64 -s, while 2 and 4
    // together become -k. The message has a blank line and a letter outside ASCII, which must
    // arrive unchanged in the file. With -n no -f is passed, although a message is given.
    const auto release = [](VLGitFlowBranchKind kind, quint64 options, QString key = {}) {
        return Run([=](VLGitFlowManager& flow, ErrorPtr* error) {
            return flow.finishReleaseBranchWithName(kind, "1.0", "Release 1.0\n\nü", key, options, error);
        });
    };
    const struct {
        const char* label;
        Run run;
        QStringList arguments; // "FILE": the message file's path
    } cases[] = {
        {"start",
         [](VLGitFlowManager& flow, ErrorPtr* error) {
             return flow.createBranchWithName(VLGitFlowBranchKind::Feature, "login", {}, 0, error);
         },
         {"feature", "start", "login"}},
        {"start from a ref",
         [](VLGitFlowManager& flow, ErrorPtr* error) {
             return flow.createBranchWithName(VLGitFlowBranchKind::Hotfix, "1.0.1", "main", 0, error);
         },
         {"hotfix", "start", "1.0.1", "main"}},
        {"feature 0", feature(0), {"feature", "finish", "login"}},
        {"feature 32", feature(32), {"feature", "finish", "-R", "login"}},
        {"feature 1|4|8|32", feature(1 | 4 | 8 | 32), {"feature", "finish", "-R", "-N", "-p", "-r", "login"}},
        {"feature 16|32", feature(16 | 32), {"feature", "finish", "-k", "login"}},
        {"feature 16", feature(16), {"feature", "finish", "-L", "login"}},
        {"feature 2|4|8", feature(2 | 4 | 8), {"feature", "finish", "-p", "-S", "-r", "login"}},
        {"release 4",
         release(VLGitFlowBranchKind::Release, 4),
         {"release", "finish", "-R", "-f", "FILE", "1.0"}},
        {"release skip", release(VLGitFlowBranchKind::Release, 1), {"release", "finish", "-n", "1.0"}},
        {"release sign with key",
         release(VLGitFlowBranchKind::Release, 64, "ABCD"),
         {"release", "finish", "-s", "-u", "ABCD", "-f", "FILE", "1.0"}},
        {"release sign, configured key",
         release(VLGitFlowBranchKind::Release, 64 | 1),
         {"release", "finish", "-s", "-u", "CONFIGURED", "-n", "1.0"}},
        {"release keep both",
         release(VLGitFlowBranchKind::Release, 2 | 4 | 1),
         {"release", "finish", "-k", "-n", "1.0"}},
        {"hotfix keep local",
         release(VLGitFlowBranchKind::Hotfix, 2),
         {"hotfix", "finish", "-L", "-f", "FILE", "1.0"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Without this, the message copied in an earlier case could satisfy a later case whose
        // file never arrived.
        QFile::remove(folders.path("bridge/message"));
        ErrorPtr error;
        ASSERT_TRUE(testCase.run(*manager, &error));
        QStringList arguments = recordedArguments();
        // Is -1 for the rows that expect no message file, and then the checks of the file are
        // skipped.
        const int file = testCase.arguments.indexOf("FILE");
        if (file >= 0) {
            EXPECT_EQ(recorded("message"), QStringLiteral("Release 1.0\n\nü"));
            // Owner-only access keeps other users of the machine from reading the message while
            // the file exists.
            EXPECT_EQ(recorded("mode").trimmed(), "600");
            EXPECT_FALSE(QFile::exists(arguments.value(file))) << "the message file stays behind";
            // The path is not known in advance, so it is replaced by the placeholder before the
            // lists are compared.
            arguments[file] = "FILE";
        }
        EXPECT_EQ(arguments, testCase.arguments);
        // Git hands its -c overrides on in GIT_CONFIG_PARAMETERS, each key and value in single
        // quotes, so this one line shows both overrides and their order.
        EXPECT_EQ(recorded("config").trimmed(), "'core.trustctime'='false' 'gitflow.showcommands'='false'");
    }
    // With neither a given nor a configured key, -s has to stand alone: a -u without a value would
    // take the next argument as the key.
    folders.git({"config", "--unset", "user.signingkey"}, "repo");
    ErrorPtr error;
    ASSERT_TRUE(
        manager->finishReleaseBranchWithName(VLGitFlowBranchKind::Release, "1.0", {}, {}, 64 | 1, &error));
    EXPECT_EQ(recordedArguments(), QStringList({"release", "finish", "-s", "-n", "1.0"}));
}

// The script's fetches and pushes get the fetch connection of the remote "gitflow.origin" names,
// of origin when it names none there, and no connection without remotes.
TEST_F(GitFlowCommands, theScriptRunsWithTheGitFlowRemotesConnection)
{
    // The recording script creates no branch, so the same feature "login" can be started four
    // times in this test.
    useRecordingBridge();
    const auto startFeature = [&] {
        // The remotes are read anew before each start, because the test changes them with plain
        // git. The queue is drained afterwards, so that work the reload left there has run before
        // the command is started.
        std::atomic<bool> reloaded = false;
        VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr&) { reloaded = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return reloaded.load(); }));
        drainMainQueue();
        ErrorPtr error;
        EXPECT_TRUE(manager->createBranchWithName(VLGitFlowBranchKind::Feature, "login", {}, 0, &error));
        return recorded("connection").trimmed();
    };
    EXPECT_EQ(startFeature(), "|") << "no remote, no connection";
    git({"remote", "add", "origin", "https://a.example/shop.git"});
    git({"remote", "add", "upstream", "ssh://git@b.example/shop.git"});
    // Although "upstream" exists by now, "gitflow.origin" is not set yet, so the https remote
    // "origin" is expected: a password helper, but no ssh program.
    EXPECT_EQ(startFeature(), "askpass|") << "origin's https connection";
    git({"config", "gitflow.origin", "upstream"});
    EXPECT_EQ(startFeature(), "askpass|ssh") << "the named remote's ssh connection";
    // The key now names a remote that does not exist. The expected value equals that of origin
    // alone, which tells the fallback apart from both "upstream" and no connection.
    git({"config", "gitflow.origin", "gone"});
    EXPECT_EQ(startFeature(), "askpass|") << "a name without a remote falls back to origin";
}

TEST_F(GitFlowCommands, theBridgeTranslatesToTheInstalledScriptsOptionsAndRefusesTheRest)
{
    // A git that writes what the bridge made of its arguments.
    folders.writeFile("fakegit/git", "#!/bin/sh\nprintf '%s\\n' \"$@\"\n");
    // The bridge has to be able to run this file in git's place.
    QFile::setPermissions(folders.path("fakegit/git"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The first accepted finish row shows the translation: -L, -R and -N become --keeplocal,
    // --keepremote and --no-ff, while -S, -r and -k go through unchanged, and the word "flow" is
    // put in front.
    const struct {
        QStringList given;
        QStringList passed; // empty: refused
        const char* refusal;
    } cases[] = {
        {{"feature", "start", "login"}, {"flow", "feature", "start", "login"}, ""},
        {{"release", "start", "1.0", "develop"}, {"flow", "release", "start", "1.0", "develop"}, ""},
        {{"feature", "finish", "-L", "-R", "-N", "-S", "-r", "-k", "login"},
         {"flow", "feature", "finish", "--keeplocal", "--keepremote", "--no-ff", "-S", "-r", "-k", "login"},
         ""},
        {{"release", "finish", "-R", "-s", "-u", "KEY", "-f", "/tmp/m", "1.0"},
         {"flow", "release", "finish", "--keepremote", "-s", "-u", "KEY", "-f", "/tmp/m", "1.0"},
         ""},
        {{"hotfix", "finish", "-n", "-L", "1.0.1"},
         {"flow", "hotfix", "finish", "-n", "--keeplocal", "1.0.1"},
         ""},
        {{"feature", "finish", "-p", "login"}, {}, "--preserve-merges was replaced by --rebase-merges"},
        {{"feature", "finish", "-x", "login"}, {}, "unknown option '-x'"},
        {{"feature", "finish", "-s", "login"}, {}, "unknown option '-s' for feature finish"},
        {{"release", "finish", "-f"}, {}, "finish needs the branch name last"},
        {{"feature", "start", "-x"}, {}, "unknown option '-x'"},
        {{"support", "start", "x"}, {}, "unknown branch kind 'support'"},
        {{"feature", "delete", "x"}, {}, "unknown command 'delete'"},
        // The script's shell would run these: its tag of a release is `eval`ed, a quote ends a name.
        {{"release", "finish", "1.0;id"}, {}, "'1.0;id' has the character ;"},
        {{"hotfix", "start", "1.0.1", "main$(id)"}, {}, "'main$(id)' has the character $"},
        {{"feature", "start", "it's"}, {}, "'it's' has the character '"},
        {{"release", "finish", "-f", "/tmp/it's", "1.0"}, {}, "'/tmp/it's' has the character '"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.given.join(' ').toStdString());
        QProcess bridge;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // PATH holds nothing but the folder of the fake git, so the bridge cannot reach the
        // installed one. The fake itself needs no PATH, as its interpreter is named in full and
        // printf is built into the shell.
        environment.insert("PATH", folders.path("fakegit"));
        bridge.setProcessEnvironment(environment);
        bridge.start(builtBridgePath(), testCase.given);
        ASSERT_TRUE(bridge.waitForFinished(10000));
        const QString output = QString::fromUtf8(bridge.readAllStandardOutput());
        if (testCase.passed.isEmpty()) {
            EXPECT_EQ(bridge.exitCode(), 2);
            // The fake git prints at least a newline whenever it runs, so an empty output shows
            // that the bridge refused before it started git.
            EXPECT_TRUE(output.isEmpty());
            EXPECT_TRUE(bridge.readAllStandardError().contains(testCase.refusal));
        } else {
            EXPECT_EQ(bridge.exitCode(), 0);
            // One argument is printed on each line, so the comparison covers the order and the
            // borders between arguments, not just their text.
            EXPECT_EQ(output.split('\n', Qt::SkipEmptyParts), testCase.passed);
        }
    }
}

TEST_F(GitFlowCommands, featuresStartAndFinishByMergeNoFastForwardAndRebaseThroughTheScript)
{
    enableGitFlow();
    // The last line ends with the key itself: the version tag prefix is stored as an empty value,
    // and git() trims the space that git prints after the key.
    EXPECT_EQ(
        git({"config", "--get-regexp", "^gitflow\\."}),
        "gitflow.branch.master main\ngitflow.branch.develop develop\ngitflow.prefix.feature feature/\n"
        "gitflow.prefix.release release/\ngitflow.prefix.hotfix hotfix/\ngitflow.prefix.support support/\n"
        "gitflow.prefix.versiontag");
    // The parent count tells the three ways apart. "fast" adds a single commit to an unmoved
    // develop, which moves forward onto it: one parent. "merged" forces a merge commit: two
    // parents. "rebased" replays its commit on top of develop: one parent again.
    const struct {
        const char* name;
        quint64 options;
        int developParents; // of develop's tip after the finish
    } cases[] = {{"fast", 32, 1}, {"merged", 1 | 32, 2}, {"rebased", 8 | 32, 1}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ErrorPtr error;
        ASSERT_TRUE(
            manager->createBranchWithName(VLGitFlowBranchKind::Feature, testCase.name, "develop", 0, &error))
            << error->debugDescription().toStdString();
        // The start has to leave the new branch checked out, because commitFile below commits to
        // the current branch.
        EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), QStringLiteral("feature/") + testCase.name);
        commitFile(QString::fromLatin1(testCase.name) + ".txt", "x\n");
        // Develop gets a commit of its own, so the two branches really diverge; otherwise there
        // would be nothing to rebase onto. The feature is checked out again before its finish.
        if (testCase.options & 8) {
            folders.git({"checkout", "-q", "develop"}, "repo");
            commitFile("other-" + QString::fromLatin1(testCase.name) + ".txt", "y\n");
            folders.git({"checkout", "-q", QStringLiteral("feature/") + testCase.name}, "repo");
        }
        ASSERT_TRUE(manager->finishFeatureBranchWithName(testCase.name, testCase.options, &error))
            << error->debugDescription().toStdString();
        // A finish ends on develop and deletes the local branch. The bit 32 in each row concerns
        // the remote branch alone, and there is no remote here.
        EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "develop");
        EXPECT_EQ(git({"branch", "--list", "feature/*"}), "");
        // %P prints the parents' hashes with spaces between them, so the number of parts is the
        // number of parents.
        EXPECT_EQ(git({"log", "-1", "--format=%P", "develop"}).split(' ').size(), testCase.developParents);
        EXPECT_EQ(git({"ls-tree", "--name-only", "develop", QString::fromLatin1(testCase.name) + ".txt"}),
                  QString::fromLatin1(testCase.name) + ".txt");
    }
    // A rebased feature sits on develop's newer commit: no merge commit and a straight line.
    EXPECT_EQ(git({"rev-list", "--merges", "--count", "develop~1..develop"}), "0");
}

TEST_F(GitFlowCommands, releasesAndHotfixesFinishIntoBothBranchesWithTheMessagesTagOrNoneSigned)
{
    enableGitFlow();
    // Made before the release is finished, because gpg has to find the key through GNUPGHOME when
    // the script signs the tag.
    const QString key = makeKey();
    ErrorPtr error;
    ASSERT_TRUE(manager->createBranchWithName(VLGitFlowBranchKind::Release, "1.0", {}, 0, &error));
    commitFile("version.txt", "1.0\n");
    const QString message = "Release 1.0\n\nWith “quotes” and a second paragraph.";
    // Bit 4 keeps the remote branch and 64 signs with the key made above; as bit 1 is not set, a
    // tag with the message is expected.
    ASSERT_TRUE(manager->finishReleaseBranchWithName(VLGitFlowBranchKind::Release, "1.0", message, key,
                                                     4 | 64, &error))
        << error->debugDescription().toStdString();
    // Subject and body are read apart, which shows that the blank line between the paragraphs and
    // the curly quotes survived the way through the message file.
    EXPECT_EQ(git({"for-each-ref", "--format=%(contents:subject)|%(contents:body)", "refs/tags/1.0"}),
              "Release 1.0|With “quotes” and a second paragraph.");
    // Checks the signature itself, which succeeds only if gpg finds the key that made it.
    EXPECT_EQ(folders.gitStatus({"tag", "-v", "1.0"}, "repo"), 0);
    EXPECT_EQ(git({"branch", "--list", "release/*"}), "");
    EXPECT_EQ(git({"merge-base", "--is-ancestor", "1.0", "develop"}), "");
    // Compares the contents and not the commits: ^{tree} peels both the branch and the annotated
    // tag down to their trees.
    EXPECT_EQ(git({"rev-parse", "main^{tree}"}), git({"rev-parse", "1.0^{tree}"}));

    ASSERT_TRUE(manager->createBranchWithName(VLGitFlowBranchKind::Hotfix, "1.0.1", "main", 0, &error));
    commitFile("fix.txt", "fix\n");
    // Bit 1 asks for no tag and needs neither message nor key. The tag list below must therefore
    // still hold nothing but "1.0", while the fix has to reach both main and develop.
    ASSERT_TRUE(
        manager->finishReleaseBranchWithName(VLGitFlowBranchKind::Hotfix, "1.0.1", {}, {}, 1 | 4, &error))
        << error->debugDescription().toStdString();
    EXPECT_EQ(git({"tag", "--list"}), "1.0");
    EXPECT_EQ(git({"ls-tree", "--name-only", "main", "fix.txt"}), "fix.txt");
    EXPECT_EQ(git({"ls-tree", "--name-only", "develop", "fix.txt"}), "fix.txt");
}

// The script fetches a finished feature whenever origin/<feature> is there; deleted on origin
// (merged through a pull request), that fetch fails and the finish with it.
TEST_F(GitFlowCommands, aFeatureDeletedOnTheRemoteStillFinishesLocallyAndLosesItsStaleRemoteBranch)
{
    enableGitFlow();
    // A bare repository in the test's folder serves as origin, so pushes and fetches work without
    // a network.
    folders.makeBareRepository();
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    std::atomic<bool> reloaded = false;
    VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
        [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded.load(); }));
    drainMainQueue();
    ErrorPtr error;
    // Two features are pushed, which also creates their remote-tracking branches. "kept" is never
    // finished and serves as the counterpart that must survive.
    for (const QString name : {"gone", "kept"}) {
        ASSERT_TRUE(manager->createBranchWithName(VLGitFlowBranchKind::Feature, name, {}, 0, &error));
        commitFile(name + ".txt", "x\n");
        folders.git({"push", "-q", "origin", "feature/" + name}, "repo");
    }
    // Deleted directly in the remote repository, so the local one does not learn of it and still
    // holds origin/feature/gone when the finish starts.
    folders.git({"--git-dir", folders.path("remote.git"), "branch", "-D", "feature/gone"});

    ASSERT_TRUE(manager->finishFeatureBranchWithName("gone", 32, &error))
        << error->debugDescription().toStdString();
    EXPECT_EQ(git({"ls-tree", "--name-only", "develop", "gone.txt"}), "gone.txt");
    // With --all the pattern covers local and remote-tracking branches, so both feature/gone and
    // its stale origin/feature/gone must have disappeared.
    EXPECT_EQ(git({"branch", "--list", "--all", "*gone*"}), "");
    // The neighbour's tracking branch is still there, so the clean-up did not reach beyond the
    // finished feature.
    EXPECT_EQ(git({"branch", "--list", "--remotes", "origin/feature/*"}), "origin/feature/kept");
}

// The script's fetch and push let ssh ask for the key's passphrase, over a real sshd. Cancelled at
// the fetch, before the script changed anything, the finish reads as the user's cancel. At the push,
// cancelled or refused, the merge is done and the branch kept: the error says so, and finishing again
// pushes and ends the feature.
TEST_F(GitFlowCommands, aFinishStoppedAtItsFetchIsCancelledAndAtItsPushSaysToFinishAgain)
{
    enableGitFlow();
    TemporarySSHServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const GitSSHKeyWithPassphrase key(server, QStringLiteral("s3cret phrase"));
    ASSERT_TRUE(key.isReady()) << key.error().toStdString();
    folders.makeBareRepository();
    git({"remote", "add", "origin", server.urlForPath(folders.path("remote.git"))});
    std::atomic<bool> reloaded = false;
    VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
        [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded.load(); }));
    drainMainQueue();
    VLAskpassPromptServer::sharedServer().start();
    QStringList passphrasePrompts;
    // No value stands for a user who cancels the prompt. The handler reads the variable at each
    // question, so the test can change the answer between two finishes.
    std::optional<QString> passphrase;
    VLAskpassPromptServer::sharedServer().setPromptHandler(
        [&](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
            // Questions about anything but a passphrase, such as ssh asking about an unknown host
            // key, are answered with "yes" and not counted.
            if (!question.prompt.contains(QLatin1String("passphrase"))) {
                reply(VLAskpassPromptServer::Answer(QStringLiteral("yes")));
                return;
            }
            passphrasePrompts.append(question.prompt);
            reply(passphrase ? std::optional(VLAskpassPromptServer::Answer(*passphrase)) : std::nullopt);
        });
    // The handler refers to local variables of this test. The guard is declared after them and
    // therefore runs before they are destroyed, also when an ASSERT leaves the test early.
    const auto guard = qScopeGuard([] { VLAskpassPromptServer::sharedServer().setPromptHandler({}); });
    // Makes a finish push at its end, which the second and third case rely on to be stopped there.
    git({"config", "gitflow.feature.finish.push", "true"});
    const QString refusingHook = folders.path("remote.git/hooks/pre-receive");

    // The three rows stop the finish at different points: "fetched" at the prompt of its fetch,
    // "cancelled" at the prompt of its push, and "refused" in the push itself, after the right
    // passphrase, through a hook in the remote repository.
    const struct {
        const char* name;
        bool fetches; // the script fetches a feature whose remote-tracking branch is there
        bool answers;
        bool refuses;
        const char* description; // none for the user's cancel
        const char* suggestion;
    } cases[] = {
        {"fetched", true, false, false, nullptr, nullptr},
        {"cancelled", false, false, false, "The Push to “origin” Was Cancelled",
         "Finish “cancelled” again to push and end the feature."},
        {"refused", false, true, true, nullptr,
         "git-flow stopped part-way and keeps what it has done: finish “refused” again to end the feature."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorPtr error;
        ASSERT_TRUE(manager->createBranchWithName(VLGitFlowBranchKind::Feature, c.name, {}, 0, &error));
        commitFile(QString::fromLatin1(c.name) + ".txt", "x\n");
        // Writes the tracking reference by hand, without a push that would itself ask for the
        // passphrase. Its presence is enough to make the script fetch the feature first.
        if (c.fetches)
            git({"update-ref", QStringLiteral("refs/remotes/origin/feature/") + c.name, "HEAD"});
        if (c.refuses) {
            folders.writeFile("remote.git/hooks/pre-receive",
                              "#!/bin/sh\necho 'No pushes today' >&2\nexit 1\n");
            QFile::setPermissions(refusingHook, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QString developBefore = git({"rev-parse", "develop"});
        passphrasePrompts.clear();
        passphrase = c.answers ? std::optional(QStringLiteral("s3cret phrase")) : std::nullopt;

        EXPECT_FALSE(manager->finishFeatureBranchWithName(c.name, 32, &error));
        // Removed straight after the first finish, so that the second one can push. In the rows
        // without a hook there is no file and the call changes nothing.
        QFile::remove(refusingHook);
        ASSERT_TRUE(error);
        // One question shows that a cancelled or refused connection is not tried a second time
        // within the same finish.
        EXPECT_EQ(passphrasePrompts.size(), 1) << passphrasePrompts.join('\n').toStdString();
        const bool isCancellation = error->is(VLAppErrors::appCancellationError()->domain(),
                                              VLAppErrors::appCancellationError()->code());
        // A row without a suggestion is the plain cancel; the other two must give a different
        // error, even where the user did cancel the push.
        EXPECT_EQ(isCancellation, c.suggestion == nullptr) << error->debugDescription().toStdString();
        // The "refused" row gives no description either, so for that one the suggestion alone is
        // compared.
        if (c.description) {
            EXPECT_EQ(error->localizedDescription().toStdString(), c.description);
        }
        EXPECT_EQ(error->localizedRecoverySuggestion().toStdString(), c.suggestion ? c.suggestion : "");
        const QString feature = QStringLiteral("refs/heads/feature/") + c.name;
        EXPECT_EQ(git({"for-each-ref", "--format=%(refname)", feature}), feature);
        // Stopped at the fetch, the finish must not have moved develop. There is nothing to
        // resume, so the row ends here.
        if (!c.suggestion) {
            EXPECT_EQ(git({"rev-parse", "develop"}), developBefore);
            continue;
        }
        // Stopped at the push, the merge is already in the local develop although the feature
        // branch is still there.
        EXPECT_EQ(git({"ls-tree", "--name-only", "develop", QString::fromLatin1(c.name) + ".txt"}),
                  QString::fromLatin1(c.name) + ".txt");
        passphrase = QStringLiteral("s3cret phrase");
        // The same call again, now with the right passphrase and no hook, has to get past the
        // finished merge, push, and delete the branch.
        EXPECT_TRUE(manager->finishFeatureBranchWithName(c.name, 32, &error))
            << error->debugDescription().toStdString();
        EXPECT_EQ(git({"for-each-ref", "--format=%(refname)", feature}), "");
        // Equal commits on both sides show that the second finish really pushed and did not just
        // delete the branch.
        EXPECT_EQ(folders.git({"--git-dir", folders.path("remote.git"), "rev-parse", "develop"}).trimmed(),
                  git({"rev-parse", "develop"}).toUtf8());
    }
}

TEST_F(GitFlowCommands, aConflictingFinishReportsTheScriptsErrorAndLeavesTheMergeInPlace)
{
    enableGitFlow();
    ErrorPtr error;
    ASSERT_TRUE(manager->createBranchWithName(VLGitFlowBranchKind::Feature, "clash", {}, 0, &error));
    // Both branches add the same file with different contents from a common start, which git
    // cannot merge by itself.
    commitFile("same.txt", "feature\n");
    folders.git({"checkout", "-q", "develop"}, "repo");
    commitFile("same.txt", "develop\n");
    folders.git({"checkout", "-q", "feature/clash"}, "repo");
    // The empty commit gives the feature a second commit without touching a file, so the conflict
    // stays confined to same.txt.
    folders.git({"commit", "-q", "--allow-empty", "-m", "second"}, "repo");

    EXPECT_FALSE(manager->finishFeatureBranchWithName("clash", 1 | 32, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->debugDescription().contains("conflict", Qt::CaseInsensitive))
        << error->debugDescription().toStdString();
    // MERGE_HEAD exists only while a merge is in progress, so exit code 0 shows that the conflict
    // was left for the user to resolve.
    EXPECT_EQ(folders.gitStatus({"rev-parse", "-q", "--verify", "MERGE_HEAD"}, "repo"), 0);
    // Git marks the checked-out branch with an asterisk. The bare name therefore shows two things:
    // the feature still exists, and the finish had already switched away from it.
    EXPECT_EQ(git({"branch", "--list", "feature/clash"}), "feature/clash");
}

// git's pre-merge-commit hook refuses the finish's merge commit: the merge stays in progress, and
// the error carries the hook's words, which git wrote on its error output alone.
TEST_F(GitFlowCommands, aFinishWhoseMergeCommitAHookRefusesKeepsTheHooksWords)
{
    enableGitFlow();
    ErrorPtr error;
    ASSERT_TRUE(manager->createBranchWithName(VLGitFlowBranchKind::Feature, "hooked", {}, 0, &error));
    commitFile("feature.txt", "feature\n");
    // Git runs this hook just before it records a merge commit, so the merge itself succeeds and
    // only its commit is refused.
    folders.writeFile("repo/.git/hooks/pre-merge-commit",
                      "#!/bin/sh\necho 'Merges need a ticket' >&2\nexit 1\n");
    QFile::setPermissions(folders.path("repo/.git/hooks/pre-merge-commit"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The merge commit has to be asked for: develop has not moved since the start, so a
    // fast-forward would make no commit and the hook would not run.
    EXPECT_FALSE(manager->finishFeatureBranchWithName(
        "hooked", VLGitFlowFinishFeatureOptionCreateMergeCommit | VLGitFlowFinishFeatureOptionKeepRemote,
        &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->debugDescription().contains("Merges need a ticket"))
        << error->debugDescription().toStdString();
    EXPECT_EQ(folders.gitStatus({"rev-parse", "-q", "--verify", "MERGE_HEAD"}, "repo"), 0);
    EXPECT_EQ(git({"branch", "--list", "feature/hooked"}), "feature/hooked");
}

TEST_F(GitFlowCommands, enablingCreatesOnlyMissingBranchesAndDisablingRemovesBothSectionsTwice)
{
    std::atomic<int> done = 0;
    ErrorPtr error;
    const auto handler = [&](const QList<std::pair<QString, QString>>&, const ErrorPtr& e) {
        error = e;
        // Counts the calls, so that the loop below can wait for the handler of its own run without
        // resetting a flag.
        ++done;
    };
    const QString head = git({"rev-parse", "HEAD"});
    enableGitFlow();
    // "main" was there before and is still at the same commit; only "develop" is new, and it
    // starts at HEAD. Git lists references by name, which puts develop first.
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short) %(objectname)", "refs/heads/"}),
              "develop " + head + "\nmain " + head);
    // This key lies directly under "gitflow", outside the two removed sections, and so has to
    // survive both runs.
    folders.git({"config", "gitflow.origin", "upstream"}, "repo");
    const auto configManager = VLGitFlowConfigManager::managerWithRepository(record);
    // The second run finds both sections already gone and must still end without an error.
    for (int run = 1; run <= 2; ++run) {
        configManager->unsetGitFlowConfigurationWithCompletionHandler(handler);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load() == run; }));
        EXPECT_FALSE(error) << error->debugDescription().toStdString();
        EXPECT_EQ(git({"config", "--get-regexp", "^gitflow\\."}), "gitflow.origin upstream");
    }
}

TEST_F(GitFlowCommands, anEnableThatGitRefusesLeavesNeitherKeysNorCreatedBranches)
{
    // "develop/old" keeps git from making a branch "develop" beside it.
    folders.git({"branch", "develop/old"}, "repo");
    const QString before = git({"for-each-ref", "--format=%(refname)", "refs/heads/"});
    std::atomic<bool> done = false;
    ErrorPtr error;
    // The repository has "main" but no "master", so master is created first. Develop then fails,
    // as a reference cannot be a file and a folder at once, and the created master has to be
    // deleted again.
    VLGitFlowConfigManager::managerWithRepository(record)->setGitFlowConfiguration(
        {"master", "develop", "feature/", "release/", "hotfix/", "support/", {}},
        [&](const QList<std::pair<QString, QString>>&, const QList<std::pair<QString, QString>>&,
            const ErrorPtr& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
    ASSERT_TRUE(error);
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname)", "refs/heads/"}), before)
        << "master was left behind";
    // Git's config lookup exits with 1 when no key matches, so not a single git-flow key was
    // written.
    EXPECT_EQ(folders.gitStatus({"config", "--get-regexp", "^gitflow\\."}, "repo"), 1);
}
