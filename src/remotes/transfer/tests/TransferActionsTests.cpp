/*
 * Performs fetches, pulls and pushes through the action controller on real repositories, and
 * checks refs, leftover files, errors and user notices afterwards. Most tests prepare a state with
 * git commands, reload the record so that the model sees it, then run one action and wait for it
 * by pumping the main queue. Notices land in a recording delegate that perform() attaches to its
 * actions. Where a connection has to fail, distinct loopback ports or small local servers show
 * which route was taken. Cancellation is tested against an upload-pack that sleeps, with waits
 * shorter than that sleep.
 */
#include "ErrorDescription.h"
#include "LoopbackHTTPProxy.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLActionNotificationDelegate.h"
#include "VLGitActionController.h"
#include "VLGitBranch.h"
#include "VLGitErrors.h"
#include "VLGitFetchAction.h"
#include "VLGitFetchOperation.h"
#include "VLGitFetchRemoteActionValidator.h"
#include "VLGitPullAction.h"
#include "VLGitPullOperation.h"
#include "VLGitPullRemoteActionValidator.h"
#include "VLGitPushAction.h"
#include "VLGitPushActionValidator.h"
#include "VLGitPushOperation.h"
#include "VLGitQuickPullActionValidator.h"
#include "VLGitQuickPushActionValidator.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueue.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

namespace {

// Keeps each notice as "title|subtitle" and ignores the other two arguments, so a test can compare
// wording, order and number of notices in one list.
class RecordingNotificationDelegate : public VLActionNotificationDelegate {
public:
    void deliverUserNotificationWithTitle(const QString& title, const QString& subtitle, const QString&,
                                          const QVariantMap&) override
    {
        delivered.append(title + u'|' + subtitle);
    }
    QStringList delivered;
};

// A bare remote, the repository "repo" cloned from it (the record), and "other", a second clone
// that pushes in between.
class TransferActions : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        // main has to be on the remote before the loop clones it, or both clones would start
        // without a commit or a branch to track.
        folders.git({"push", "-q", remoteURL(), "main"}, "seed");
        for (const char* name : {"repo", "other"}) {
            folders.git({"clone", "-q", remoteURL(), QString::fromLatin1(name)});
            // Both clones commit, and merges and rebases need an identity too, so it is set here
            // and not expected from the machine's configuration.
            folders.git({"config", "user.name", "T"}, QString::fromLatin1(name));
            folders.git({"config", "user.email", "t@example.com"}, QString::fromLatin1(name));
        }
        record = makeRecord("repo");
        controller = VLGitActionController::actionControllerWithRepository(record);
        reload();
    }

    QString remoteURL() const { return QUrl::fromLocalFile(remote).toString(); }

    // The record does not see what plain git commands did until this has run. Draining the queue
    // afterwards lets work that the reload queued finish before the test goes on.
    void reload()
    {
        bool done = false;
        controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                                   [&](const ErrorPtr&) { done = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
        drainMainQueue();
    }

    // Performs the action as the repository's commands do, then waits for it and its reload.
    ErrorPtr perform(const std::shared_ptr<VLGitAction>& action, bool reloads = true)
    {
        // Set before the action starts, so that no notice can go past the recording delegate.
        action->setNotificationDelegate(notificationDelegate);
        bool done = false;
        ErrorPtr error;
        controller->performAction(action, [&](const ErrorPtr& e) {
            // Stored before done is set, because done ends the wait below.
            error = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        drainMainQueue();
        // Pass false for reloads when another operation would hold the reload up, or when the test
        // looks only at the error.
        if (reloads)
            reload();
        return error;
    }

    // Expects "other" to be level with the remote, as its plain push would be rejected otherwise.
    // The file's contents must be new as well, or there would be nothing to commit.
    void pushFromOther(const QString& file, const QByteArray& contents = "theirs\n")
    {
        folders.writeFile("other/" + file, contents);
        folders.commitAll("other", "their " + file);
        folders.git({"push", "-q", "origin", "main"}, "other");
    }

    // Returns the full hash without git's trailing newline, so that results from different folders
    // can be compared directly.
    QString hashIn(const QString& folder, const QString& revision) const
    {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, folder).trimmed());
    }

    // Makes the remote answer fetches only after a while, as a slow server does.
    void slowDownUploads()
    {
        // The remote is a file URL, so git starts the upload-pack program on this machine and
        // remote.origin.uploadpack can put a script in its place. The script sleeps 20 seconds and
        // then becomes the real git-upload-pack with the same arguments.
        const QString wrapper = folders.path("slow-upload-pack");
        QFile file(wrapper);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nsleep 20\nexec git-upload-pack \"$@\"\n");
        // Closing writes the buffered script to disk; it must be complete before git runs it.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        folders.git({"config", "remote.origin.uploadpack", wrapper}, "repo");
    }

    // Made from the record's present state, so call it after the reload that follows a
    // configuration change. The origin remote must still exist, as it is dereferenced unchecked.
    VLGitRemoteInfo origin() const
    {
        return VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    }

    QString remote;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitActionController> controller;
    // Shared by the actions of a test, so notices add up until the test clears the list.
    std::shared_ptr<RecordingNotificationDelegate> notificationDelegate =
        std::make_shared<RecordingNotificationDelegate>();
};

} // namespace

TEST_F(TransferActions, aFetchThatBringsSomethingSaysSoOnceAndMovesTheRemoteBranch)
{
    ASSERT_TRUE(record->remoteForName("origin"));
    pushFromOther("a.txt");
    auto fetch = std::make_shared<VLGitFetchAction>(record, origin(), VLGitFetchOptionPrune);
    ASSERT_EQ(perform(fetch), nullptr);
    ASSERT_TRUE(fetch->fetchResult());
    EXPECT_TRUE(fetch->fetchResult()->hasUpdates);
    // Comparing the whole list, not searching it, also proves that there was no second notice.
    EXPECT_EQ(notificationDelegate->delivered, QStringList{"Fetch Remote Completed|Fetched from “origin”"});
    const auto remoteBranch =
        record->remoteForName("origin")->remoteBranchForFullRefName("refs/remotes/origin/main");
    ASSERT_TRUE(remoteBranch);
    // "other" made the newest commit, so its HEAD is what the reloaded remote branch has to show.
    EXPECT_EQ(remoteBranch->commitHash(), hashIn("other", "HEAD"));

    // A new action object is used because the first one still holds its own result. The remote has
    // not changed, so the fetch succeeds without updates.
    fetch = std::make_shared<VLGitFetchAction>(record, origin(), VLGitFetchOptionPrune);
    ASSERT_EQ(perform(fetch), nullptr);
    ASSERT_TRUE(fetch->fetchResult());
    EXPECT_FALSE(fetch->fetchResult()->hasUpdates);
    EXPECT_EQ(notificationDelegate->delivered.size(), 1) << "nothing new, no notice";
}

TEST_F(TransferActions, aFetchWhileAPullOfTheRemoteRunsFetchesNothingAndTheCancelledPullLeavesNoLock)
{
    pushFromOther("a.txt");
    slowDownUploads();
    // Remembered to show later that the cancelled pull did not move the branch.
    const QString before = hashIn("repo", "HEAD");
    auto pull = std::make_shared<VLGitPullAction>(record, origin(), QStringLiteral("refs/heads/main"), 0);
    bool pullDone = false;
    ErrorPtr pullError;
    controller->performAction(pull, [&](const ErrorPtr& e) {
        pullError = e;
        pullDone = true;
    });
    const auto queue = VLGitRepositoryQueue::sharedQueueForRepository(record);
    // Waits until the pull is registered as a remote operation; a fetch started earlier would not
    // meet a running pull.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !queue->allRemoteOperationUUIDs().isEmpty(); }));

    // Without a date at this point, the valid date checked below must come from the skipped fetch.
    ASSERT_FALSE(record->remoteForName("origin")->lastFetchedDate().isValid());
    auto fetch = std::make_shared<VLGitFetchAction>(record, origin(), 0);
    // Its reload waits behind the pull, which writes the remotes.
    ASSERT_EQ(perform(fetch, false), nullptr);
    EXPECT_FALSE(fetch->fetchResult()) << "skipped: the pull of the same remote is running";
    EXPECT_TRUE(record->remoteForName("origin")->lastFetchedDate().isValid())
        << "a skipped fetch counts as one for the automatic fetch";
    // The pull must still be held by the sleeping server, otherwise the fetch and the validator
    // were not tested against a running one.
    EXPECT_FALSE(pullDone);
    ErrorPtr refusal;
    EXPECT_FALSE(VLGitPullRemoteActionValidator(record).validateBefore(&refusal)) << "a second pull";
    EXPECT_EQ(refusal ? refusal->localizedFailureReason() : QString(),
              "Working copy is already being updated.");

    // The fetch has completed by now, so the pull is the operation still listed.
    VLGitRemoteManager::managerWithRepository(record)->cancelRemoteOperationWithUUID(
        queue->allRemoteOperationUUIDs().first());
    // The limit is shorter than the script's 20 seconds of sleep, so waiting for the server to
    // answer does not pass for a cancellation.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pullDone; }, 15000));
    ASSERT_NE(pullError, nullptr);
    EXPECT_EQ(hashIn("repo", "HEAD"), before);
    // Git guards its files with *.lock and writes incoming packs as tmp_* files. A lock left
    // behind would make later git commands fail.
    EXPECT_TRUE(QDir(folders.path("repo/.git")).entryList({"*.lock"}).isEmpty());
    EXPECT_TRUE(QDir(folders.path("repo/.git/objects/pack")).entryList({"tmp_*"}).isEmpty());
    // There may be no undo controller at all; if there is one, the cancelled pull must have
    // released it.
    EXPECT_FALSE(controller->undoController() && controller->undoController()->isLocked());
}

TEST_F(TransferActions, aPullThatStopsOnConflictsSucceedsAndLeavesTheMergeToResolve)
{
    pushFromOther("shared.txt");
    // Both sides add shared.txt with different contents and without a common version, which git
    // cannot merge by itself.
    folders.writeFile("repo/shared.txt", "mine\n");
    folders.commitAll("repo", "my shared.txt");
    auto pull = std::make_shared<VLGitPullAction>(record, origin(), QStringLiteral("refs/heads/main"), 0);
    EXPECT_EQ(perform(pull), nullptr);
    // Git keeps MERGE_HEAD until the merge is committed or aborted, so the file shows that the
    // merge is still open.
    EXPECT_TRUE(QFile::exists(folders.path("repo/.git/MERGE_HEAD")));
    EXPECT_EQ(notificationDelegate->delivered,
              QStringList{"Pull Stopped on Conflicts|Pulling origin main stopped on conflicts: resolve "
                          "them in the working copy, then commit to conclude the merge."});
}

// A rebase is not concluded by a commit: the notice says to continue it, as the working copy does.
TEST_F(TransferActions, aRebasingPullThatStopsOnConflictsSaysToContinueTheRebase)
{
    pushFromOther("shared.txt");
    folders.writeFile("repo/shared.txt", "mine\n");
    folders.commitAll("repo", "my shared.txt");
    auto pull = std::make_shared<VLGitPullAction>(record, origin(), QStringLiteral("refs/heads/main"),
                                                  VLGitPullOptionRebase);
    EXPECT_EQ(perform(pull), nullptr);
    // This folder holds the state of a stopped rebase and is what git needs in order to continue
    // it.
    EXPECT_TRUE(QDir(folders.path("repo/.git/rebase-merge")).exists());
    EXPECT_EQ(notificationDelegate->delivered,
              QStringList{"Pull Stopped on Conflicts|Pulling origin main stopped on conflicts: "
                          "resolve them in the working copy, then continue the rebase."});
}

// The colleague's force-push dropped a commit this clone already had: a merge keeps it (git's
// pull, unchanged) and the notice says so and how to go back; a rebase leaves it out by itself.
TEST_F(TransferActions, aMergingPullOfARewrittenRemoteBranchSaysWhichCommitsItKept)
{
    // Both rows rewrite the remote branch in the same way and differ in the pull's options. Option
    // 0 merges and must keep the dropped commit, while the rebase must leave it out and give the
    // ordinary notice.
    const struct {
        quint64 options;
        bool keepsDropped;
        const char* delivered;
    } rows[] = {
        {0, true,
         "Pull Kept Commits the Remote Dropped|“origin/main” was rewritten on the remote, and the merge kept "
         "1 "
         "commit it no longer has. To leave it out, choose Undo Pull, then pull again with Rebase, or reset "
         "the branch onto “origin/main”."},
        {VLGitPullOptionRebase, false, "Pull Remote Completed|Pulled origin main"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.options);
        // The option's number goes into the file names, as in "dropped-0.txt", so that the second
        // row has new files to commit.
        pushFromOther("dropped-" + QString::number(row.options) + ".txt");
        // The clone must own the commit before the remote drops it, otherwise there would be
        // nothing for a merge to keep.
        folders.git({"pull", "-q", "--no-rebase"}, "repo");
        const QString dropped = hashIn("repo", "HEAD");
        // Takes back the commit just pushed; the commit made next has the same parent, so the
        // remote branch is truly rewritten and needs the forced push.
        folders.git({"reset", "-q", "--hard", "HEAD~1"}, "other");
        folders.writeFile("other/rewritten-" + QString::number(row.options) + ".txt", "theirs\n");
        folders.commitAll("other", "their rewrite");
        folders.git({"push", "-q", "--force", "origin", "main"}, "other");
        reload();
        // Drops the previous row's notice, as the list is compared as a whole.
        notificationDelegate->delivered.clear();
        EXPECT_EQ(perform(std::make_shared<VLGitPullAction>(record, origin(),
                                                            QStringLiteral("refs/heads/main"), row.options)),
                  nullptr);
        EXPECT_EQ(notificationDelegate->delivered, QStringList{QString::fromUtf8(row.delivered)});
        // --is-ancestor answers through its exit code: 0 means the dropped commit is still part of
        // HEAD's history.
        const bool kept = folders.gitStatus({"merge-base", "--is-ancestor", dropped, "HEAD"}, "repo") == 0;
        EXPECT_EQ(kept, row.keepsDropped);
        // The next row starts where the remote is.
        folders.git({"reset", "-q", "--hard", "origin/main"}, "repo");
        folders.git({"pull", "-q", "--no-rebase"}, "other");
    }
}

TEST_F(TransferActions, aRejectedPushFailsNamingTheRefAndAnOptionAsRefspecRunsNothing)
{
    // The remote gets a.txt and the clone b.txt from the same starting point, so the push cannot
    // be a fast-forward.
    pushFromOther("a.txt");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "mine");
    // With their commit known locally git calls the rejection "non-fast-forward"; without this
    // fetch it would say "fetch first" and the text checked below would not appear.
    folders.git({"fetch", "-q"}, "repo");
    auto push = std::make_shared<VLGitPushAction>(record, origin(),
                                                  QStringLiteral("refs/heads/main:refs/heads/main"), 0);
    const ErrorPtr error = perform(push);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitRemotePushRejectedError));
    // Git's line about the ref may be in the reason or in the attached message, and either place
    // will do.
    EXPECT_TRUE(error->localizedFailureReason().contains("refs/heads/main: non-fast-forward") ||
                error->userInfo()
                    .value(VLGitErrorMessageErrorKey)
                    .toString()
                    .contains("refs/heads/main: non-fast-forward"));
    EXPECT_TRUE(notificationDelegate->delivered.isEmpty());
    // The remote's main is still the commit that "other" pushed, so the rejected push changed
    // nothing there.
    EXPECT_EQ(hashIn("other", "HEAD"),
              QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "main"}).trimmed()));

    const QString canary = folders.path("canary");
    // If git took this refspec for an option it would run the touch command, so a canary file
    // would show that it did.
    push = std::make_shared<VLGitPushAction>(record, origin(), "--receive-pack=touch " + canary, 0);
    EXPECT_NE(perform(push), nullptr);
    EXPECT_FALSE(QFile::exists(canary));
}

// A tag the remote has on another commit is not moved by a push of all tags: the user reads which
// tag, and what to do, not git's "refs/tags/v1: already exists"; the other tags still go, and it
// says so.
TEST_F(TransferActions, pushingATagTheRemoteHasOnAnotherCommitNamesTheTag)
{
    // Moves the remote one commit ahead of "repo", so that the two tags named v1 point to
    // different commits.
    pushFromOther("a.txt");
    folders.git({"tag", "v1"}, "other");
    folders.git({"push", "-q", "origin", "v1"}, "other");
    folders.git({"tag", "v1"}, "repo");
    folders.git({"tag", "v2"}, "repo");
    // No refspec is given; the tags option alone decides what goes out.
    auto push = std::make_shared<VLGitPushAction>(record, origin(), QString(), VLGitPushOptionTags);
    const ErrorPtr error = perform(push);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->localizedFailureReason().toStdString(),
              "The remote already has a tag “v1” on another commit, so yours was not pushed. Give your tag "
              "another name, or delete the remote's tag if it is the wrong one.\n\nPushed, and on the remote "
              "now: “v2”.");
    // v1 on the remote must still be the commit tagged in "other", while v2, which was unknown
    // there, must have arrived in the same push.
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "v1"}).trimmed()),
              hashIn("other", "HEAD"));
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "v2"}).trimmed()),
              hashIn("repo", "HEAD"));
}

// A remote with a push URL of its own that leads nowhere: the push's error says the push found
// nothing, so that the alert offers to edit that URL; a fetch from a missing URL does not.
TEST_F(TransferActions, aPushToAPushURLWithNoRepositorySaysThePushFoundNothing)
{
    // Nothing is ever created at this path, so the fetch URL works and the push URL alone leads
    // nowhere.
    const QString gone = folders.path("gone.git");
    folders.git({"config", "remote.origin.pushurl", gone}, "repo");
    reload();
    const ErrorPtr pushed =
        perform(std::make_shared<VLGitPushAction>(record, origin(), QStringLiteral("main"), 0));
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->code(), int(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError));
    EXPECT_TRUE(pushed->userInfo().value(VLGitRemoteNotFoundByPushErrorKey).toBool());
    EXPECT_EQ(record->remoteForName("origin")->pushURL(), gone);

    // Turns the case round: without a push URL, and with the missing path as the URL, the fetch
    // fails with the same code but must not carry the push's mark.
    folders.git({"config", "--unset", "remote.origin.pushurl"}, "repo");
    folders.git({"config", "remote.origin.url", gone}, "repo");
    reload();
    const ErrorPtr fetched = perform(std::make_shared<VLGitFetchAction>(record, origin(), 0));
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->code(), int(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError));
    // An absent key gives an invalid QVariant, whose toBool() is false, so the test accepts both a
    // missing mark and one set to false.
    EXPECT_FALSE(fetched->userInfo().value(VLGitRemoteNotFoundByPushErrorKey).toBool());
}

// curl names a proxy's address as it names the server's: a proxy that git's own configuration puts
// on another port of the server's host is named as the one that did not answer, and without it
// the server is.
TEST_F(TransferActions, aFetchThroughAConfiguredProxyOnTheServersHostThatDoesNotAnswerNamesTheProxy)
{
    // The server is port 2 and the proxy, in two of the rows, port 1 of the same address. With
    // nothing expected to listen on either, the port in the error tells which of the two was
    // tried.
    folders.git({"config", "remote.origin.url", "http://127.0.0.1:2/app.git"}, "repo");
    reload();
    // The second row sets the proxy for this server's URL only. The third gives an https proxy
    // without a port, which has to be reported with the default 443, and the last sets none, so
    // the server itself must be blamed.
    const struct {
        const char* key;
        const char* proxy;
        const char* reason;
    } cases[] = {
        {"http.proxy", "127.0.0.1:1", "the proxy at “127.0.0.1:1” did not answer"},
        {"http.http://127.0.0.1:2.proxy", "127.0.0.1:1", "the proxy at “127.0.0.1:1” did not answer"},
        {"http.proxy", "https://127.0.0.1", "the proxy at “127.0.0.1:443” did not answer"},
        {nullptr, nullptr, "the server did not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proxy ? c.proxy : "no proxy");
        SCOPED_TRACE(c.key ? c.key : "");
        // Clears what the row before left. The URL's own section is a separate one and needs its
        // own command; gitStatus is used because removing a section that is not there makes git
        // fail.
        folders.gitStatus({"config", "--remove-section", "http"}, "repo");
        folders.gitStatus({"config", "--remove-section", "http.http://127.0.0.1:2"}, "repo");
        if (c.key)
            folders.git({"config", QString::fromLatin1(c.key), QString::fromLatin1(c.proxy)}, "repo");
        const ErrorPtr fetched = perform(std::make_shared<VLGitFetchAction>(record, origin(), 0), false);
        ASSERT_NE(fetched, nullptr);
        EXPECT_EQ(fetched->code(), int(VLGitErrorCode::VLGitRemoteConnectionError));
        EXPECT_TRUE(fetched->localizedFailureReason().contains(QString::fromUtf8(c.reason)))
            << fetched->localizedFailureReason().toStdString();
    }
}

// A push URL that is the fetch URL, without a proxy of its own, goes through the remote's as git
// does: the push side's missing key had emptied the URL's proxy, and a fetch or push whose proxy
// did not answer read as the server.
TEST_F(TransferActions, aPushURLLikeTheFetchURLWithoutAProxyKeepsTheRemotesProxy)
{
    folders.git({"config", "remote.origin.url", "http://127.0.0.1:2/app.git"}, "repo");
    folders.git({"config", "remote.origin.pushurl", "http://127.0.0.1:2/app.git"}, "repo");
    folders.git({"config", "remote.origin.proxy", "http://127.0.0.1:1"}, "repo");
    reload();
    // Built after the reload, because origin() copies what the record knows about the remote at
    // that moment.
    const std::shared_ptr<VLGitAction> actions[] = {
        std::make_shared<VLGitFetchAction>(record, origin(), 0),
        std::make_shared<VLGitPushAction>(record, origin(), QStringLiteral("refs/heads/main:refs/heads/main"),
                                          0),
    };
    for (const auto& action : actions) {
        const ErrorPtr error = perform(action, false);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitRemoteConnectionError));
        EXPECT_TRUE(error->localizedFailureReason().contains(
            QString::fromUtf8("the proxy at “127.0.0.1:1” did not answer")))
            << describe(error);
    }
}

// git pushes through the remote's own proxy key, which is the fetch side's: a push URL with a proxy
// of its own went through the fetch side's.
TEST_F(TransferActions, aPushGoesThroughThePushURLsOwnProxy)
{
    // Three ports tell the routes apart: 2 is the push server, 1 the remote's proxy and 3 the push
    // side's own. Only 3 in the message is right.
    folders.git({"config", "remote.origin.pushurl", "http://127.0.0.1:2/app.git"}, "repo");
    folders.git({"config", "remote.origin.proxy", "http://127.0.0.1:1"}, "repo");
    folders.git({"config", "remote.origin.pushProxy", "http://127.0.0.1:3"}, "repo");
    reload();
    const ErrorPtr pushed =
        perform(std::make_shared<VLGitPushAction>(record, origin(),
                                                  QStringLiteral("refs/heads/main:refs/heads/main"), 0),
                false);
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(pushed->code(), int(VLGitErrorCode::VLGitRemoteConnectionError));
    EXPECT_TRUE(pushed->localizedFailureReason().contains(
        QString::fromUtf8("the proxy at “127.0.0.1:3” did not answer")))
        << describe(pushed);
}

// A push URL that is the fetch URL with a proxy of its own shares the URL's stored record: the fetch
// went through the push side's proxy, where git fetches through the remote's, else http.proxy.
TEST_F(TransferActions, aPushURLLikeTheFetchURLWithAProxyOfItsOwnLeavesTheFetchToTheRemotesProxy)
{
    // The push side's proxy is port 3 in both rows. The fetch has to use port 1 while the remote
    // has a proxy key, and port 4 when http.proxy is the one that is left.
    const struct {
        const char* key;
        const char* fetchProxy;
    } cases[] = {{"remote.origin.proxy", "127.0.0.1:1"}, {"http.proxy", "127.0.0.1:4"}};
    folders.git({"config", "remote.origin.url", "http://127.0.0.1:2/app.git"}, "repo");
    folders.git({"config", "remote.origin.pushurl", "http://127.0.0.1:2/app.git"}, "repo");
    folders.git({"config", "remote.origin.pushProxy", "http://127.0.0.1:3"}, "repo");
    for (const auto& c : cases) {
        // A remote's own proxy wins over http.proxy, so the key from the first row has to go
        // before the second row can show anything. In the first row there is nothing to unset yet,
        // hence gitStatus.
        folders.gitStatus({"config", "--unset-all", "remote.origin.proxy"}, "repo");
        folders.git({"config", c.key, QStringLiteral("http://%1").arg(c.fetchProxy)}, "repo");
        reload();
        // The fetch's expected proxy changes with the row while the push's does not, so a mix-up
        // in either direction is caught.
        const struct {
            std::shared_ptr<VLGitAction> action;
            QString proxy;
        } runs[] = {
            {std::make_shared<VLGitFetchAction>(record, origin(), 0), c.fetchProxy},
            {std::make_shared<VLGitPushAction>(record, origin(),
                                               QStringLiteral("refs/heads/main:refs/heads/main"), 0),
             QStringLiteral("127.0.0.1:3")},
        };
        for (const auto& run : runs) {
            const ErrorPtr error = perform(run.action, false);
            ASSERT_NE(error, nullptr);
            EXPECT_TRUE(error->localizedFailureReason().contains(
                QString::fromUtf8("the proxy at “%1” did not answer").arg(run.proxy)))
                << c.key << ": " << describe(error);
        }
    }
}

// The certificate check skipped for a push URL that is the fetch URL stays skipped for the push
// alone: the shared record held the push side's choice, and a fetch went on unchecked.
TEST_F(TransferActions, aCertificateCheckSkippedForThePushAloneIsStillMadeByAFetch)
{
    // The server answers 404 to whatever it is asked, so no run can succeed. What counts is
    // whether a request reaches it at all, since that takes a completed TLS handshake.
    LoopbackHTTPServer server(
        [](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Reply{404}; },
        LoopbackHTTPServer::Scheme::HTTPS);
    const QString url = server.url().toString() + QStringLiteral("/app.git");
    folders.git({"config", "remote.origin.url", url}, "repo");
    folders.git({"config", "remote.origin.pushurl", url}, "repo");
    // With the push key alone, the push skips the check and the fetch does not. With the remote's
    // key both skip it, as the push then follows the remote's setting.
    const struct {
        const char* key;
        bool fetchSkipsCheck;
    } cases[] = {{"remote.origin.pushSslVerify", false}, {"remote.origin.sslVerify", true}};
    for (const auto& c : cases) {
        // Both keys are cleared so that a row has exactly one of them; either may be absent, which
        // makes git's unset fail.
        folders.gitStatus({"config", "--unset-all", "remote.origin.pushSslVerify"}, "repo");
        folders.gitStatus({"config", "--unset-all", "remote.origin.sslVerify"}, "repo");
        // Read the value by its effect and not by the key's name: in these rows, true goes
        // together with a skipped check.
        folders.git({"config", c.key, "true"}, "repo");
        reload();
        const struct {
            std::shared_ptr<VLGitAction> action;
            bool skipsCheck;
        } runs[] = {
            {std::make_shared<VLGitFetchAction>(record, origin(), 0), c.fetchSkipsCheck},
            {std::make_shared<VLGitPushAction>(record, origin(),
                                               QStringLiteral("refs/heads/main:refs/heads/main"), 0),
             true},
        };
        for (const auto& run : runs) {
            // The server keeps counting across the rows, so a run is judged by the growth of the
            // list and not by its size.
            const qsizetype before = server.requests().size();
            // An error is expected either way, from the certificate or from the 404, so the error
            // alone does not tell the two apart.
            ASSERT_NE(perform(run.action, false), nullptr) << c.key;
            // Only a run that skipped the check gets past the server's self-signed certificate.
            EXPECT_EQ(server.requests().size() > before, run.skipsCheck)
                << c.key << (run.action == runs[0].action ? ": fetch" : ": push");
        }
    }
}

// A proxy that wants a login it did not get is named as what refused: the server was never asked,
// and its URL and login are not what to check.
TEST_F(TransferActions, aFetchThroughAProxyThatWantsALoginSaysTheProxyRefused)
{
    LoopbackHTTPProxy proxy("ada", "pr0xy");
    // Port 2 is not meant to answer; the proxy should refuse before the server matters.
    folders.git({"config", "remote.origin.url", "http://127.0.0.1:2/app.git"}, "repo");
    folders.git({"config", "remote.origin.proxy", proxy.url().toString()}, "repo");
    reload();
    const ErrorPtr fetched = perform(std::make_shared<VLGitFetchAction>(record, origin(), 0), false);
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->code(), int(VLGitErrorCode::VLGitRemoteConnectionError));
    EXPECT_TRUE(fetched->localizedFailureReason().contains(
        QStringLiteral("the proxy refused to pass the connection on without a valid login")))
        << describe(fetched);
    // Shows that the proxy was really asked and turned the request down, so the message was not
    // reached by another path.
    EXPECT_GT(proxy.refusedRequests(), 0);
}

// The steps build on each other: tracking with the same name, tracking another name, no upstream,
// a detached HEAD, and finally no remote. Each change is followed by a reload because the
// validators judge the record.
TEST_F(TransferActions, theValidatorsSayWhyTheCommandCannotRun)
{
    // Turns a validator into a string: empty when it passes, otherwise its reason. The error is
    // read only after a refusal, so a refusing validator has to set it.
    const auto failure = [](const std::function<bool(ErrorPtr*)>& validate) {
        ErrorPtr error;
        return validate(&error) ? QString() : error->localizedFailureReason();
    };
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitFetchRemoteActionValidator(record).validateBefore(e); }),
              "");
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPullActionValidator(record).validateBefore(e); }),
              "");
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPushActionValidator(record).validateBefore(e); }),
              "");

    // Starting from origin/main makes that the upstream of fix. The names differ, so the default
    // push has no target, while a quick pull still knows where to pull from.
    folders.git({"checkout", "-q", "-b", "fix", "origin/main"}, "repo");
    reload();
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPushActionValidator(record).validateBefore(e); }),
              "Git's push settings (push.default) give “fix” no branch to push to. Choose one with Push…")
        << "git's \"simple\" refuses an upstream of another name";
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPullActionValidator(record).validateBefore(e); }),
              "");
    folders.git({"branch", "--unset-upstream"}, "repo");
    reload();
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPullActionValidator(record).validateBefore(e); }),
              "Quick pull requires tracking");
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPushActionValidator(record).validateBefore(e); }),
              "Quick push requires tracking");
    folders.git({"checkout", "-q", "--detach"}, "repo");
    reload();
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPullActionValidator(record).validateBefore(e); }),
              "Can't quick pull detached branches");
    EXPECT_EQ(failure([&](ErrorPtr* e) { return VLGitQuickPushActionValidator(record).validateBefore(e); }),
              "Can't quick push detached branches");
    folders.git({"remote", "remove", "origin"}, "repo");
    reload();
    // With no remote left, the three validators are expected to give the same sentence, also for
    // pull and push.
    for (const auto& validate : QList<std::function<bool(ErrorPtr*)>>{
             [&](ErrorPtr* e) { return VLGitFetchRemoteActionValidator(record).validateBefore(e); },
             [&](ErrorPtr* e) { return VLGitPullRemoteActionValidator(record).validateBefore(e); },
             [&](ErrorPtr* e) { return VLGitPushActionValidator(record).validateBefore(e); }})
        EXPECT_EQ(failure(validate), "No remotes available for fetch");
}

TEST_F(TransferActions, aCancelledFetchOfASlowRemoteEndsCancelledAndLeavesRefsAndLocksAsTheyWere)
{
    pushFromOther("a.txt");
    slowDownUploads();
    // The remote branch is what a fetch moves, so it is noted here and compared after the
    // cancellation.
    const QString before = hashIn("repo", "refs/remotes/origin/main");
    auto fetch = std::make_shared<VLGitFetchAction>(record, origin(), VLGitFetchOptionPrune);
    bool done = false;
    ErrorPtr error;
    controller->performAction(fetch, [&](const ErrorPtr& e) {
        error = e;
        done = true;
    });
    const auto queue = VLGitRepositoryQueue::sharedQueueForRepository(record);
    // The operation's id is needed for cancelling and is available only once the queue has taken
    // the fetch up.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !queue->allRemoteOperationUUIDs().isEmpty(); }));
    const QString uuid = queue->allRemoteOperationUUIDs().first();
    // Held by the server: git is running, waiting for the pack.
    QThread::msleep(300);
    // Cancelled by id through the remote manager, as in the pull's test, and not through the
    // action object.
    VLGitRemoteManager::managerWithRepository(record)->cancelRemoteOperationWithUUID(uuid);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 15000)) << "well before the server's 20 s";
    // A cancelled fetch must leave no result, so that it cannot be mistaken for one that found
    // nothing new.
    EXPECT_FALSE(fetch->fetchResult());
    EXPECT_TRUE(queue->allRemoteOperationUUIDs().isEmpty());
    EXPECT_EQ(hashIn("repo", "refs/remotes/origin/main"), before);
    EXPECT_TRUE(QDir(folders.path("repo/.git")).entryList({"*.lock"}).isEmpty());
    // Refs are locked beside their own files, so the folder of the remote's branches is searched
    // in addition to .git itself.
    EXPECT_TRUE(QDir(folders.path("repo/.git/refs/remotes/origin")).entryList({"*.lock"}).isEmpty());
    EXPECT_TRUE(QDir(folders.path("repo/.git/objects/pack")).entryList({"tmp_*"}).isEmpty());
}

TEST_F(TransferActions, aFetchOfABareURLBringsItsRefsWhereTheRefspecSaysAndRefusesWhatIsNoRemoteURL)
{
    // The fork is a second bare repository that "repo" has no remote for. The new commit goes
    // there and not to origin, so it can reach "repo" only through the URL.
    const QString fork = folders.makeBareRepository("fork.git");
    folders.writeFile("other/fork.txt", "fork\n");
    folders.commitAll("other", "fork commit");
    folders.git({"push", "-q", QUrl::fromLocalFile(fork).toString(), "main"}, "other");
    // Fetches main from a URL straight through the transfer manager and returns the result
    // together with the error. The refspec puts it at refs/pull/fork/main, and its plus sign
    // allows that ref to be overwritten.
    const auto fetchURL = [&](const QString& URL) {
        std::optional<VLGitFetchResult> result;
        ErrorPtr error;
        bool done = false;
        VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemoteURL(
            VLGitRemoteConnection::remoteConnectionWithRemoteURL(URL), "+refs/heads/main:refs/pull/fork/main",
            [&](const std::optional<VLGitFetchResult>& r, const ErrorPtr& e) {
                result = r;
                error = e;
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        return std::make_pair(result, error);
    };
    const auto [result, error] = fetchURL(QUrl::fromLocalFile(fork).toString());
    ASSERT_EQ(error, nullptr);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->hasUpdates);
    // The commit must be at the place the refspec names, although no configured remote points to
    // the fork.
    EXPECT_EQ(hashIn("repo", "refs/pull/fork/main"), hashIn("other", "HEAD"));
    EXPECT_TRUE(record->remoteForName("origin")) << "no remote was added";

    const QString canary = folders.path("canary");
    // The first would be an option if it reached git's command line, the second uses the ext
    // transport, which runs a command and takes "% " for a space, and the third is empty. All have
    // to be refused with an error and no result.
    for (const QString& URL : {"--upload-pack=touch " + canary, "ext::sh -c touch% " + canary, QString()}) {
        const auto [refusedResult, refusal] = fetchURL(URL);
        EXPECT_TRUE(refusal) << URL.toStdString();
        EXPECT_FALSE(refusedResult);
    }
    // Checked after the loop, so one look shows that neither touch command ran.
    EXPECT_FALSE(QFile::exists(canary));
}

// With "Verify submodules before push", a commit that records a submodule commit no remote of the
// submodule has is refused and stays off the remote; without it, git pushes it.
TEST_F(TransferActions, verifyingSubmodulesRefusesAPushWhoseSubmoduleCommitIsOnNoRemote)
{
    const QString libraryRemote = folders.makeBareRepository("library.git");
    folders.makeRepository(QStringLiteral("library"));
    const QString libraryURL = QUrl::fromLocalFile(libraryRemote).toString();
    // The submodule's first commit is on its remote, so the later refusal can only be about the
    // commit added afterwards.
    folders.git({"push", "-q", libraryURL, "main"}, "library");
    // Git does not clone submodules from file URLs by default, so the protocol is allowed for this
    // one command.
    folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", libraryURL, "lib"}, "repo");
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    // Publishes the state with the known submodule commit, which leaves the unpushed one as the
    // sole difference in the push under test.
    folders.git({"push", "-q", "origin", "main"}, "repo");
    folders.writeFile("repo/lib/new.txt", "unpushed\n");
    // The order matters: the submodule needs its commit first, because the commit in "repo"
    // records the submodule's HEAD. Nothing is pushed from lib.
    folders.commitAll("repo/lib", "Only here");
    folders.commitAll("repo", "Record lib's new commit");
    reload();
    // Where the remote stands before the refused push; it must stand there afterwards too.
    const QString published =
        QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "main"}).trimmed());

    const ErrorPtr error = perform(
        std::make_shared<VLGitPushAction>(record, origin(), QStringLiteral("refs/heads/main:refs/heads/main"),
                                          VLGitPushOptionRecurseSubmodulesCheck));
    ASSERT_NE(error, nullptr);
    // The reason, not git's closing "Aborting.".
    EXPECT_EQ(
        error->localizedFailureReason(),
        "Git said: The following submodule paths contain changes that can not be found on any remote: lib")
        << error->localizedFailureReason().toStdString();
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "main"}).trimmed()),
              published);

    // The same refspec without the check goes through, which shows that the option and not the
    // commit itself caused the refusal.
    EXPECT_EQ(perform(std::make_shared<VLGitPushAction>(
                  record, origin(), QStringLiteral("refs/heads/main:refs/heads/main"), 0)),
              nullptr);
    EXPECT_EQ(QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "main"}).trimmed()),
              hashIn("repo", "HEAD"));
}

// Verifying signatures, a pull of an unsigned commit fails and leaves the branch where it was;
// without the check the same pull merges it.
TEST_F(TransferActions, aPullThatVerifiesSignaturesRefusesAnUnsignedCommit)
{
    // The commit is made without a signature, and "repo" has nothing of its own, so signature
    // checking is the one thing that can stop this pull.
    pushFromOther("a.txt");
    const QString before = hashIn("repo", "HEAD");
    const ErrorPtr error = perform(std::make_shared<VLGitPullAction>(
        record, origin(), QStringLiteral("refs/heads/main"), VLGitPullOptionVerifySignatures));
    ASSERT_NE(error, nullptr);
    // Git's words may end up in the reason or in the attached message, so both are searched.
    const QString said = error->localizedFailureReason() + u'\n' +
                         error->userInfo().value(VLGitErrorMessageErrorKey).toString();
    EXPECT_TRUE(said.contains("GPG signature")) << said.toStdString();
    EXPECT_EQ(hashIn("repo", "HEAD"), before);

    EXPECT_EQ(
        perform(std::make_shared<VLGitPullAction>(record, origin(), QStringLiteral("refs/heads/main"), 0)),
        nullptr);
    // Without local commits the pull is a fast-forward, so both clones end on the very same hash.
    EXPECT_EQ(hashIn("repo", "HEAD"), hashIn("other", "HEAD"));
}
