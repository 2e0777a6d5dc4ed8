// A merge that deletes the head branch on the remote (a bare repository over file://, the merge
// request on the loopback GitLab dialect): the whole command, from its start to the remotes
// reloaded; its push alone (the leased deletion, from its start to its answer), against `git push
// --delete` of a like branch run by hand. Medians of ten runs. Prints figures only.
#include "BenchGitLabAccount.h"
#include "BenchStore.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLActionManager.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteBranchInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceMergePullRequestAction.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestManager.h"
#include "VLServicePullRequestMergeOptions.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

constexpr int Runs = 10;

// Sorts its own copy, so the caller's runs keep their order, and takes the element at half the
// size. An even count gives the upper of the two middle values, not their mean: ten runs yield
// index 5, the sixth smallest. The list must hold at least one value.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Pumps the main queue until a completion handler sets the flag or 60 seconds pass, and returns
// false in the latter case. The drain comes before the caller goes on, so a timer read after this
// call counts it too.
bool waitFor(const std::atomic<bool>& done)
{
    const bool ended = pumpMainQueueUntil([&] { return done.load(); }, 60000);
    drainMainQueue();
    return ended;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    TemporaryRepository temp;
    const QString remoteURL = QUrl::fromLocalFile(temp.makeBareRepository()).toString();
    const QString path = temp.makeRepository();
    temp.git({"remote", "add", "origin", remoteURL}, "repo");
    // Per run a branch the merge deletes, one deleted by the leased push alone, one by git by hand.
    QStringList pushed{"main"};
    // Three branches a run, thirty in all, from topic-0, lease-0 and plain-0 up to plain-9. With
    // main that makes 31 names for the single push below.
    for (int run = 0; run < Runs; ++run)
        for (const char* kind : {"topic", "lease", "plain"}) {
            const QString branch = QStringLiteral("%1-%2").arg(QLatin1String(kind)).arg(run);
            temp.git({"checkout", "-q", "-b", branch, "main"}, "repo");
            temp.writeFile("repo/" + branch + ".txt", (branch + "\n").toUtf8());
            temp.commitAll("repo", branch);
            pushed << branch;
        }
    // Git also updates its refs/remotes/origin entries on a push, which gives the clone the
    // origin/lease-N branches looked up later.
    temp.git(QStringList{"push", "-q", "origin"} + pushed, "repo");
    temp.git({"checkout", "-q", "main"}, "repo");
    // The output ends in a newline, which would otherwise become part of the hash;
    // --end-of-options keeps a branch name from being read as an option.
    const auto hashOf = [&](const QString& branch) {
        return QString::fromLatin1(temp.git({"rev-parse", "--verify", "--end-of-options", branch}, "repo").trimmed());
    };

    // No token: the account's key-file method reads nothing from a keychain, and the dialect
    // then asks for none.
    GitLabDialect dialect({});
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    dialect.addProject(1, QStringLiteral("tool"));
    // Run 0 gets 900 and 1, run 9 gets 909 and 10; the loop of merges finds each request by the
    // first of these. The head hash is the real tip of that run's topic branch, read from the
    // clone.
    for (int run = 0; run < Runs; ++run)
        dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                GitLabDialect::mergeRequestJSON(900 + run, run + 1, QStringLiteral("Change %1").arg(run),
                                                                dialect.userJSON(), QStringLiteral("topic-%1").arg(run),
                                                                QStringLiteral("main"),
                                                                hashOf(QStringLiteral("topic-%1").arg(run))));
    // The handler holds the dialect by reference, which must therefore be declared first and
    // destroyed last.
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ErrorPtr error;
    const auto account =
        makeBenchGitLabAccount(server.url(), VLServiceAccountAuthenticationMethod::SSHPrivateKey, context);
    const auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), account);
    tool->setRepositoryID(QStringLiteral("1"));
    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    context.save(&error);

    const auto remotes = VLGitRemoteManager::managerWithRepository(repository);
    std::atomic<bool> done{false};
    remotes->reloadWithCompletionHandler([&](const ErrorPtr&) { done = true; });
    waitFor(done);
    const auto origin = repository->remoteForName(QStringLiteral("origin"));
    if (!origin) {
        std::printf("the clone's origin was not loaded\n");
        return 1;
    }
    origin->setServiceRepository(tool);
    context.save(&error);
    // The waits share this flag, so it must be lowered before each command; left true from the
    // last one, it would end the next wait at once.
    done = false;
    VLServicePullRequestManager().reloadWithServiceRepository(*tool, *account, [&](const ErrorPtr&) { done = true; });
    waitFor(done);
    // Each loaded alone too, as the detail view does: GitLab names the head's project there only.
    for (const auto& pullRequest : tool->allPullRequests()) {
        done = false;
        VLServicePullRequestManager().reloadPullRequest(*pullRequest, *account, [&](const ErrorPtr&) { done = true; });
        waitFor(done);
    }

    QList<double> commandRuns, pushRuns, gitRuns;
    // Each round deletes its own three branches in turn, so no deletion finds its branch gone
    // already, and a slow spell of the machine is spread over the three figures.
    for (int run = 0; run < Runs; ++run) {
        const auto pullRequest = tool->pullRequestForIdentifier(QString::number(900 + run));
        if (!pullRequest) {
            std::printf("merge request %d was not loaded\n", run + 1);
            return 1;
        }
        auto action = std::make_shared<VLServiceMergePullRequestAction>(pullRequest, account, repository);
        VLServicePullRequestMergeOptions options;
        options.deletesBranchAfterMerge = true;
        action->setMergeOptions(options);
        done = false;
        ErrorPtr merged;
        QElapsedTimer command;
        command.start();
        // The outcome is stored before the flag is raised, because the wait may end as soon as the
        // flag is seen. It stays null when the merge succeeds.
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& outcome) {
            merged = outcome;
            done = true;
        });
        waitFor(done);
        commandRuns.append(milliseconds(command));
        if (merged) {
            std::printf("merge %d failed: %s\n", run + 1, qPrintable(merged->localizedDescription()));
            return 1;
        }

        const QString lease = QStringLiteral("origin/lease-%1").arg(run);
        const auto remoteBranch = repository->remoteBranchForRefName(lease);
        const auto info =
            remoteBranch ? VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(*remoteBranch) : std::nullopt;
        if (!info) {
            std::printf("%s was not loaded\n", qPrintable(lease));
            return 1;
        }
        done = false;
        // Started after the lookup, to leave only the deletion and its answer in the figure.
        QElapsedTimer push;
        push.start();
        // The commit the clone last saw on the branch is passed as the lease: the deletion is
        // meant to go through only while the remote branch is still there.
        remotes->deleteRemoteBranch(*info, info->commitHash, [&](const ErrorPtr&) { done = true; });
        waitFor(done);
        pushRuns.append(milliseconds(push));

        QElapsedTimer git;
        git.start();
        QProcess process;
        process.setProgram(QStringLiteral("git"));
        process.setArguments({QStringLiteral("-C"), path, QStringLiteral("push"), QStringLiteral("-q"),
                              QStringLiteral("--delete"), QStringLiteral("origin"), QStringLiteral("plain-%1").arg(run)});
        process.start();
        process.waitForFinished(60000);
        gitRuns.append(milliseconds(git));
    }
    // Read in the bare repository itself, not from the clone's copies of its branches. Once all
    // thirty deletions have gone through, main alone is left; another name tells of a run whose
    // deletion did not happen.
    const QByteArray left = temp.git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}, "remote.git");
    std::printf("branches left on the remote: %s\n", left.simplified().constData());
    std::printf("merge with branch deletion, whole command %.1f ms\n", median(commandRuns));
    std::printf("its leased deletion push %.1f ms, git push --delete alone %.1f ms (%.2fx)\n", median(pushRuns),
                median(gitRuns), median(pushRuns) / median(gitRuns));
    return 0;
}
