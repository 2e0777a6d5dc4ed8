/*
 * Checks how the head of a forked pull request is turned into a git fetch and that the fetch
 * reaches the local repository. The fixture stores a pull request from eve's fork into ada's
 * repository, and the tests vary the fork's clone URL. The first test looks only at the request
 * built from the records and starts no fetch. The second serves a bare repository through a local
 * git daemon, fetches from it twice and polls the fork ref until it holds eve's head.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitRepository.h"
#include "VLPullRequestForkDataFetcher.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// A pull request of eve's fork into ada's repository, the fork's clone URL as the service gives it.
class PullRequestForkData : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        auto service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        eve = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("eve"));
        eve->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        // Both repositories are called tool and differ only in their owner, so the fork can be
        // told apart by eve's account alone.
        fork = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), eve);
        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(QStringLiteral("1"), eve, 1,
                                                                              QDateTime::currentDateTimeUtc(), tool,
                                                                              mainContext());
        pullRequest->setForkedRepository(true);
        // The hash is filler that names no real commit. The fetch test compares with the head git
        // reports for eve's repository, so this value plays no part in its result.
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("feature"), QString(40, QLatin1Char('a')), eve, fork, mainContext()));
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    }
    // With SSH as eve's protocol the address is taken from the SSH field, and that field accepts
    // any text here. This lets one setter feed https, git and file addresses through the same
    // path.
    void setCloneURL(const QString& url)
    {
        eve->setDefaultCloneProtocol(VLServiceCloneProtocol::SSH);
        fork->setSshURLString(url);
    }

    std::shared_ptr<VLServiceAccount> eve;
    std::shared_ptr<VLServiceRepository> fork;
    std::shared_ptr<VLServicePullRequest> pullRequest;
};

// `git daemon` serving a folder on a free loopback port, anonymously.
class GitDaemon {
public:
    explicit GitDaemon(const QString& root)
    {
        // Listening without a port number makes the system pick a free one. The probe must be
        // closed before the daemon starts, since it would otherwise hold the port itself.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
        probe.close();
        // With the base path a request for /tool.git is looked up as tool.git inside root, and
        // export-all serves repositories that carry no export marker file. The last argument
        // limits the daemon to that folder.
        process.start(QStringLiteral("git"), {QStringLiteral("daemon"), QStringLiteral("--reuseaddr"),
                                              QStringLiteral("--listen=127.0.0.1"), QStringLiteral("--port=%1").arg(port),
                                              QStringLiteral("--export-all"), QStringLiteral("--base-path=") + root, root});
    }
    ~GitDaemon()
    {
        // The daemon does not end by itself, so it is killed, and the wait makes sure it has gone
        // before its QProcess is destroyed.
        process.kill();
        process.waitForFinished();
    }
    // Starting the process does not mean that it accepts connections yet, so this tries until one
    // succeeds. With 100 attempts of up to 100 ms for the connection and 50 ms of sleep, it gives
    // up after about 15 seconds.
    bool waitUntilListening() const
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(100))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    QProcess process;
    quint16 port = 0;
};

} // namespace

TEST_F(PullRequestForkData, takesOnlyRemoteURLsThatCannotRunCommandsOrReadLocalFiles)
{
    // The second value is a part the resulting address must contain, or null when the request must
    // be refused. Only a part is compared, so a user name placed before the host does not fail the
    // https case. Among the refused ones, a leading dash would be read by git as an option, while
    // ext:: and fd:: select remote helpers that run a command or use an open file descriptor.
    const std::pair<const char*, const char*> cases[] = {
        {"https://gitlab.example.test/eve/tool.git", "gitlab.example.test/eve/tool.git"},
        {"ssh://git@gitlab.example.test/eve/tool.git", "ssh://"},
        {"git@gitlab.example.test:eve/tool.git", "@gitlab.example.test:eve/tool.git"},
        {"git://127.0.0.1/eve/tool.git", "git://127.0.0.1/eve/tool.git"},
        {"file:///etc", nullptr},
        {"/home/eve/tool", nullptr},
        {"-uhttps://x.test/tool.git", nullptr},
        {"ext::sh -c touch% pwned", nullptr},
        {"fd::17", nullptr},
        {"", nullptr},
    };
    for (const auto& [url, expected] : cases) {
        setCloneURL(QString::fromLatin1(url));
        QString reason;
        const auto request = VLPullRequestForkDataFetcher::requestForPullRequest(*pullRequest, &reason);
        // A refusal must also explain itself through reason. The argument is optional, as the last
        // call of this test passes null.
        if (!expected) {
            EXPECT_FALSE(request) << url;
            EXPECT_FALSE(reason.isEmpty()) << url;
            continue;
        }
        ASSERT_TRUE(request) << url << " " << reason.toStdString();
        EXPECT_TRUE(request->remoteURL.contains(QString::fromLatin1(expected))) << request->remoteURL.toStdString();
        // The plus sign lets the ref move to a commit that does not descend from the old one,
        // which a fetch after a forced push needs. The owner's name in the target keeps forks with
        // equal branch names apart.
        EXPECT_EQ(request->refSpec, QStringLiteral("+refs/heads/feature:refs/pullrequests/eve/feature"));
    }
    // A branch name git would refuse leaves the fork ref alone.
    pullRequest->branch()->setRefName(QStringLiteral("bad..name"));
    // This address was accepted above, so the refusal can only come from the two dots in the
    // branch name.
    setCloneURL(QStringLiteral("https://gitlab.example.test/eve/tool.git"));
    EXPECT_FALSE(VLPullRequestForkDataFetcher::requestForPullRequest(*pullRequest, nullptr));
}

// The fork's head lands in its fork ref over git's own protocol, and again after the fork's branch
// was rewritten and pushed with force.
TEST_F(PullRequestForkData, fetchesTheForksHeadIntoItsForkRefAlsoAfterAForcePush)
{
    // Three repositories take part: eve's working one, the bare one she pushes to, which is the
    // only one served, and repo, which receives the fetch. Her main is pushed as feature, the
    // branch name in the pull request.
    folders.makeBareRepository(QStringLiteral("served/tool.git"));
    folders.makeRepository(QStringLiteral("eve"));
    folders.git({QStringLiteral("push"), QStringLiteral("-q"), folders.path(QStringLiteral("served/tool.git")),
                 QStringLiteral("main:feature")},
                QStringLiteral("eve"));
    folders.makeRepository(QStringLiteral("repo"));
    auto record = makeRecord(QStringLiteral("repo"));
    GitDaemon daemon(folders.path(QStringLiteral("served")));
    ASSERT_TRUE(daemon.waitUntilListening()) << daemon.process.readAllStandardError().toStdString();
    setCloneURL(QStringLiteral("git://127.0.0.1:%1/tool.git").arg(daemon.port));

    // Lists every ref below refs/pullrequests/, so the result is empty before the first fetch, and
    // a second ref would add a line and break the comparison with a single hash.
    auto forkRef = [&] {
        return QString::fromLatin1(folders.git({QStringLiteral("for-each-ref"), QStringLiteral("--format=%(objectname)"),
                                                QStringLiteral("refs/pullrequests/")},
                                               QStringLiteral("repo"))
                                       .trimmed());
    };
    auto head = [&] {
        return QString::fromLatin1(folders.git({QStringLiteral("rev-parse"), QStringLiteral("HEAD")}, QStringLiteral("eve")).trimmed());
    };
    // A true result only means that the fetch was started; its effect is awaited by asking git for
    // the ref again and again.
    ASSERT_TRUE(VLPullRequestForkDataFetcher::fetchForkData(*pullRequest, record));
    const QString first = head();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return forkRef() == first; }, 20000)) << forkRef().toStdString();

    // Amending replaces the commit instead of adding one, so the new head does not descend from
    // the first. That is why the push needs force and the fetch needs the plus sign in its
    // refspec.
    folders.git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--amend"), QStringLiteral("-m"),
                 QStringLiteral("Rewritten")},
                QStringLiteral("eve"));
    folders.git({QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("--force"),
                 folders.path(QStringLiteral("served/tool.git")), QStringLiteral("main:feature")},
                QStringLiteral("eve"));
    // If the head had not changed, the ref would already hold the awaited value and the second
    // wait would prove nothing.
    ASSERT_NE(head(), first);
    ASSERT_TRUE(VLPullRequestForkDataFetcher::fetchForkData(*pullRequest, record));
    const QString rewritten = head();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return forkRef() == rewritten; }, 20000)) << forkRef().toStdString();
    EXPECT_FALSE(QFile::exists(folders.path(QStringLiteral("repo/pwned"))));
}
