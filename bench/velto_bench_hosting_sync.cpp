// The sync of an account with its service: 50 groups and 1,000 projects in pages of 100 from the
// loopback server, against the same requests made by a plain libcurl loop; what an unchanged
// re-sync writes and posts; a merge of 10,000 repositories; how late a waiting operation wakes
// after its answer. Prints figures; asserts nothing.
#include "BenchKeyring.h"
#include "BenchPlainRequestLoop.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "GitLabAPIGroup.h"
#include "GitLabAPIProject.h"
#include "GitLabAPIUser.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLGitLabAPIGroupAdapter.h"
#include "VLGitLabAPIProjectAdapter.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServiceOperation.h"
#include "VLServiceOrganizationsUpdater.h"
#include "VLServiceQueue.h"
#include "VLServiceRepositoriesUpdater.h"
#include "VLServiceRepositoryAdapter.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <curl/curl.h>
#include <mutex>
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

qint64 threadProcessorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

size_t append(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
    return size * count;
}

// The answers to the sync's requests, as the plain loop receives them.
QList<QByteArray> answerBodies(const QList<LoopbackHTTPServer::Request>& requests, const QUrl& server,
                               const QByteArray& token)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, append);
    curl_slist* headers = nullptr;
    if (!token.isEmpty()) {
        headers = curl_slist_append(headers, ("PRIVATE-TOKEN: " + token).constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    QList<QByteArray> bodies;
    for (const auto& request : requests) {
        const QByteArray url = server.toString().toUtf8() + request.target;
        QByteArray body;
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_perform(easy);
        bodies.append(body);
    }
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    return bodies;
}

// A sync's answers as its merges take them, and how long making them took.
struct DecodedSync {
    double milliseconds = 0;
    // The account list's last page alone, read from its answer into the merge's values: what the
    // pages asked ahead leave after the last answer.
    double lastPageMilliseconds = 0;
    QList<std::shared_ptr<const VLServiceOrganizationAdapter>> organizations;
    VLServiceRepositoriesUpdater::PreparedRepositories accountList;
    // By group ID.
    QList<std::pair<QString, VLServiceRepositoriesUpdater::PreparedRepositories>> groupLists;
};

// What the sync does with its answers beside asking, each step alone on one thread; prints the
// time of each step.
DecodedSync decodeAnswers(const QList<LoopbackHTTPServer::Request>& requests, const QList<QByteArray>& bodies)
{
    // The project pages are read from their text, as the client reads them; the other answers
    // become documents first.
    const auto isProjectPage = [&](qsizetype i) { return requests[i].target.contains("projects"); };
    QList<QJsonDocument> documents(bodies.size());
    qsizetype documentCount = 0;
    const double parsing = milliseconds([&] {
        for (qsizetype i = 0; i < bodies.size(); ++i)
            if (!isProjectPage(i)) {
                documents[i] = QJsonDocument::fromJson(bodies[i]);
                ++documentCount;
            }
    });
    QList<GitLabAPIGroup> groups;
    QList<std::pair<QByteArray, QList<GitLabAPIProject>>> pages;
    const double decoding = milliseconds([&] {
        for (qsizetype i = 0; i < documents.size(); ++i) {
            const QByteArray& target = requests[i].target;
            if (isProjectPage(i)) {
                pages.append(
                    {target, GitLabAPIProject::listFromJSON(bodies[i]).value_or(QList<GitLabAPIProject>())});
            } else if (target.contains("groups")) {
                for (const QJsonValue& entry : documents[i].array())
                    if (auto group = GitLabAPIGroup::fromJSON(entry.toObject()))
                        groups.append(std::move(*group));
            } else {
                GitLabAPIUser::fromJSON(documents[i].object());
            }
        }
    });
    DecodedSync decoded;
    const double converting = milliseconds([&] {
        for (const GitLabAPIGroup& group : std::as_const(groups))
            decoded.organizations.append(std::make_shared<VLGitLabAPIGroupAdapter>(group));
        QList<std::shared_ptr<const VLServiceRepositoryAdapter>> accountList;
        for (const auto& [target, page] : std::as_const(pages)) {
            QList<std::shared_ptr<const VLServiceRepositoryAdapter>> adapters;
            for (const GitLabAPIProject& project : page)
                adapters.append(std::make_shared<VLGitLabAPIProjectAdapter>(project));
            // "/api/v4/groups/<ID>/projects?…"
            const QList<QByteArray> segments = target.split('/');
            if (segments.size() > 4 && segments[3] == "groups")
                decoded.groupLists.append(
                    {QString::fromLatin1(segments[4]), VLServiceRepositoriesUpdater::prepare(adapters)});
            else
                accountList += adapters;
        }
        decoded.accountList = VLServiceRepositoriesUpdater::prepare(accountList);
    });
    std::printf(
        "floor, each step alone on one thread: JSON parse of the %lld answers read as documents %.1f "
        "ms, decoding (the %lld project pages from their text) %.1f ms, into the merge's values %.1f ms\n",
        qint64(documentCount), parsing, qint64(pages.size()), decoding, converting);
    decoded.milliseconds = parsing + decoding + converting;
    qsizetype lastPage = -1;
    for (qsizetype i = 0; i < requests.size(); ++i)
        if (requests[i].target.contains("/projects?") && !requests[i].target.contains("/groups/"))
            lastPage = i;
    if (lastPage >= 0)
        decoded.lastPageMilliseconds = milliseconds([&] {
            QList<std::shared_ptr<const VLServiceRepositoryAdapter>> adapters;
            for (GitLabAPIProject& project :
                 GitLabAPIProject::listFromJSON(bodies[lastPage]).value_or(QList<GitLabAPIProject>()))
                adapters.append(std::make_shared<VLGitLabAPIProjectAdapter>(std::move(project)));
            VLServiceRepositoriesUpdater::prepare(adapters);
        });
    return decoded;
}

// The merges and saves of a first sync of those answers into an account of a service of its own;
// answers their time.
double printStoreFloor(const DecodedSync& decoded, const std::shared_ptr<VLService>& service)
{
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    account->setAccountID(QStringLiteral("7"));
    ErrorPtr error;
    context.save(&error);
    const double organizations = milliseconds([&] {
        VLServiceOrganizationsUpdater(account, decoded.organizations).update();
        context.save(&error);
    });
    const double accountList = milliseconds([&] {
        VLServiceRepositoriesUpdater(account, nullptr, decoded.accountList).update();
        context.save(&error);
    });
    const double groupLists = milliseconds([&] {
        for (const auto& [groupID, list] : decoded.groupLists) {
            const auto group = account->organizationOrGroupForAccountID(groupID);
            VLServiceRepositoriesUpdater(account, group, list).update();
            context.save(&error);
        }
    });
    std::printf("floor, merged and saved on one thread: %lld groups %.1f ms, the account's %lld repositories "
                "%.1f ms, the %lld groups' lists %.1f ms\n",
                qint64(decoded.organizations.size()), organizations, qint64(decoded.accountList.size()),
                accountList, qint64(decoded.groupLists.size()), groupLists);
    return organizations + accountList + groupLists;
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

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

constexpr int InterleavedRounds = 9;

struct AnswerTime {
    qint64 begun = 0;
    qint64 ended = 0;
};

// How long the server waited for the client in one round: what the client's own work and hand-offs
// add to the server's answers.
struct ServerIdle {
    double beforeFirst = 0;
    double between = 0;
    double longestGap = 0;
    // The answer the longest gap came before, counted from 1.
    qsizetype longestBefore = 0;
    double afterLast = 0;
};

ServerIdle serverIdle(qint64 begun, qint64 ended, QList<AnswerTime> answers)
{
    ServerIdle idle;
    if (answers.isEmpty())
        return idle;
    std::sort(answers.begin(), answers.end(),
              [](const AnswerTime& a, const AnswerTime& b) { return a.begun < b.begun; });
    idle.beforeFirst = double(answers.first().begun - begun) / 1e6;
    for (qsizetype i = 1; i < answers.size(); ++i) {
        const double gap = double(std::max<qint64>(0, answers[i].begun - answers[i - 1].ended)) / 1e6;
        idle.between += gap;
        if (gap > idle.longestGap) {
            idle.longestGap = gap;
            idle.longestBefore = i + 1;
        }
    }
    idle.afterLast = double(ended - answers.last().ended) / 1e6;
    return idle;
}

void printServerIdle(const char* name, const QList<ServerIdle>& rounds)
{
    QList<double> beforeFirst, between, longest, afterLast;
    QList<qsizetype> longestBefore;
    for (const ServerIdle& round : rounds) {
        beforeFirst.append(round.beforeFirst);
        between.append(round.between);
        longest.append(round.longestGap);
        afterLast.append(round.afterLast);
        longestBefore.append(round.longestBefore);
    }
    std::sort(longestBefore.begin(), longestBefore.end());
    std::printf(
        "the server idle in the %s's rounds, medians: %.1f ms before the first request, %.1f ms between "
        "answers (the longest gap %.1f ms, before answer %lld), %.1f ms after the last\n",
        name, median(beforeFirst), median(between), median(longest),
        qint64(longestBefore[longestBefore.size() / 2]), median(afterLast));
}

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
    // How long the server spent making answers: the rest of a sync's time it waited for the client.
    std::atomic<qint64> answering{0};
    std::atomic<qint64> answeringProcessor{0};
    // When each answer was begun and ended, on one clock with the rounds' starts and ends.
    QElapsedTimer clock;
    clock.start();
    std::mutex answerTimesMutex;
    QList<AnswerTime> answerTimes;
    const LoopbackHTTPServer::Handler answer = [&](const LoopbackHTTPServer::Request& request) {
        QElapsedTimer timer;
        timer.start();
        const qint64 begun = clock.nsecsElapsed();
        const qint64 processorStart = threadProcessorNanoseconds();
        auto reply = dialect.answer(request);
        answeringProcessor += threadProcessorNanoseconds() - processorStart;
        answering += timer.nsecsElapsed();
        std::lock_guard lock(answerTimesMutex);
        answerTimes.append({begun, clock.nsecsElapsed()});
        return reply;
    };
    const auto takeAnswerTimes = [&] {
        std::lock_guard lock(answerTimesMutex);
        return std::exchange(answerTimes, {});
    };
    // An account of a service of its own, its token in the keychain; none when it cannot be made.
    const auto makeAccount = [&](const LoopbackHTTPServer& server) -> std::shared_ptr<VLServiceAccount> {
        ErrorPtr error;
        const auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE,
                                                                            server.url(), context, &error);
        const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        account->setAuthenticationMethod(usesKeychain ? VLServiceAccountAuthenticationMethod::PrivateToken
                                                      : VLServiceAccountAuthenticationMethod::SSHPrivateKey);
        account->setValid(true);
        context.save(&error);
        // What the save hands to the main queue runs before a sync is timed, not inside it.
        drainMainQueue();
        if (!usesKeychain)
            return account;
        auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
        credentials.accessToken = QString::fromLatin1(token);
        // The keychain and git's credential helpers are written off the main thread, as the app does.
        const VLServiceAccountCredentialsManager manager(*service);
        bool stored = false;
        std::thread([&] { stored = manager.storeServiceAccountCredentials(credentials, &error); }).join();
        return stored ? account : nullptr;
    };
    // The main thread waits in its event loop, as the app's does, woken by what the workers post and
    // by the sync's end, rather than sleeping between polls: each step the sync takes on the main
    // queue would otherwise wait for the next poll.
    QAbstractEventDispatcher* const mainDispatcher = QAbstractEventDispatcher::instance();
    // When the last sync's completion was called, on the steady clock.
    qint64 syncEnded = 0;
    const auto sync = [&](const VLServiceAccount& account) {
        std::atomic<bool> done{false};
        VLServiceAccountSyncManager::sharedManager().reloadAllOfServiceAccount(
            account, true, [&](const ErrorPtr&) {
                syncEnded = steadyNanoseconds();
                done = true;
                mainDispatcher->wakeUp();
            });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        drainMainQueue();
    };

    LoopbackHTTPServer server(answer);
    const auto account = makeAccount(server);
    if (!account)
        return 1;
    const auto service = account->service();
    ErrorPtr error;
    std::printf("account: %s\n", usesKeychain
                                     ? "a token in the keychain, read once for all of a sync's operations"
                                     : "a key file (no keychain: no keyring daemon on a private bus)");

    double processor = processorMilliseconds();
    const double first = milliseconds([&] { sync(*account); });
    const double firstAnswering = double(answering.exchange(0)) / 1e6;
    const double firstAnsweringProcessor = double(answeringProcessor.exchange(0)) / 1e6;
    const double firstProcessor = processorMilliseconds() - processor;
    const QList<LoopbackHTTPServer::Request> requests = server.requests();
    processor = processorMilliseconds();
    const double loop = plainRequestLoop(requests, server.url(), token);
    const double loopAnswering = double(answering.exchange(0)) / 1e6;
    const double loopAnsweringProcessor = double(answeringProcessor.exchange(0)) / 1e6;
    const double loopProcessor = processorMilliseconds() - processor;
    std::printf("sync of 50 groups and %lld repositories in %lld requests: %.1f ms; the same requests in a "
                "plain libcurl loop: %.1f ms (%.2f x)\n",
                qint64(account->allRepositories().size() + account->allAccessibleRepositories().size()),
                qint64(requests.size()), first, loop, first / loop);
    std::printf("processor time: sync %.1f ms, plain loop %.1f ms (%.2f x)\n", firstProcessor, loopProcessor,
                firstProcessor / loopProcessor);
    std::printf(
        "the server made answers for %.1f ms of the sync (%.1f ms on a processor; idle %.1f ms) and %.1f ms "
        "of the loop (%.1f ms on a processor; idle %.1f ms)\n",
        firstAnswering, firstAnsweringProcessor, first - firstAnswering, loopAnswering,
        loopAnsweringProcessor, loop - loopAnswering);

    // One sync beside one loop weighs the machine's state of that moment on each: rounds of a first
    // sync (a new account on a server of its own) followed at once by its requests in the plain
    // loop, the two taking turns, give medians that hold still. The first sync above, the process's
    // first, is not among them.
    QList<double> syncs, loops, ratios, syncProcessors, loopProcessors, syncAnswers, loopAnswers;
    QList<ServerIdle> syncIdles, loopIdles;
    for (int round = 0; round < InterleavedRounds; ++round) {
        LoopbackHTTPServer roundServer(answer);
        const auto roundAccount = makeAccount(roundServer);
        if (!roundAccount)
            return 1;
        answeringProcessor = 0;
        takeAnswerTimes();
        qint64 begun = clock.nsecsElapsed();
        const BenchTimes synced = benchTimes([&] { sync(*roundAccount); });
        syncIdles.append(serverIdle(begun, clock.nsecsElapsed(), takeAnswerTimes()));
        syncAnswers.append(double(answeringProcessor.exchange(0)) / 1e6);
        const QList<LoopbackHTTPServer::Request> roundRequests = roundServer.requests();
        begun = clock.nsecsElapsed();
        const BenchTimes looped =
            benchTimes([&] { plainRequestLoop(roundRequests, roundServer.url(), token); });
        loopIdles.append(serverIdle(begun, clock.nsecsElapsed(), takeAnswerTimes()));
        loopAnswers.append(double(answeringProcessor.exchange(0)) / 1e6);
        syncs.append(synced.wall);
        loops.append(looped.wall);
        ratios.append(synced.wall / looped.wall);
        syncProcessors.append(synced.processor);
        loopProcessors.append(looped.processor);
    }
    answering = 0;
    answeringProcessor = 0;
    std::printf(
        "%d interleaved rounds of a first sync and its plain loop, medians: sync %.1f ms, loop %.1f ms, "
        "ratio %.2f x (rounds from %.2f to %.2f x); processor time: sync %.1f ms, loop %.1f ms\n",
        InterleavedRounds, median(syncs), median(loops), median(ratios),
        *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
        median(syncProcessors), median(loopProcessors));
    // The same answers made beside the sync's threads and beside the loop: no sync ends before its
    // server has made them.
    std::printf(
        "the server's processor time for those answers, medians: %.1f ms in the sync, %.1f ms in the loop\n",
        median(syncAnswers), median(loopAnswers));
    printServerIdle("sync", syncIdles);
    printServerIdle("loop", loopIdles);

    // What a user waits for: the same first sync against a server that answers as over a network.
    DelayedServerFigures delayed;
    for (int round = 0; round < HostingDelayedRounds; ++round) {
        LoopbackHTTPServer roundServer(answer);
        const auto roundAccount = makeAccount(roundServer);
        if (!roundAccount)
            return 1;
        roundServer.setAnswerDelay(HostingAnswerDelayMilliseconds);
        const double synced = milliseconds([&] { sync(*roundAccount); });
        const double afterLastAnswer = double(syncEnded - roundServer.lastAnswerTime()) / 1e6;
        const double looped =
            milliseconds([&] { plainRequestLoop(roundServer.requests(), roundServer.url(), token); });
        delayed.addRound(synced, looped, afterLastAnswer);
    }
    delayed.print("first sync of 50 groups and 1,000 repositories", 25);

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
    const double again = milliseconds([&] { sync(*account); });
    std::printf("unchanged re-sync: %.1f ms, %d saves, %d notifications\n", again, saves, posts);

    const DecodedSync decoded = decodeAnswers(requests, answerBodies(requests, server.url(), token));
    const double storing =
        printStoreFloor(decoded, VLService::fetchOrCreatePrivateServiceWithType(
                                     VLServiceType::GitLabCEEE, QUrl(QStringLiteral("http://127.0.0.1:9/")),
                                     context, &error));
    std::printf(
        "at 1.3 x the loop a sync may spend %.1f ms beyond the loop's requests; these steps take %.1f ms "
        "one after the other\n",
        0.3 * loop, decoded.milliseconds + storing);
    // Pages are read while later ones are asked: only the last page's reading and the merges, which
    // hold the one background context, come after the requests.
    std::printf("overlapped floor: the last page read %.1f ms, merged and saved %.1f ms: %.1f ms beyond the "
                "requests\n",
                decoded.lastPageMilliseconds, storing, decoded.lastPageMilliseconds + storing);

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
