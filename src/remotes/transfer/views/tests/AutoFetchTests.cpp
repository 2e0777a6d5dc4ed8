/*
 * Runs background fetching against real git repositories and judges it by how often each remote's
 * upload-pack was started. The fixture clones a bare remote into "repo", gives it three remotes,
 * and replaces the controller's clock and the reachability check, so that no network and no real
 * half hour is needed. A test stores an interval in the user defaults, starts the controller, lets
 * runChecks() pump the main queue and then reads the counts with fetchesOf(). The model has to be
 * reloaded before the controller is used, since the remotes are added with git behind its back.
 */
#include "KDNetworkReachability.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGeneralDefaults.h"
#include "VLGitActionController.h"
#include "VLGitAutoFetchController.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"

#include "UserDefaults.h"

#include <QFile>
#include <QSet>
#include <QUrl>

namespace {

// "repo" knows the bare remote as "origin" at a web address that git rewrites to the file URL,
// so that it has a host; "local" is the same remote by its path and "skipped" is left out of
// fetch-all. Each remote's upload-pack counts the fetches it answers in a file of its own.
class AutoFetch : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", fileURL(), "main"}, "seed");
        folders.git({"clone", "-q", fileURL(), "repo"});
        // The insteadOf rule turns addresses that begin with WebURL into the file URL when git
        // connects, while the configured address keeps its host example.invalid for the
        // reachability check.
        folders.git({"config", QStringLiteral("url.%1.insteadOf").arg(fileURL()), WebURL}, "repo");
        folders.git({"remote", "set-url", "origin", WebURL}, "repo");
        folders.git({"remote", "add", "local", remote}, "repo");
        folders.git({"remote", "add", "skipped", WebURL}, "repo");
        folders.git({"config", "remote.skipped.skipFetchAll", "true"}, "repo");
        for (const char* name : {"origin", "local", "skipped"})
            countFetches(QString::fromLatin1(name));
        // Answers through the main queue, not within the call, so the handler is copied into the
        // queued closure and outlives the call. Hosts other than example.invalid are reported
        // unreachable.
        KDNetworkReachability::setChecker([this](const QString& host, auto handler) {
            askedHosts.append(host);
            MainQueue::async(
                [handler, reachable = host == QLatin1String("example.invalid")] { handler(reachable); });
        });
        record = makeRecord("repo");
        reload();
        controller = std::make_shared<VLGitAutoFetchController>(record);
        controller->setInitialFetchDelay(50);
        controller->setCheckTimeInterval(250);
        // The closure reads clockOffset at each call, so a test moves the controller's time just
        // by assigning the field.
        controller->setClock([this] { return QDateTime::currentDateTimeUtc().addSecs(clockOffset); });
    }

    void TearDown() override
    {
        // The controller goes first, and then the checker, whose closure holds this fixture's
        // address and must not outlive it.
        controller.reset();
        KDNetworkReachability::setChecker(nullptr);
        ModelFixture::TearDown();
    }

    QString fileURL() const { return QUrl::fromLocalFile(remote).toString(); }

    // Puts a script between git and git-upload-pack that appends one line to its own log and then
    // hands over with exec. The file must be closed and executable before the next fetch starts
    // it.
    void countFetches(const QString& name)
    {
        const QString wrapper = folders.path("upload-pack-" + name);
        QFile file(wrapper);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\necho . >> '%1.log'\nexec git-upload-pack \"$@\"\n")
                       .arg(wrapper)
                       .toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        folders.git({"config", QStringLiteral("remote.%1.uploadpack").arg(name), wrapper}, "repo");
    }

    int fetchesOf(const QString& name) const
    {
        QFile log(folders.path("upload-pack-" + name + ".log"));
        // A log that does not exist yet means that no fetch came, which counts as 0.
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }

    void reload()
    {
        bool done = false;
        VLGitActionController::actionControllerWithRepository(record)->performReloadActionWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { done = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        drainMainQueue();
    }

    // Runs the main queue until the fetches expected have reached the remote (a loaded machine may
    // take its time), then for a few more check periods, then until no fetch is left on the queue.
    void runChecks(int expectedOriginFetches = 0)
    {
        EXPECT_TRUE(pumpMainQueueUntil([&] { return fetchesOf("origin") >= expectedOriginFetches; }, 30000));
        // The condition is false throughout, so this waits its full 600, more than two check
        // intervals of 250, which gives an unwanted extra fetch the time to show.
        pumpMainQueueUntil([] { return false; }, 600);
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                return VLGitRemoteManager::managerWithRepository(record)->allRemoteOperationUUIDs().isEmpty();
            },
            30000));
        drainMainQueue();
    }

    static inline const QString WebURL = QStringLiteral("http://example.invalid/remote.git");
    QString remote;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitAutoFetchController> controller;
    QStringList askedHosts;
    // In seconds, added to the real time by the controller's clock.
    qint64 clockOffset = 0;
};

} // namespace

TEST_F(AutoFetch, fetchesAReachableRemoteOnceAtStartThenWhenItsIntervalHasPassedAndNotWhileStopped)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAutoFetchTimeInterval),
                                                  1800);
    controller->startAutoFetchingRemotes();
    ASSERT_TRUE(controller->isAutoFetching());
    runChecks(1);
    EXPECT_EQ(fetchesOf("origin"), 1)
        << "never fetched: at the first check, and the stamp holds it back after";
    EXPECT_EQ(fetchesOf("local"), 0) << "a path has no host to fetch in the background from";
    EXPECT_EQ(fetchesOf("skipped"), 0) << "left out of fetch-all";
    // Only origin's host is asked about (more than once when a loaded machine starts the fetch late).
    EXPECT_EQ(QSet<QString>(askedHosts.begin(), askedHosts.end()), QSet<QString>{"example.invalid"});
    ASSERT_TRUE(record->remoteForName("origin")->lastFetchedDate().isValid());

    // One second past the stored interval of 1800.
    clockOffset = 1801;
    runChecks(2);
    EXPECT_GE(fetchesOf("origin"), 2) << "the interval has passed";
    controller->stopAutoFetchingRemotes();
    // The count is taken after the stop and compared with itself later, because the step before
    // allows two or more fetches.
    const int fetched = fetchesOf("origin");
    clockOffset = 100000;
    runChecks();
    EXPECT_EQ(fetchesOf("origin"), fetched) << "stopped, as while a sheet is shown";
}

TEST_F(AutoFetch, theIntervalZeroFetchesNothingUntilAnotherIntervalIsChosen)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAutoFetchTimeInterval),
                                                  0);
    controller->startAutoFetchingRemotes();
    EXPECT_FALSE(controller->isAutoFetching());
    runChecks();
    EXPECT_EQ(fetchesOf("origin"), 0);

    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAutoFetchTimeInterval),
                                                  300);
    // Lets the work queued by the changed default run, so that the controller has restarted before
    // it is asked.
    drainMainQueue();
    EXPECT_TRUE(controller->isAutoFetching());
    runChecks(1);
    EXPECT_EQ(fetchesOf("origin"), 1);
}
