/*
 * Tests what becomes of a pull request's head branch when a merge is asked to delete it, on three
 * kinds of service. SetUp makes a bare remote and a clone, gives a fake service on a loopback
 * server the matching pull request, links both in the store and loads the pull request. The helper
 * merge then runs the action through the shared manager, and the tests read the result from the
 * bare repository, the fake service and the stored remote branches. A plain test starts the
 * parameterised ones on a private session bus.
 */
#include "ErrorDescription.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "RepositoryFingerprint.h"
#include "ServicesKeyring.h"
#include "StashDialect.h"
#include "VLActionManager.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceMergePullRequestAction.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// The dialects are built with this token and the account's stored credentials carry it, so both
// sides have to use the same one.
const QByteArray Token = "ghp-branchdeletion0123456789";

// A clone whose origin, a bare repository over file://, is linked to the service repository of a
// pull request of "topic" on GitHub, on a GitLab server of several API versions (which is probed
// after a failure) or on a Bitbucket Server, which gives its pull requests no number; the merge goes
// to the loopback dialect, the deletion to the bare repository through git.
class MergeBranchDeletion : public ModelFixture, public ::testing::WithParamInterface<VLServiceType> {
protected:
    // Order matters here: the branch is pushed before its hash is read, the hash goes into the
    // service's pull request, and the remotes are loaded before origin can be linked to the
    // service repository.
    void SetUp() override
    {
        ModelFixture::SetUp();
        // When this skips, the members below stay unset; TearDown still runs, and uses none of
        // them.
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        remoteURL = QUrl::fromLocalFile(folders.makeBareRepository()).toString();
        folders.makeRepository();
        folders.git({"remote", "add", "origin", remoteURL}, "repo");
        folders.git({"checkout", "-q", "-b", "topic"}, "repo");
        folders.writeFile("repo/topic.txt", "topic\n");
        folders.commitAll("repo", "Topic");
        folders.git({"push", "-q", "origin", "main", "topic"}, "repo");
        // Back on main, so that the branch to be deleted is not the one checked out in the clone.
        folders.git({"checkout", "-q", "main"}, "repo");
        topicHash = remoteHash("topic");
        record = makeRecord("repo");

        ErrorPtr error;
        std::shared_ptr<VLService> service;
        if (GetParam() == VLServiceType::GitHub) {
            github.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
            const QJsonObject ada{{QStringLiteral("login"), QStringLiteral("ada")},
                                  {QStringLiteral("id"), 7}};
            // The ID is 5 and the number 1: the pull request is looked up below by 5, while the
            // messages the tests expect say #1. The repository's ID 100 is the one set on the
            // stored repository further down.
            github.addPullRequest(QStringLiteral("ada/tool"),
                                  GitHubDialect::pullRequestJSON(
                                      5, 1, QStringLiteral("Topic"), ada, QStringLiteral("topic"), topicHash,
                                      GitHubDialect::repositoryJSON(100, QStringLiteral("ada"), 7,
                                                                    QStringLiteral("tool"), false)));
            service =
                VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
            // The public service is fetched without an address, so it is pointed at the loopback
            // server before anything is loaded; the private services get the address when they are
            // made.
            service->setApiURL(server.url());
        } else if (GetParam() == VLServiceType::Stash) {
            stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
            stash.addRepository(21, QStringLiteral("tool"));
            stash.addPullRequest(QStringLiteral("tool"), 1, QStringLiteral("Topic"), QStringLiteral("OPEN"),
                                 QStringLiteral("topic"), topicHash);
            service = VLService::fetchOrCreatePrivateServiceWithType(GetParam(), server.url(), mainContext(),
                                                                     &error);
        } else {
            gitlab.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
            gitlab.addProject(1, QStringLiteral("tool"));
            gitlab.addMergeRequest(QStringLiteral("ada/tool"),
                                   GitLabDialect::mergeRequestJSON(5, 1, QStringLiteral("Topic"),
                                                                   gitlab.userJSON(), QStringLiteral("topic"),
                                                                   QStringLiteral("main"), topicHash));
            service = VLService::fetchOrCreatePrivateServiceWithType(GetParam(), server.url(), mainContext(),
                                                                     &error);
            EXPECT_TRUE(service->supportsMultipleAPIVersions());
        }
        ASSERT_TRUE(service) << describe(error);
        account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        // The ID of the user that each dialect was given above.
        account->setAccountID(QStringLiteral("7"));
        account->setValid(true);
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), account);
        // The merge request's head names its project by the ID its dialect gives it.
        tool->setRepositoryID(GetParam() == VLServiceType::GitHub  ? QStringLiteral("100")
                              : GetParam() == VLServiceType::Stash ? QStringLiteral("21")
                                                                   : QStringLiteral("1"));
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(Token);
        ASSERT_TRUE(VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(
            credentials, &error))
            << describe(error);

        reloadRemotes();
        // Found only because the reload above has brought the clone's remotes into the store.
        const auto origin = record->remoteForName(QStringLiteral("origin"));
        ASSERT_TRUE(origin);
        origin->setServiceRepository(tool);
        ASSERT_TRUE(mainContext().save(&error)) << describe(error);
        // The completion writes to this local by reference, so the wait below has to see it set
        // before the scope ends.
        std::atomic<bool> done = false;
        VLServicePullRequestManager().reloadWithServiceRepository(
            *tool, *account, [&](const ErrorPtr& loaded) {
                EXPECT_FALSE(loaded) << describe(loaded);
                done = true;
            });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        drainMainQueue();
        // Bitbucket Server's pull request 1 goes by its ID alone.
        pullRequest = tool->pullRequestForIdentifier(GetParam() == VLServiceType::Stash ? QStringLiteral("1")
                                                                                        : QStringLiteral("5"));
        ASSERT_TRUE(pullRequest);
        // A merge request's list names no project of its head; its own load does.
        if (GetParam() != VLServiceType::GitHub) {
            // The flag is still true from the first load; without this the wait would end at once.
            done = false;
            VLServicePullRequestManager().reloadPullRequest(*pullRequest, *account,
                                                            [&](const ErrorPtr& loaded) {
                                                                EXPECT_FALSE(loaded) << describe(loaded);
                                                                done = true;
                                                            });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
            // First the queue, then the main queue: an operation that is just finishing can still
            // post to the main queue, and draining in the other order would miss that.
            VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    }
    void TearDown() override
    {
        // The queue is shared by the whole process, so operations left by this test have to end,
        // and what they posted has to run, before the base takes its fixture down.
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    void reloadRemotes()
    {
        std::atomic<bool> done = false;
        VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr& error) {
                EXPECT_FALSE(error) << describe(error);
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 30000));
        drainMainQueue();
    }
    // The branch's commit in the bare repository; empty when it has none.
    QString remoteHash(const QString& branch) const
    {
        // With no matching ref, for-each-ref prints nothing and still succeeds, so a deleted
        // branch gives an empty string and not a failed command.
        return QString::fromUtf8(
                   folders.git({"for-each-ref", "--format=%(objectname)", "refs/heads/" + branch},
                               "remote.git"))
            .trimmed();
    }
    // Merges the loaded pull request and waits for the outcome: null when all went well, otherwise
    // the error. An error does not mean that nothing was merged, since a failed deletion after an
    // accepted merge is reported this way too.
    ErrorPtr merge(bool deletesBranch)
    {
        // Each call makes a new action; the second test merges three times with the same pull
        // request, account and clone.
        auto action = std::make_shared<VLServiceMergePullRequestAction>(pullRequest, account, record);
        VLServicePullRequestMergeOptions options;
        options.deletesBranchAfterMerge = deletesBranch;
        action->setMergeOptions(options);
        std::atomic<bool> done = false;
        ErrorPtr outcome;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& error) {
            outcome = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }, 60000));
        drainMainQueue();
        // Expected whatever the outcome, even after the deletion has removed the branch itself.
        EXPECT_EQ(action->headBranchRefName(), QStringLiteral("origin/topic"));
        return outcome;
    }

    // Has the service refuse its next write with this status and message. Bitbucket Server gets
    // the message wrapped, as {"errors": [{"message": ...}]}, the others as plain {"message":
    // ...}.
    void refuseNextMerge(int status, const char* message)
    {
        const QJsonObject body{{QStringLiteral("message"), QString::fromLatin1(message)}};
        if (GetParam() == VLServiceType::Stash) {
            // The server's handler takes the refusal under the same lock.
            const std::lock_guard lock(stashRefusalMutex);
            stashRefusal = {status, QJsonObject{{QStringLiteral("errors"), QJsonArray{body}}}};
        } else
            GetParam() == VLServiceType::GitHub ? github.refuseNextWrite(status, body)
                                                : gitlab.refuseNextWrite(status, body);
    }
    // Counts what the fake service still lists for the repository; the tests read 0 as a merge
    // that took effect.
    qsizetype openPullRequests()
    {
        if (GetParam() == VLServiceType::Stash)
            return stash.pullRequests(QStringLiteral("tool")).size();
        return GetParam() == VLServiceType::GitHub ? github.pullRequests(QStringLiteral("ada/tool")).size()
                                                   : gitlab.mergeRequests(QStringLiteral("ada/tool")).size();
    }
    // Counts the merges that reached the server, refused ones included, so that a repeated one
    // shows. The count runs on through a test and is not reset between calls of merge.
    int mergesSent() const
    {
        int merges = 0;
        // The query is cut off before the comparison: a POST to ".../merge?version=0" counts, a
        // GET of the same address does not.
        for (const auto& request : server.requests())
            merges += request.method != "GET" && request.target.split('?').first().endsWith("/merge");
        return merges;
    }

    // All three dialects are made for each test, but only the one for the parameter is given data
    // and asked for answers.
    GitHubDialect github{Token};
    GitLabDialect gitlab{Token};
    StashDialect stash{Token, QStringLiteral("ada")};
    // Bitbucket Server's next write is answered with this instead, and changes nothing.
    std::optional<std::pair<int, QJsonObject>> stashRefusal;
    // Guards stashRefusal, which the test sets and the server's handler empties.
    std::mutex stashRefusalMutex;
    // Declared after the dialects, the refusal and the mutex, because members are destroyed in
    // reverse order: the server goes before the things its handler uses.
    LoopbackHTTPServer server{[this](const auto& request) {
        if (GetParam() != VLServiceType::Stash)
            return GetParam() == VLServiceType::GitHub ? github.answer(request) : gitlab.answer(request);
        const std::lock_guard lock(stashRefusalMutex);
        // A GET goes on to the dialect and leaves the refusal waiting, so loads before the merge
        // do not use it up.
        if (request.method != "GET" && stashRefusal) {
            // The refusal is emptied as it is taken: one write is refused and the next reaches the
            // dialect.
            const auto [status, body] = *std::exchange(stashRefusal, std::nullopt);
            return LoopbackHTTPServer::Reply{status, QJsonDocument(body).toJson(QJsonDocument::Compact)};
        }
        return stash.answer(request);
    }};
    // Kept so that a test can make a second clone of the same remote.
    QString remoteURL;
    // The commit of "topic" as SetUp pushed it; a branch that was left alone still has this hash.
    QString topicHash;
    // The stored object of the clone "repo", whose remote branches the first test looks up.
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLServiceAccount> account;
    std::shared_ptr<VLServiceRepository> tool;
    // Loaded once in SetUp, so it still knows the old head when a test moves the branch
    // afterwards.
    std::shared_ptr<VLServicePullRequest> pullRequest;
};

} // namespace

TEST(MergeBranchDeletionSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    // The pattern needs a dot right after "MergeBranchDeletion". It matches
    // "Services/MergeBranchDeletion.…" but not "MergeBranchDeletionSuite.…", so this test does not
    // start itself again.
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("*MergeBranchDeletion.*"), &output))
        << output.constData();
}

// An accepted merge deletes the head branch on the remote and the remotes reload drops it.
TEST_P(MergeBranchDeletion, anAcceptedMergeDeletesTheBranchOnTheRemote)
{
    // merge returns the error, so false means that both the merge and the deletion succeeded.
    ASSERT_FALSE(merge(true));
    EXPECT_TRUE(remoteHash(QStringLiteral("topic")).isEmpty()) << "git -C remote.git lacks the branch";
    EXPECT_FALSE(record->remoteBranchForRefName(QStringLiteral("origin/topic"))) << "the reload dropped it";
    // Shows that the remote can still be read and lost one branch only; an empty hash for "topic"
    // alone would not tell that.
    EXPECT_FALSE(remoteHash(QStringLiteral("main")).isEmpty());
    EXPECT_EQ(openPullRequests(), 0);
}

// The branch stays when the merge was refused, when nothing was sent, when the user did not ask,
// and when another clone pushed to it after the pull request was loaded: the merge stands, is sent
// once, and the user reads that it went through and why the branch was kept.
TEST_P(MergeBranchDeletion, theBranchStaysUnlessTheMergeWentThroughAndTheBranchDidNotMove)
{
    // The first merge uses this refusal up, so the last one below meets a service that accepts it.
    refuseNextMerge(405, "Pull Request is not mergeable");
    ErrorPtr error = merge(true);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("Can't merge Pull Request #1"));
    EXPECT_EQ(mergesSent(), 1) << "a refused merge is not sent again";
    EXPECT_EQ(remoteHash(QStringLiteral("topic")), topicHash);

    account->setValid(false);
    ASSERT_TRUE(mainContext().save(nullptr));
    EXPECT_TRUE(merge(true)) << "nothing sent is no success";
    // Still the one request from the refused merge: the invalid account stopped this one before
    // anything was sent.
    EXPECT_EQ(mergesSent(), 1);
    EXPECT_EQ(remoteHash(QStringLiteral("topic")), topicHash);
    // Made valid again, or the last merge would stop at the account and never come to the
    // deletion.
    account->setValid(true);
    ASSERT_TRUE(mainContext().save(nullptr));

    // A second clone moves the branch on after the pull request was loaded.
    folders.git({"clone", "-q", remoteURL, folders.path("second")});
    // The new clone has no local "topic"; git creates it from origin/topic, so the push below
    // moves the same branch on the remote.
    folders.git({"checkout", "-q", "topic"}, "second");
    folders.writeFile("second/later.txt", "later\n");
    folders.commitAll("second", "Pushed after the merge was asked for");
    folders.git({"push", "-q", "origin", "topic"}, "second");
    const QString moved = remoteHash(QStringLiteral("topic"));
    // If the branch had not moved, the deletion would have no reason to be refused and the checks
    // below would test nothing.
    ASSERT_NE(moved, topicHash);
    // Taken after the other clone's push, which does not touch "repo", so that any difference
    // found later comes from the merge below.
    const auto before = RepositoryFingerprint::of(folders.path("repo"));
    // The service accepts the merge, but the remote's branch is no longer at the commit this clone
    // knows. The error therefore has to say two things: that the merge went through and that the
    // branch was kept.
    error = merge(true);
    ASSERT_TRUE(error) << "the deletion was refused";
    EXPECT_EQ(error->localizedDescription(),
              QStringLiteral("Pull Request #1 was merged, but its branch “topic” wasn't deleted"));
    EXPECT_EQ(
        error->localizedFailureReason(),
        QStringLiteral("“git push” failed\nGit said: “topic” moved on “origin” since it was last fetched: it "
                       "was kept. Fetch, then delete again."))
        << error->localizedFailureReason().toStdString();
    EXPECT_TRUE(error->debugDescription().contains(QStringLiteral("moved"))) << describe(error);
    // One from the refused merge at the start and one from this; the merge with the invalid
    // account added none.
    EXPECT_EQ(mergesSent(), 2) << "the merge went once, and not again after the deletion failed";
    EXPECT_EQ(remoteHash(QStringLiteral("topic")), moved) << "their commit is kept";
    EXPECT_EQ(openPullRequests(), 0) << "the merge stands";
    // A refused deletion has to leave the user's clone just as it was.
    const auto after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
}

// Runs both tests for each of the three services, six in all. The function gives the last part of
// the name, as in "Services/MergeBranchDeletion.…/GitLab"; GoogleTest wants these unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Services, MergeBranchDeletion,
                         ::testing::Values(VLServiceType::GitHub, VLServiceType::GitLabCEEE,
                                           VLServiceType::Stash),
                         [](const ::testing::TestParamInfo<VLServiceType>& info) {
                             return info.param == VLServiceType::GitHub  ? "GitHub"
                                    : info.param == VLServiceType::Stash ? "BitbucketServer"
                                                                         : "GitLab";
                         });
