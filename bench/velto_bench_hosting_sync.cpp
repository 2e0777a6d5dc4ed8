// The sync of an account with its service: 50 groups and 1,000 projects in pages of 100 from the
// loopback server, against the same requests made by a plain libcurl loop; what an unchanged
// re-sync writes and posts; a merge of 10,000 repositories; how late a waiting operation wakes
// after its answer. Prints figures; asserts nothing.
#include "BenchKeyring.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServiceOperation.h"
#include "VLServiceQueue.h"
#include "VLServiceRepositoriesUpdater.h"
#include "VLServiceRepositoryAdapter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <curl/curl.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The processor time of every thread of the process, the loopback server's included: on a loaded
// machine the wall-clock figures mostly measure how long the threads waited for a processor.
double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The sync's own requests, one after the other, over one libcurl handle: the floor of the cost.
double plainLoop(const QList<LoopbackHTTPServer::Request>& requests, const QUrl& server,
                 const QByteArray& token)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    curl_slist* headers = nullptr;
    if (!token.isEmpty()) {
        headers = curl_slist_append(headers, ("PRIVATE-TOKEN: " + token).constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    const double elapsed = milliseconds([&] {
        for (const auto& request : requests) {
            const QByteArray url = server.toString().toUtf8() + request.target;
            curl_easy_setopt(easy, CURLOPT_URL, url.constData());
            curl_easy_perform(easy);
        }
    });
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    return elapsed;
}

struct Owner : VLServiceAccountAdapter {
    QString serviceAccountID() const override { return QStringLiteral("99"); }
    QString serviceAccountUsername() const override { return QStringLiteral("merger"); }
    QString serviceAccountFullName() const override { return QStringLiteral("Merger"); }
};

struct Repository : VLServiceRepositoryAdapter {
    QString name;
    std::shared_ptr<const VLServiceAccountAdapter> owner;
    std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const override { return owner; }
    QString serviceRepositoryID() const override { return name; }
    QString serviceRepositoryName() const override { return name; }
    QString serviceRepositoryTitle() const override { return name; }
    QUrl serviceRepositoryCloneURL() const override
    {
        return QUrl(QStringLiteral("https://example.test/") + name);
    }
};

// Waits for an answer another thread gives; reports how long after the answer the wait ended.
class WakingOperation : public VLServiceOperation {
public:
    using VLServiceOperation::VLServiceOperation;
    void answer()
    {
        m_answered.start();
        setLoaded();
    }
    std::atomic<qint64> delay{-1};

protected:
    void execute() override
    {
        waitUntilLoaded();
        delay = m_answered.nsecsElapsed();
    }

private:
    QElapsedTimer m_answered;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The account's token is read from a keyring daemon on a bus of the benchmark's own, never the
    // user's; without one, a key-file account reads nothing from a keychain.
    if (const std::optional<int> exitCode = BenchKeyring::runAgainOnPrivateBus())
        return *exitCode;
    const BenchKeyring keyring;
    const bool usesKeychain = keyring.isReady();
    const QByteArray token = usesKeychain ? QByteArrayLiteral("glpat-bench-sync") : QByteArray();
    BenchStore store;
    if (!store.open())
        return 1;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();

    GitLabDialect dialect(token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    for (int group = 0; group < 50; ++group)
        dialect.addGroup(100 + group, QStringLiteral("group%1").arg(group));
    for (int project = 0; project < 1000; ++project)
        dialect.addProject(1000 + project, QStringLiteral("project%1").arg(project),
                           project < 500 ? 0 : 100 + project % 50);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE,
                                                                        server.url(), context, &error);
    const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    account->setAuthenticationMethod(usesKeychain ? VLServiceAccountAuthenticationMethod::PrivateToken
                                                  : VLServiceAccountAuthenticationMethod::SSHPrivateKey);
    account->setValid(true);
    context.save(&error);
    if (usesKeychain) {
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(token);
        // The keychain and git's credential helpers are written off the main thread, as the app does.
        const VLServiceAccountCredentialsManager manager(*service);
        bool stored = false;
        std::thread([&] { stored = manager.storeServiceAccountCredentials(credentials, &error); }).join();
        if (!stored)
            return 1;
    }
    std::printf("account: %s\n", usesKeychain
                                     ? "a token read from the keychain by each operation"
                                     : "a key file (no keychain: no keyring daemon on a private bus)");

    const auto sync = [&] {
        std::atomic<bool> done{false};
        VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(
            *account, true, [&](const ErrorPtr&) { done = true; });
        pumpMainQueueUntil([&] { return done.load(); }, 300000);
        drainMainQueue();
    };
    double processor = processorMilliseconds();
    const double first = milliseconds(sync);
    const double firstProcessor = processorMilliseconds() - processor;
    const QList<LoopbackHTTPServer::Request> requests = server.requests();
    processor = processorMilliseconds();
    const double loop = plainLoop(requests, server.url(), token);
    const double loopProcessor = processorMilliseconds() - processor;
    std::printf("sync of 50 groups and %lld repositories in %lld requests: %.1f ms; the same requests in a "
                "plain libcurl loop: %.1f ms (%.2f x)\n",
                qint64(account->allRepositories().size() + account->allAccessibleRepositories().size()),
                qint64(requests.size()), first, loop, first / loop);
    std::printf("processor time: sync %.1f ms, plain loop %.1f ms (%.2f x)\n", firstProcessor, loopProcessor,
                firstProcessor / loopProcessor);

    int saves = 0;
    const ObserverToken saved = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [&](const Notification&) { ++saves; });
    int posts = 0;
    const ObserverToken posted = NotificationCenter::defaultCenter().addObserver(
        QString(), nullptr, [&](const Notification& notification) {
            posts += notification.name == QLatin1String("VLServiceAccountsDidUpdateNotification") ||
                     notification.name == QLatin1String("VLServiceRepositoriesDidUpdateNotification");
        });
    const double again = milliseconds(sync);
    std::printf("unchanged re-sync: %.1f ms, %d saves, %d notifications\n", again, saves, posts);

    QList<std::shared_ptr<const VLServiceRepositoryAdapter>> fetched;
    const auto owner = std::make_shared<Owner>();
    for (int i = 0; i < 10000; ++i) {
        auto repository = std::make_shared<Repository>();
        repository->name = QStringLiteral("r%1").arg(i);
        repository->owner = owner;
        fetched.append(repository);
    }
    const auto merger = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("merger"));
    merger->setAccountID(QStringLiteral("99"));
    const double inserting =
        milliseconds([&] { VLServiceRepositoriesUpdater(merger, nullptr, fetched).update(); });
    context.save(&error);
    const double unchanged =
        milliseconds([&] { VLServiceRepositoriesUpdater(merger, nullptr, fetched).update(); });
    std::printf("merge of %lld repositories: %.1f ms new, %.1f ms unchanged\n",
                qint64(merger->allRepositories().size()), inserting, unchanged);

    std::vector<qint64> delays;
    for (int i = 0; i < 50; ++i) {
        auto operation = std::make_shared<WakingOperation>(ManagedObjectContext::backgroundContext());
        VLServiceQueue::sharedQueue().enqueueOperation(operation, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        operation->answer();
        operation->waitUntilFinished();
        delays.push_back(operation->delay);
    }
    std::sort(delays.begin(), delays.end());
    std::printf(
        "wake-up after an answer: median %.1f us, p95 %.1f us (a 10 ms polling wait: 5000 us median)\n",
        double(delays[delays.size() / 2]) / 1e3, double(delays[delays.size() * 95 / 100]) / 1e3);
    return 0;
}
