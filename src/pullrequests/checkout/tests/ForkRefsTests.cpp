#include "PullRequestForkFixture.h"
#include "VLActionManager.h"
#include "VLGitCleanUpPullRequestForkRefsAction.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteTransferManager.h"
#include "VLServiceFetchPullRequestForkDataAction.h"
#include "VLServicePullRequestForkSource.h"
#include "ZODivRefCommands.h"
#include "ZODivRepository.h"

#include <future>

namespace {

class ForkRefs : public PullRequestForkFixture {
protected:
    ErrorPtr fetchForkData(const std::shared_ptr<VLServicePullRequest>& fetched)
    {
        auto action = std::make_shared<VLServiceFetchPullRequestForkDataAction>(fetched, ada, record);
        ErrorPtr error;
        action->performAction(&error);
        drainMainQueue();
        return error;
    }
    ErrorPtr cleanUp()
    {
        auto action = std::make_shared<VLGitCleanUpPullRequestForkRefsAction>(record);
        ErrorPtr error;
        action->performAction(&error);
        drainMainQueue();
        return error;
    }
    QString forkRef() const { return refHash(QStringLiteral("refs/pullrequests/ann/fix/login")); }
};

} // namespace

// The head arrives under the fork ref with nothing else changed; a head that ann rewrote and
// pushed with force replaces it at the next fetch (a fetch without "+" would refuse it).
TEST_F(ForkRefs, fetchingForkDataBringsTheHeadAndFollowsAForcePush)
{
    const QStringList before = refs();
    ASSERT_FALSE(fetchForkData(pullRequest)) << describe(fetchForkData(pullRequest));
    EXPECT_EQ(forkRef(), forkHead);
    EXPECT_EQ(refs().size(), before.size() + 1) << refs().join('\n').toStdString();

    folders.writeFile("ann/login.txt", "rewritten\n");
    folders.git({"commit", "-q", "--amend", "-a", "-m", "Rewritten"}, "ann");
    folders.git({"push", "-q", "-f", server.repositoryPath("fork.git"), "fix/login"}, "ann");
    const QString rewritten = hashIn("ann", "fix/login");
    ASSERT_NE(rewritten, forkHead);
    ASSERT_FALSE(fetchForkData(pullRequest));
    EXPECT_EQ(forkRef(), rewritten);
}

// What the service named reaches git only as a network URL and a branch name: each URL here fails
// with a reason, writes no ref and runs nothing; a head branch git would not take gives no fork ref
// name, so there is nothing to fetch into (as for an author without user name): it just finishes.
TEST_F(ForkRefs, forkDataIsFetchedOnlyFromANetworkURLOfAKnownFork)
{
    const QString canary = folders.path("canary");
    const QString local = folders.path("ann");
    struct Case {
        const char* name;
        QString cloneURL;
        QString headRefName;
        bool fails;
    };
    const QList<Case> cases{
        {"file URL", QUrl::fromLocalFile(local).toString(), QStringLiteral("fix/login"), true},
        {"local path", local, QStringLiteral("fix/login"), true},
        {"option", QStringLiteral("--upload-pack=touch ") + canary, QStringLiteral("fix/login"), true},
        {"command transport", QStringLiteral("ext::sh -c touch% ") + canary, QStringLiteral("fix/login"),
         true},
        {"no clone URL", QString(), QStringLiteral("fix/login"), true},
        {"refspec in the branch", forkURL, QStringLiteral("fix/login:refs/heads/main"), false},
        {"pattern branch", forkURL, QStringLiteral("*"), false},
    };
    for (const Case& c : cases) {
        fork->setCloneURL(QUrl(c.cloneURL));
        pullRequest->branch()->setRefName(c.headRefName);
        save();
        const ErrorPtr error = fetchForkData(pullRequest);
        EXPECT_EQ(bool(error), c.fails) << c.name << describe(error);
        EXPECT_FALSE(error && error->localizedFailureReason().isEmpty()) << c.name;
        EXPECT_FALSE(refs().join('\n').contains(QLatin1String("refs/pullrequests"))) << c.name;
    }
    EXPECT_FALSE(QFile::exists(canary));

    fork->setCloneURL(QUrl(forkURL));
    pullRequest->branch()->setRefName(QStringLiteral("fix/login"));
    pullRequest->branch()->setRepository(nullptr);
    save();
    EXPECT_TRUE(fetchForkData(pullRequest)) << "no fork record";

    ann->setUsername(QString());
    save();
    EXPECT_FALSE(fetchForkData(pullRequest)) << "nothing to fetch into";
    EXPECT_FALSE(refs().join('\n').contains(QLatin1String("refs/pullrequests")));
}

// Even past the checks, git itself refuses a local source for a connection that came from a
// service, where the same URL from the user is fetched.
TEST_F(ForkRefs, gitRefusesLocalTransportsForServiceConnections)
{
    const auto fetch = [&](bool fromService) {
        auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(
            QUrl::fromLocalFile(folders.path("ann")).toString());
        connection->allowsOnlyNetworkTransports = fromService;
        std::optional<ErrorPtr> outcome;
        VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemoteURL(
            connection, QStringLiteral("+refs/heads/fix/login:refs/pullrequests/ann/fix/login"),
            [&](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) { outcome = error; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 30000));
        return outcome.value_or(nullptr);
    };
    EXPECT_TRUE(fetch(true));
    EXPECT_TRUE(refHash(QStringLiteral("refs/pullrequests/ann/fix/login")).isEmpty());
    EXPECT_FALSE(fetch(false));
    EXPECT_EQ(refHash(QStringLiteral("refs/pullrequests/ann/fix/login")), forkHead);
}

// Only the refs of open pull requests of linked service repositories stay, matched by the
// author's user name and the whole head branch name.
TEST_F(ForkRefs, cleaningUpKeepsTheRefsOfOpenPullRequestsAlone)
{
    const QString commit = hash(QStringLiteral("HEAD"));
    auto second = makePullRequest(2, ann, QStringLiteral("feature/a/b"), commit);
    auto closed = makePullRequest(3, ann, QStringLiteral("old"), commit);
    closed->setState(VLServicePullRequestState::Closed);
    save();
    const QStringList kept{"refs/pullrequests/ann/feature/a/b", "refs/pullrequests/ann/fix/login"};
    const QStringList doomed{"refs/pullrequests/carl", "refs/pullrequests/ann/old",
                             "refs/pullrequests/ann/login", "refs/pullrequests/bob/fix/login"};
    for (const QString& name : kept + doomed)
        git({"update-ref", name, commit});

    ASSERT_FALSE(cleanUp()) << describe(cleanUp());
    QStringList names;
    for (const QString& line : refs())
        if (line.startsWith(QLatin1String("refs/pullrequests/")))
            names.append(line.section(QLatin1Char(' '), 0, 0));
    EXPECT_EQ(names, kept);
    EXPECT_FALSE(cleanUp()) << "nothing left to delete";

    second->setState(VLServicePullRequestState::Merged);
    save();
    ASSERT_FALSE(cleanUp());
    EXPECT_TRUE(refHash(QStringLiteral("refs/pullrequests/ann/feature/a/b")).isEmpty()) << "merged meanwhile";

    // Unlinked from the service, the repository keeps no fork ref.
    record->allRemotes().first()->setServiceRepository(nullptr);
    save();
    ASSERT_FALSE(cleanUp());
    EXPECT_FALSE(refs().join('\n').contains(QLatin1String("refs/pullrequests")));
}

// A deletion names the object each ref held when it was read: a ref that moved since stays, and
// so do the others of that run; an old value that is no object name runs nothing.
TEST_F(ForkRefs, aRefThatMovedSinceItWasReadIsNotDeleted)
{
    const QString first = hash(QStringLiteral("HEAD"));
    git({"update-ref", "refs/pullrequests/bob/a", first});
    git({"update-ref", "refs/pullrequests/bob/b", first});
    // Git runs off the main thread only.
    const auto deleteRefs = [&](const QMap<QString, QString>& refs) {
        return std::async(std::launch::async,
                          [&] {
                              ErrorPtr error;
                              return ZODivRefCommands::deleteRefs(
                                  ZODivRepository::repositoryWithPath(folders.path("repo")), refs, &error);
                          })
            .get();
    };
    QMap<QString, QString> stale{{"refs/pullrequests/bob/a", forkHead}, {"refs/pullrequests/bob/b", first}};
    EXPECT_FALSE(deleteRefs(stale));
    EXPECT_EQ(refHash(QStringLiteral("refs/pullrequests/bob/a")), first);
    EXPECT_EQ(refHash(QStringLiteral("refs/pullrequests/bob/b")), first);
    EXPECT_FALSE(deleteRefs({{"refs/pullrequests/bob/a", "--force"}}));

    stale[QStringLiteral("refs/pullrequests/bob/a")] = first;
    EXPECT_TRUE(deleteRefs(stale));
    EXPECT_TRUE(refHash(QStringLiteral("refs/pullrequests/bob/a")).isEmpty());
}

// The service's own ref of a pull request's head: Bitbucket Server numbers it by its ID (its
// records keep no number), Bitbucket Cloud and Azure DevOps keep none.
TEST_F(ForkRefs, eachServiceNamesItsRefOfAPullRequestsHeadByTheNumberItsPagesShow)
{
    const struct {
        VLServiceType type;
        qint64 number;
        const char* refName;
    } rows[] = {
        {VLServiceType::GitHub, 2, "refs/pull/2/head"},
        {VLServiceType::GitLabCEEE, 2, "refs/merge-requests/2/head"},
        {VLServiceType::Stash, -1, "refs/pull-requests/30/from"},
        {VLServiceType::Bitbucket, -1, ""},
        {VLServiceType::AzureDevOpsServer, 30, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.refName);
        ErrorPtr error;
        const auto service =
            VLService::isPublicServiceType(row.type)
                ? VLService::fetchOrCreatePublicServiceWithType(row.type, mainContext(), &error)
                : VLService::fetchOrCreatePrivateServiceWithType(
                      row.type, QUrl(QStringLiteral("https://git.example.test")), mainContext(), &error);
        ASSERT_TRUE(service) << describe(error);
        const auto owner = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        const auto repository = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), owner);
        const auto made = VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("30"), owner, row.number, QDateTime::currentDateTimeUtc(), repository,
            mainContext());
        EXPECT_EQ(VLServicePullRequestForkSource::pullRequestHeadRefName(*made).toStdString(), row.refName);
    }
}
