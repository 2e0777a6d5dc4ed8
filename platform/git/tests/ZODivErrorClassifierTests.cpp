#include "Error.h"
#include "GitRunner.h"
#include "RepositoryFingerprint.h"
#include "TemporaryRepository.h"
#include "TemporaryHTTPGitServer.h"
#include "TemporarySSHServer.h"
#include "TemporarySubversionServer.h"
#include "ZODivCloneCommands.h"
#include "ZODivCommandProgress.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"

#include <QFile>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

ErrorPtr errorOfRun(const QStringList& arguments, const QString& folder)
{
    GitRunRequest request;
    request.arguments = arguments;
    request.workingDirectoryPath = folder;
    ErrorPtr error;
    EXPECT_FALSE(GitRunner::outputOfRun(request, &error));
    return error;
}

QVariant info(const ErrorPtr& error, const char* key)
{
    return error->userInfo().value(QString::fromLatin1(key));
}

} // namespace

TEST(ZODivErrorClassifier, recognisesRealFailures)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("plain/file", "x");

    const ErrorPtr notRepository = errorOfRun({"status"}, temp.path("plain"));
    ASSERT_TRUE(notRepository);
    EXPECT_TRUE(notRepository->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
    EXPECT_EQ(info(notRepository, ZODivRepositoryPathErrorKey).toString(), temp.path("plain"));
    EXPECT_EQ(info(notRepository, ZODivCommandExitStatusErrorKey).toInt(), 128);
    EXPECT_EQ(info(notRepository, ZODivCommandArgumentsErrorKey).toStringList(), QStringList{"status"});
    EXPECT_TRUE(
        info(notRepository, ZODivCommandErrorOutputErrorKey).toString().contains("not a git repository"));
    EXPECT_TRUE(notRepository->userInfo().contains(ZODivCommandStandardOutputErrorKey));
    EXPECT_TRUE(notRepository->userInfo().contains(ZODivCommandEnvironmentErrorKey));

    temp.writeFile("repo/new.txt", "new\n");
    temp.writeFile("repo/.git/index.lock", "");
    const ErrorPtr locked = errorOfRun({"add", "--", "new.txt"}, repo);
    ASSERT_TRUE(locked);
    EXPECT_TRUE(locked->is(ZODivErrorDomain, int(ZODivErrorCode::IndexLocked)));
    EXPECT_EQ(info(locked, ZODivRepositoryPathErrorKey).toString(), repo);
    QFile::remove(repo + "/.git/index.lock");

    struct RevisionCase {
        QStringList arguments;
        QString revision; // empty when git does not name it
    };
    const QList<RevisionCase> revisionCases = {
        {{"log", "--end-of-options", "nosuchbranch"}, "nosuchbranch"},
        {{"rev-parse", "--verify", "--end-of-options", "nosuchbranch"}, ""},
        {{"show", "nosuch..HEAD"}, "nosuch..HEAD"},
        {{"branch", "copy", "nosuchbranch"}, "nosuchbranch"},
    };
    for (const RevisionCase& c : revisionCases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ErrorPtr unknown = errorOfRun(c.arguments, repo);
        ASSERT_TRUE(unknown);
        EXPECT_TRUE(unknown->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
            << unknown->debugDescription().toStdString();
        EXPECT_EQ(info(unknown, ZODivRevisionErrorKey).toString(), c.revision);
    }

    // A clone from a path that holds nothing: git checks the folder itself and names it.
    const ErrorPtr missing =
        errorOfRun({"clone", "-q", "--", temp.path("gone.git"), temp.path("copy")}, repo);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->is(ZODivErrorDomain, int(ZODivErrorCode::RemoteRepositoryNotFound)))
        << missing->debugDescription().toStdString();
    EXPECT_EQ(info(missing, ZODivRemoteRepositoryPathErrorKey).toString(), temp.path("gone.git"));

    const ErrorPtr other = errorOfRun({"nosuchcommand"}, repo);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->is(ZODivErrorDomain, int(ZODivErrorCode::CommandFailed)));
}

// A submodule whose Git directory was deleted makes git fail in the superproject too; that is no
// sign that the superproject is gone, as it is when git runs in the submodule's folder.
TEST(ZODivErrorClassifier, aSubmoduleWithoutGitDirectoryLeavesItsSuperprojectARepository)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository(RepositoryState::Submodule);
    const QString gitDirectory =
        QString::fromUtf8(temp.git({"rev-parse", "--absolute-git-dir"}, "repo/sub").trimmed());
    ASSERT_TRUE(QDir(gitDirectory).removeRecursively());

    const ErrorPtr inSuperproject = errorOfRun({"rm", "-q", "--", "sub"}, repo);
    ASSERT_TRUE(inSuperproject);
    EXPECT_FALSE(inSuperproject->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)))
        << inSuperproject->debugDescription().toStdString();
    const ErrorPtr inSubmodule = errorOfRun({"status"}, temp.path("repo/sub"));
    ASSERT_TRUE(inSubmodule);
    EXPECT_TRUE(inSubmodule->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
}

// With gpg.format=ssh git says only what ssh-keygen said; without a terminal a key's passphrase
// cannot be asked for.
TEST(ZODivErrorClassifier, anSSHKeyThatCannotSignIsTheSigningFailureNamedAsSSH)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const QString key = temp.path("signing");
    QProcess keygen;
    keygen.start("ssh-keygen", {"-q", "-t", "ed25519", "-N", "a passphrase", "-f", key});
    ASSERT_TRUE(keygen.waitForFinished() && keygen.exitCode() == 0);
    for (const QString& signingKey : {key + ".pub", temp.path("gone.pub")}) {
        SCOPED_TRACE(signingKey.toStdString());
        GitRunRequest request;
        request.arguments = {"-c",     "user.name=Ann",
                             "-c",     "user.email=ann@example.com",
                             "-c",     "gpg.format=ssh",
                             "-c",     "user.signingkey=" + signingKey,
                             "commit", "-q",
                             "-S",     "--allow-empty",
                             "-m",     "signed"};
        request.workingDirectoryPath = repo;
        // No agent to hold the key, and an askpass that answers nothing, as no terminal would.
        request.environment.insert("SSH_AUTH_SOCK", "");
        request.environment.insert("SSH_ASKPASS", "/bin/false");
        request.environment.insert("SSH_ASKPASS_REQUIRE", "force");
        ErrorPtr error;
        EXPECT_FALSE(GitRunner::outputOfRun(request, &error));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::GPGSigningFailed)))
            << error->debugDescription().toStdString();
        EXPECT_TRUE(info(error, ZODivSSHSigningErrorKey).toBool());
    }
}

TEST(ZODivErrorClassifier, runsThatDidNotStartOrWereCancelled)
{
    GitRunRequest request;
    request.arguments = {"status"};
    GitRunResult result;
    result.startFailure = GitStartFailure::ExecutableNotFound;
    EXPECT_TRUE(ZODivErrorClassifier::errorForRun(request, result)
                    ->is(ZODivErrorDomain, int(ZODivErrorCode::ExecutableNotFound)));

    request.workingDirectoryPath = "/nonexistent/folder";
    result = GitRunner::run(request);
    const ErrorPtr missingFolder = ZODivErrorClassifier::errorForRun(request, result);
    EXPECT_TRUE(missingFolder->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
    EXPECT_EQ(info(missingFolder, ZODivRepositoryPathErrorKey).toString(), "/nonexistent/folder");

    request.cancellationToken = GitCancellationToken::make();
    request.cancellationToken->cancel();
    EXPECT_TRUE(ZODivErrorClassifier::errorForRun(request, GitRunner::run(request))
                    ->is(ZODivErrorDomain, int(ZODivErrorCode::Cancelled)));

    GitRunResult success;
    success.started = true;
    success.exitStatus = 0;
    EXPECT_FALSE(ZODivErrorClassifier::errorForRun(request, success));
}

// The Git executable chosen in Preferences was moved or deleted: git says nothing, so the error does.
TEST(ZODivErrorClassifier, aGitThatCannotBeRunIsNamedInTheErrorOutput)
{
    TemporaryRepository temp;
    GitRunRequest request;
    request.arguments = {"status"};
    request.executablePath = temp.path("gone/git");
    const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, GitRunner::run(request));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::ExecutableNotFound)));
    const QString said = info(error, ZODivCommandErrorOutputErrorKey).toString();
    EXPECT_TRUE(said.contains(temp.path("gone/git"))) << said.toStdString();
}

TEST(ZODivErrorClassifier, credentialsInURLsAreMasked)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const ErrorPtr error = errorOfRun({"ls-remote", "https://user:secret@localhost:1/r.git"}, repo);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->debugDescription().contains("secret"));
    EXPECT_FALSE(info(error, ZODivCommandArgumentsErrorKey).toStringList().join(' ').contains("secret"));
}

// git's reason is each of its fatal and error lines; where it gives none but "Aborting", or none at
// all, the paragraph that says why.
TEST(ZODivErrorClassifier, theReasonIsEveryFatalAndErrorLineElseTheParagraphThatSaysWhy)
{
    const std::pair<const char*, const char*> cases[] = {
        // A clone onto a full disk: index-pack's own reason comes first, written on the meter's line.
        {"Cloning into 'big'...\nremote: Enumerating objects: 1000, done.\n"
         "Receiving objects:  45% (450/1000)\rReceiving objects:  46% (460/1000)"
         "fatal: write error: No space left on device\nfatal: fetch-pack: invalid index-pack output\n",
         "write error: No space left on device\nfetch-pack: invalid index-pack output"},
        {"Receiving objects:  46% (460/1000), 1.00 MiB | 2.00 MiB/s error: x\n", "x"},
        // init's mkdir says why without a prefix.
        {"Cloning into '/media/ro/repo'...\n/media/ro/repo/.git: Read-only file system\n",
         "/media/ro/repo/.git: Read-only file system"},
        {"The following submodule paths contain changes that can\nnot be found on any remote:\n  lib\n\n"
         "Please try\n\n\tgit push --recurse-submodules=on-demand\n\n"
         "or cd to the path and use\n\n\tgit push\n\nto push them to a remote.\n\nfatal: Aborting.\n"
         "fatal: the remote end hung up unexpectedly\n",
         "The following submodule paths contain changes that can not be found on any remote: lib"},
        // Pushing on demand into a submodule whose commit is on no branch there.
        {"Pushing submodule 'lib'\nEverything up-to-date\nThe following submodule paths contain changes that "
         "can\nnot be found on any remote:\n  lib\n\nPlease try\n\n\tgit push "
         "--recurse-submodules=on-demand\n\n"
         "fatal: Aborting.\n",
         "The following submodule paths contain changes that can not be found on any remote: lib"},
        {"error: Your local changes to the following files would be overwritten by checkout:\n\ta.txt\n"
         "Please commit your changes or stash them before you switch branches.\nAborting\n",
         "Your local changes to the following files would be overwritten by checkout: a.txt"},
        // A merge refused over staged changes indents its list with two spaces.
        {"error: Your local changes to the following files would be overwritten by merge:\n  README.md\n"
         "Merge with strategy ort failed.\n",
         "Your local changes to the following files would be overwritten by merge: README.md"},
        // The list under a reason that ends in a colon: its first five items.
        {"error: The following untracked working tree files would be overwritten by merge:\n"
         "\ta\n\tb c\n\tc\n\td\n\te\n\tf\n\tg\nPlease move or remove them before you merge.\nAborting\n",
         "The following untracked working tree files would be overwritten by merge: a, b c, c, d, e, …"},
        // git-flow's refusal of a branch its remote has moved on from.
        {"Branches 'develop' and 'origin/develop' have diverged.\nFatal: And branch 'develop' may be "
         "fast-forwarded.\n",
         "“develop” is behind “origin/develop”. Check out “develop” and pull, then try again."},
        {"Branches 'main' and 'origin/main' have diverged.\nFatal: Branches need merging first.\n",
         "“main” and “origin/main” have diverged. Check out “main” and pull to merge them, then try again."},
        {"hint: Updates were rejected\nerror: failed to push some refs to 'x'\n",
         "failed to push some refs to 'x'"},
        {"fatal: same\nerror: same\n", "same"},
        {"git@example.com: Permission denied (publickey).\r\nfatal: Could not read from remote "
         "repository.\n\n"
         "Please make sure you have the correct access rights\nand the repository exists.\n",
         "git@example.com: Permission denied (publickey)."},
        {"fatal: the remote end hung up unexpectedly\n", "the remote end hung up unexpectedly"},
        // The git-flow script's own prefix.
        {"Fatal: Tag 'v6' already exists. Pick another name.\n",
         "Tag 'v6' already exists. Pick another name."},
        {"\nsomething went wrong\n", "something went wrong"},
        {"", ""},
    };
    for (const auto& [output, reason] : cases)
        EXPECT_EQ(ZODivErrorClassifier::reasonInErrorOutput(QString::fromUtf8(output)),
                  QString::fromUtf8(reason))
            << output;

    // A real clone whose destination git cannot make: a file stands where its parent folder goes.
    TemporaryRepository temp;
    const QString source = temp.makeRepository(QStringLiteral("source"));
    temp.writeFile("file", "x");
    const ErrorPtr clone = errorOfRun({"clone", "--", source, temp.path("file/clone")}, temp.root());
    ASSERT_TRUE(clone);
    EXPECT_EQ(
        ZODivErrorClassifier::reasonInErrorOutput(info(clone, ZODivCommandErrorOutputErrorKey).toString()),
        QStringLiteral("could not create leading directories of '%1': Not a directory")
            .arg(temp.path("file/clone")));
}

// git-svn's failures read as the remote errors git's own do, and its reason loses perl's "at … line".
TEST(ZODivErrorClassifier, gitSVNsCommonFailuresAreTheRemoteErrors)
{
    TemporaryRepository temp;
    temp.writeFile("askpass", "#!/bin/sh\necho wrong\n");
    QFile::setPermissions(temp.path("askpass"), QFile::ReadOwner | QFile::ExeOwner);
    TemporarySubversionServer svnserve(QStringLiteral("alice"), QStringLiteral("secret"));
    if (!svnserve.start(TemporarySubversionServer::AnonymousAccess::None))
        GTEST_SKIP() << svnserve.error().toStdString();
    const QString server = svnserve.url(QString()).replace(QStringLiteral("svn://"), QStringLiteral("svn://alice@"));

    const struct {
        QString url;
        ZODivErrorCode code;
    } cases[] = {
        {QUrl::fromLocalFile(temp.path("none")).toString(), ZODivErrorCode::RemoteRepositoryNotFound},
        {server + QStringLiteral("none"), ZODivErrorCode::RemoteRepositoryNotFound},
        {server + QStringLiteral("repo"), ZODivErrorCode::RemoteAuthentication},
        {QStringLiteral("svn://nohost.invalid/repo"), ZODivErrorCode::RemoteConnection},
    };
    int clone = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        GitRunRequest request = ZODivCloneCommands::gitSVNCloneRequest(
            c.url, temp.path(QStringLiteral("clone%1").arg(++clone)), {.revisionRange = QStringLiteral("0:0")});
        request.environment.insert(QStringLiteral("GIT_ASKPASS"), temp.path("askpass"));
        const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, GitRunner::run(request));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(c.code))) << error->debugDescription().toStdString();
        const QString reason =
            ZODivErrorClassifier::reasonInErrorOutput(info(error, ZODivCommandErrorOutputErrorKey).toString());
        EXPECT_TRUE(reason.contains(QStringLiteral("Unable to connect to a repository at URL"))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral(" line "))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("Authentication realm"))) << reason.toStdString();
    }
}

// A server that goes away in the middle of a push, after git reached it and sent its objects, is
// no failure to connect: the push may be done there. One that is not there at all still is.
TEST(ZODivErrorClassifier, aConnectionLostDuringAPushIsNoFailureToConnect)
{
    TemporaryRepository temp;
    temp.makeRepository();
    TemporaryHTTPGitServer http{QStringLiteral("me"), QStringLiteral("s3cret")};
    TemporarySSHServer ssh;
    if (!http.start() || !ssh.start())
        GTEST_SKIP() << http.error().toStdString() << ssh.error().toStdString();
    const QString httpURL = http.makeRepository(QStringLiteral("app.git"))
                                .replace(QStringLiteral("http://"), QStringLiteral("http://me:s3cret@"));
    const QString sshPath = temp.makeBareRepository(QStringLiteral("ssh.git"));
    const QString sshCommand = QStringLiteral("'%1/ssh' -i '%2' -o IdentitiesOnly=yes -o StrictHostKeyChecking=no")
                                   .arg(ssh.clientFolder(), ssh.clientKeyPath());
    ASSERT_TRUE(http.dieDuringPushesTo(QStringLiteral("app.git")));
    ASSERT_TRUE(TemporarySSHServer::endSessionsDuringPushesTo(sshPath));

    const struct {
        const char* what;
        QString url;
        bool isServerDown;
        ZODivErrorCode code;
    } cases[] = {
        {"http, the server dies during the push", httpURL, false, ZODivErrorCode::RemoteSynchronization},
        {"ssh, the session dies during the push", ssh.urlForPath(sshPath), false,
         ZODivErrorCode::RemoteSynchronization},
        {"http, no server", httpURL, true, ZODivErrorCode::RemoteConnection},
        {"ssh, no server", ssh.urlForPath(sshPath), true, ZODivErrorCode::RemoteConnection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.isServerDown) {
            http.stop();
            ssh.stop();
        }
        GitRunRequest request;
        request.arguments = {"push", "--porcelain", "--progress", "--", c.url, "main"};
        request.workingDirectoryPath = temp.path("repo");
        request.environment.insert(QStringLiteral("GIT_SSH_COMMAND"), sshCommand);
        const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, GitRunner::run(request));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(c.code))) << error->debugDescription().toStdString();
    }
}

// A git without git-svn (a distribution's separate package) is told apart from a Subversion failure, so
// that the user reads what to install.
TEST(ZODivErrorClassifier, aGitWithoutGitSVNIsTheSVNInstallationError)
{
    TemporaryRepository temp;
    temp.writeFile("exec-path/.keep", "");
    GitRunRequest request =
        ZODivCloneCommands::gitSVNCloneRequest(QStringLiteral("svn://127.0.0.1:9/repo"), temp.path("clone"),
                                               {.revisionRange = QStringLiteral("0:0")});
    request.environment.insert(QStringLiteral("GIT_EXEC_PATH"), temp.path("exec-path"));
    const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, GitRunner::run(request));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::SVNUnavailable)))
        << error->debugDescription().toStdString();
}

// A dcommit the server refuses: Subversion's reason, not the echo of the credential prompts before it
// ("Authentication realm: …", "Password for …") nor perl's warnings about the unanswered ones.
TEST(ZODivErrorClassifier, aRefusedDCommitIsARemoteAuthenticationErrorWithSubversionsReason)
{
    TemporaryRepository temp;
    TemporarySubversionServer svnserve(QStringLiteral("alice"), QStringLiteral("secret"));
    if (!svnserve.start())
        GTEST_SKIP() << svnserve.error().toStdString();
    GitRunRequest clone;
    clone.arguments = {QStringLiteral("svn"), QStringLiteral("clone"), svnserve.url(), temp.path("clone")};
    ASSERT_TRUE(GitRunner::run(clone).succeeded());
    temp.writeFile("clone/notes.txt", "from git\n");
    temp.commitAll(QStringLiteral("clone"), QStringLiteral("Notes"));

    const RepositoryFingerprint before = RepositoryFingerprint::of(temp.path("clone"));
    // The user cancels each question, or answers it wrongly.
    for (const char* askpass : {"#!/bin/sh\nexit 1\n", "#!/bin/sh\necho wrong\n"}) {
        SCOPED_TRACE(askpass);
        temp.writeFile("askpass", askpass);
        QFile::setPermissions(temp.path("askpass"), QFile::ReadOwner | QFile::ExeOwner);
        GitRunRequest dcommit;
        dcommit.arguments = {QStringLiteral("svn"), QStringLiteral("dcommit")};
        dcommit.workingDirectoryPath = temp.path("clone");
        dcommit.environment.insert(QStringLiteral("GIT_ASKPASS"), temp.path("askpass"));
        const ErrorPtr error = ZODivErrorClassifier::errorForRun(dcommit, GitRunner::run(dcommit));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::RemoteAuthentication)))
            << error->debugDescription().toStdString();
        const QString reason =
            ZODivErrorClassifier::reasonInErrorOutput(info(error, ZODivCommandErrorOutputErrorKey).toString());
        EXPECT_TRUE(reason.startsWith(QStringLiteral("Authorization failed")) ||
                    reason.startsWith(QStringLiteral("Authentication")))
            << reason.toStdString();
        for (const char* noise : {"realm", "Password for", "uninitialized", ".pm line"})
            EXPECT_FALSE(reason.contains(QLatin1String(noise))) << reason.toStdString();
        EXPECT_EQ(RepositoryFingerprint::of(temp.path("clone")), before) << "the commit is still the user's, unsent";
    }
}

// A server's hook that speaks Latin-1 reads as itself beside its UTF-8 lines, in the error of the
// run and in the output the activity log shows; git passes both on as they came.
TEST(ZODivErrorClassifier, aRemoteLineThatIsNotUTF8ReadsAsLatin1)
{
    TemporaryRepository temp;
    temp.makeRepository();
    const QString server = temp.makeBareRepository(QStringLiteral("server.git"));
    const QString hook = server + QStringLiteral("/hooks/pre-receive");
    temp.writeFile(
        QStringLiteral("server.git/hooks/pre-receive"),
        "#!/bin/sh\nprintf 'Pouss\\351e refus\\351e\\n' >&2\nprintf 'na\\303\\257ve\\n' >&2\nexit 1\n");
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
    GitRunRequest request;
    request.arguments = {"push", "--porcelain", "--", server, "main"};
    request.workingDirectoryPath = temp.path("repo");
    const GitRunResult result = GitRunner::run(request);
    const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, result);
    ASSERT_TRUE(error);
    ZODivCommandProgress progress;
    progress.appendOutput(result.standardError);
    for (const QString& output :
         {error->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString(),
          progress.currentProgressOutput()}) {
        EXPECT_TRUE(output.contains(QStringLiteral("remote: Poussée refusée"))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("remote: naïve"))) << output.toStdString();
    }
}

// A remote no server answers is told apart from one that refused the login, over http and ssh: the
// host that could not be looked up is named.
TEST(ZODivErrorClassifier, anUnansweredConnectionAndAnUnknownHostAreToldApart)
{
    struct Case {
        QString url;
        std::optional<QString> host;
        bool unanswered;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:1/repo.git"), std::nullopt, true},
        {QStringLiteral("ssh://git@127.0.0.1:1/repo.git"), std::nullopt, true},
        {QStringLiteral("https://nowhere.invalid/repo.git"), QStringLiteral("nowhere.invalid"), false},
        {QStringLiteral("ssh://git@nowhere.invalid/repo.git"), QStringLiteral("nowhere.invalid"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        GitRunRequest request;
        request.arguments = {"ls-remote", "--", c.url};
        request.environment.insert(QStringLiteral("GIT_SSH_COMMAND"),
                                   QStringLiteral("ssh -o BatchMode=yes -o ConnectTimeout=5"));
        const GitRunResult result = GitRunner::run(request);
        const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, result);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), static_cast<int>(ZODivErrorCode::RemoteConnection));
        const QString output =
            error->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString();
        EXPECT_EQ(ZODivErrorClassifier::unresolvedHost(output), c.host) << output.toStdString();
        EXPECT_EQ(ZODivErrorClassifier::reportsUnansweredConnection(output), c.unanswered)
            << output.toStdString();
    }
}

// git names the configuration file whose line it cannot parse: the user's by the path it was
// given, the repository's own relative to the repository's top folder, from any folder inside.
TEST(ZODivErrorClassifier, namesTheConfigurationFileGitCannotParse)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/sub/file", "x");
    temp.writeFile("broken.gitconfig", "[user\n\tname = Jane\n");
    const QString localConfig = repo + "/.git/config";
    struct Case {
        const char* name;
        QStringList arguments;
        QMap<QString, QString> environment;
        QString folder;
        std::optional<QString> file;
    };
    const QList<Case> cases = {
        {"the user's",
         {"status"},
         {{"GIT_CONFIG_GLOBAL", temp.path("broken.gitconfig")}},
         repo,
         temp.path("broken.gitconfig")},
        {"the repository's own", {"status"}, {}, repo + "/sub", QStringLiteral(".git/config")},
        {"another failure", {"log", "--end-of-options", "nosuchbranch"}, {}, repo, std::nullopt},
    };
    QFile local(localConfig);
    ASSERT_TRUE(local.open(QIODevice::ReadOnly));
    const QByteArray healthy = local.readAll();
    local.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool breaksLocal = c.file == QStringLiteral(".git/config");
        if (breaksLocal)
            temp.writeFile("repo/.git/config", healthy + "[broken\n");
        GitRunRequest request;
        request.arguments = c.arguments;
        request.workingDirectoryPath = c.folder;
        request.environment = c.environment;
        ErrorPtr error;
        EXPECT_FALSE(GitRunner::outputOfRun(request, &error));
        if (breaksLocal)
            temp.writeFile("repo/.git/config", healthy);
        ASSERT_TRUE(error);
        EXPECT_EQ(ZODivErrorClassifier::unparsableConfigFile(
                      info(error, ZODivCommandErrorOutputErrorKey).toString()),
                  c.file)
            << info(error, ZODivCommandErrorOutputErrorKey).toString().toStdString();
    }
}

TEST(ZODivErrorClassifier, aRefusingHooksWordsAreItsLinesWithoutThePullsFetchReport)
{
    const char* const notCommitting = "Not committing merge; use 'git commit' to complete the merge.\n";
    const struct {
        const char* name;
        QString errorOutput;
        std::optional<QString> words;
    } cases[] = {
        {"a merge's commit refused", QStringLiteral("hook: no ticket\n  see CONTRIBUTING\n") + notCommitting,
         QStringLiteral("hook: no ticket\nsee CONTRIBUTING")},
        {"a pull's merge commit refused",
         QStringLiteral("remote: Enumerating objects: 4, done.        \n"
                        "remote: Counting objects:  50% (2/4)        \rremote: Counting objects: 100% (4/4), "
                        "done.        \nUnpacking objects: 100% (3/3), 263 bytes | 263.00 KiB/s, done.\n"
                        "From ../origin\n * branch            main       -> FETCH_HEAD\n"
                        "   f90d704..11d3b42  main       -> origin/main\nhook: no ticket\n") +
             notCommitting,
         QStringLiteral("hook: no ticket")},
        {"a silent hook", QString::fromLatin1(notCommitting), QString()},
        {"a rebase refused",
         QStringLiteral("topic is frozen\nfatal: The pre-rebase hook refused to rebase.\n"),
         QStringLiteral("topic is frozen\nThe pre-rebase hook refused to rebase.")},
        {"a conflict",
         QStringLiteral("error: could not apply 1a2b3c4... Topic a\nhint: Resolve all conflicts\n"),
         std::nullopt},
        {"a commit refused", QStringLiteral("hook: no ticket\n"), std::nullopt},
        {"nothing", QString(), std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ZODivErrorClassifier::refusingHookWords(row.errorOutput), row.words);
    }
}
