// Checking typed credentials with a service through the account forms, per self-hosted type and a
// custom server, against the same requests made by a plain libcurl loop. Prints figures; asserts
// nothing.
#include "AzureDevOpsDialect.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "CustomServiceDialect.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "StashDialect.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountFormControllerDelegate.h"
#include "VLServicesCustomAccountController.h"
#include "VLServicesCustomAccountControllerDelegate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <curl/curl.h>
#include <functional>
#include <numeric>

namespace {

constexpr int Checks = 50;
// The machine runs other work meanwhile: each side's best round is its own cost, and the
// medians of single checks show the same without the rounds' outliers.
constexpr int Rounds = 5;

// The processor time the calling thread has spent, in milliseconds.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Sleeps until the check's answer is posted and handles it at once, as the sheet's event loop
// does. The tests' pump naps between its looks and would count its naps as the check's; a timer
// made for each check would count its own set-up, so one ticking timer wakes the wait to give up.
void waitForTheAnswer(const std::function<bool()>& answered)
{
    static QTimer* const ticks = [] {
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->start(1000);
        return timer;
    }();
    const QDeadlineTimer giveUp(20000);
    while (!answered() && !giveUp.hasExpired() && ticks->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The forms' own requests, with their headers, one after the other over one libcurl handle; the
// time of each check's share of them (requests of one check are consecutive).
QList<double> plainLoop(const QList<LoopbackHTTPServer::Request>& requests, const QUrl& server)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    const qsizetype perCheck = std::max<qsizetype>(1, requests.size() / Checks);
    QList<double> checks;
    for (qsizetype first = 0; first < requests.size(); first += perCheck) {
        checks.append(milliseconds([&] {
            for (const auto& request : requests.mid(first, perCheck)) {
                curl_slist* headers = nullptr;
                for (const QByteArray& line : request.headers.split('\n')) {
                    const QByteArray header = line.trimmed();
                    if (!header.isEmpty() && !header.toLower().startsWith("host:"))
                        headers = curl_slist_append(headers, header.constData());
                }
                const QByteArray url = server.toString().toUtf8() + request.target;
                curl_easy_setopt(easy, CURLOPT_URL, url.constData());
                curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
                curl_easy_perform(easy);
                curl_slist_free_all(headers);
            }
        }));
    }
    curl_easy_cleanup(easy);
    return checks;
}

// Runs the form's check Checks times a round, then the same requests by the plain loop, and
// prints both sides' best round and median check.
void compare(const char* name, const LoopbackHTTPServer& server, const std::function<void()>& check,
             const std::function<int()>& valid)
{
    double bestChecks = 0;
    double bestLoop = 0;
    QList<double> checks;
    QList<double> loops;
    qsizetype requestsPerRound = 0;
    double busy = 0;
    for (int round = 0; round < Rounds; ++round) {
        const qsizetype before = server.requests().size();
        QList<double> roundChecks;
        const double busyBefore = threadMilliseconds();
        for (int one = 0; one < Checks; ++one)
            roundChecks.append(milliseconds(check));
        busy += threadMilliseconds() - busyBefore;
        const auto requests = server.requests().mid(before);
        requestsPerRound = requests.size();
        const QList<double> roundLoops = plainLoop(requests, server.url());
        const double checksTotal = std::accumulate(roundChecks.cbegin(), roundChecks.cend(), 0.0);
        const double loopTotal = std::accumulate(roundLoops.cbegin(), roundLoops.cend(), 0.0);
        bestChecks = round == 0 ? checksTotal : std::min(bestChecks, checksTotal);
        bestLoop = round == 0 ? loopTotal : std::min(bestLoop, loopTotal);
        checks += roundChecks;
        loops += roundLoops;
    }
    std::printf("%-20s %d checks (%d valid), %lld requests; best of %d rounds %6.1f ms, plain libcurl "
                "loop %6.1f ms (%.2fx); median check %.3f ms, plain %.3f ms (%.2fx); main thread busy "
                "%.3f ms a check\n",
                name, Checks, valid() / Rounds, qlonglong(requestsPerRound), Rounds, bestChecks, bestLoop,
                bestChecks / bestLoop, median(checks), median(loops), median(checks) / median(loops),
                busy / (Checks * Rounds));
}

// What a check adds to its requests beyond the forms' own work: the request goes to a transport
// worker and its answer comes back to the main thread. Those two hand-offs alone, without a request.
void benchHandOffs()
{
    OperationQueue workers(QStringLiteral("Bench.Transport"), 16);
    QList<double> handOffs;
    for (int one = 0; one < Checks * Rounds; ++one) {
        bool answered = false;
        handOffs.append(milliseconds([&] {
            workers.performBlock([&answered] { MainQueue::async([&answered] { answered = true; }); });
            waitForTheAnswer([&] { return answered; });
        }));
    }
    std::printf("%-20s to a worker and back to the main thread, no request: median %.3f ms\n", "hand-offs",
                median(handOffs));
}

class Outcome : public VLServicesAccountFormControllerDelegate {
public:
    void accountControllerDidValidateCredentials(VLServicesAccountFormController&) override { ++valid; }
    void accountControllerDidAuthorize(VLServicesAccountFormController&) override {}
    void accountControllerDidFailWithError(VLServicesAccountFormController&, const ErrorPtr&) override
    {
        ++failed;
    }
    void accountControllerNeedsAuthenticationCode(VLServicesAccountFormController&) override { ++failed; }
    int valid = 0;
    int failed = 0;
};

void benchType(const char* name, VLServiceType type, qint64 method, const LoopbackHTTPServer& server,
               const QString& token)
{
    auto form = VLServicesAccountFormController::accountControllerWithServiceType(type);
    form->host = server.url().toString();
    form->username = QStringLiteral("ada");
    form->password = token;
    form->privateToken = token;
    form->authenticationMethodValue = method;
    Outcome outcome;
    form->setDelegate(&outcome);
    compare(
        name, server,
        [&] {
            const int ended = outcome.valid + outcome.failed;
            form->validateCredentials();
            waitForTheAnswer([&] { return outcome.valid + outcome.failed > ended; });
        },
        [&] { return outcome.valid; });
}

class CustomOutcome : public VLServicesCustomAccountControllerDelegate {
public:
    void customAccountControllerDidChangeCredentialsType(VLServicesCustomAccountController&) override {}
    void customAccountControllerDidValidateCredentials(VLServicesCustomAccountController&) override
    {
        ++valid;
    }
    void customAccountControllerDidFailWithError(VLServicesCustomAccountController&, const ErrorPtr&) override
    {
        ++failed;
    }
    int valid = 0;
    int failed = 0;
};

void benchCustomServer(const LoopbackHTTPServer& server)
{
    VLServicesCustomAccountController form;
    form.setRemoteURLString(server.url().toString() + QStringLiteral("/git/"));
    form.username = QStringLiteral("ada");
    form.password = QStringLiteral("s3cret");
    CustomOutcome outcome;
    form.setDelegate(&outcome);
    compare(
        "Custom (HTTP)", server,
        [&] {
            const int ended = outcome.valid + outcome.failed;
            form.validateCredentials();
            waitForTheAnswer([&] { return outcome.valid + outcome.failed > ended; });
        },
        [&] { return outcome.valid; });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    curl_global_init(CURL_GLOBAL_DEFAULT);

    GitLabDialect gitLab("glpat-bench");
    gitLab.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    LoopbackHTTPServer gitLabServer([&](const auto& request) { return gitLab.answer(request); });
    GitHubDialect enterprise("ghp-bench", "/api/v3");
    enterprise.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    LoopbackHTTPServer enterpriseServer([&](const auto& request) { return enterprise.answer(request); });
    StashDialect stash("bbs-bench", QStringLiteral("ada"));
    stash.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    LoopbackHTTPServer stashServer([&](const auto& request) { return stash.answer(request); });
    AzureDevOpsDialect azure("ado-bench", QStringLiteral("DefaultCollection"));
    azure.setUser(QStringLiteral("6f9a0000-0000-4000-8000-000000000007"), QStringLiteral("ada"),
                  QStringLiteral("Ada"));
    LoopbackHTTPServer azureServer([&](const auto& request) { return azure.answer(request); });

    benchType("GitLab CE/EE", VLServiceType::GitLabCEEE, 1, gitLabServer, QStringLiteral("glpat-bench"));
    benchType("GitHub Enterprise", VLServiceType::GitHubEnterprise, 2, enterpriseServer,
              QStringLiteral("ghp-bench"));
    benchType("Bitbucket Server", VLServiceType::Stash, 2, stashServer, QStringLiteral("bbs-bench"));
    benchType("Azure DevOps Server", VLServiceType::AzureDevOpsServer, 2, azureServer,
              QStringLiteral("ado-bench"));
    CustomServiceDialect custom(QStringLiteral("ada"), "s3cret");
    LoopbackHTTPServer customServer([&](const auto& request) { return custom.answer(request); });
    benchCustomServer(customServer);
    benchHandOffs();

    curl_global_cleanup();
    return 0;
}
