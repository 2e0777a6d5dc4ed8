// Checking typed credentials with a service through the account forms, per type (GitHub, the
// self-hosted ones) and a custom server, against the same requests made by a plain libcurl loop. Prints figures; asserts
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
#include <memory>

namespace {

constexpr int Checks = 80;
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

// A form's request as a plain loop sends it: its address and header lines.
struct PlainRequest {
    QByteArray url;
    QList<QByteArray> headers;
};

// What the server received, as the plain loop's requests: reading the recorded requests is the
// bench's own work, not the loop's, so it is done before the loop is timed.
QList<PlainRequest> plainRequestsOf(const QList<LoopbackHTTPServer::Request>& requests, const QByteArray& server)
{
    QList<PlainRequest> plain;
    for (const auto& request : requests) {
        PlainRequest& one = plain.emplace_back(PlainRequest{server + request.target, {}});
        for (const QByteArray& line : request.headers.split('\n')) {
            const QByteArray header = line.trimmed();
            if (!header.isEmpty() && !header.toLower().startsWith("host:"))
                one.headers.append(header);
        }
    }
    return plain;
}

// The forms' own requests, with their headers, over one libcurl handle of the type's, as a
// transport worker keeps one; the time they take.
double plainRequests(CURL* easy, const QList<PlainRequest>& requests)
{
    return milliseconds([&] {
        for (const PlainRequest& request : requests) {
            curl_slist* headers = nullptr;
            for (const QByteArray& header : request.headers)
                headers = curl_slist_append(headers, header.constData());
            curl_easy_setopt(easy, CURLOPT_URL, request.url.constData());
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
            curl_easy_perform(easy);
            curl_slist_free_all(headers);
        }
    });
}

// One type's check through its form, its server, and what both sides measured.
struct Side {
    const char* name;
    const LoopbackHTTPServer* server;
    std::function<void()> check;
    std::function<int()> valid;
    CURL* easy = nullptr;
    QByteArray serverURL;
    qsizetype requestsPerCheck = 0;
    double busy = 0;
    QList<double> checks;
    QList<double> loops;
    QList<double> roundChecks;
    QList<double> roundLoops;
};

// One check, then at once the same requests by the plain loop: both sides meet the machine in the
// same state, so that a burst of other work lands on both alike rather than on one side's turn.
void measureOnce(Side& side)
{
    const qsizetype before = side.server->requests().size();
    const double busyBefore = threadMilliseconds();
    const double check = milliseconds(side.check);
    side.busy += threadMilliseconds() - busyBefore;
    const auto requests = plainRequestsOf(side.server->requests().mid(before), side.serverURL);
    side.requestsPerCheck = requests.size();
    const double loop = plainRequests(side.easy, requests);
    side.checks.append(check);
    side.loops.append(loop);
    side.roundChecks.last() += check;
    side.roundLoops.last() += loop;
}

// The types take turns round by round, each round Checks checks of each, so that every type is
// measured across the whole run; one check of each before, so that loading libcurl and the first
// connections count for neither side. Prints both sides' best round and median check.
void compare(QList<Side>& sides)
{
    for (Side& side : sides) {
        side.easy = curl_easy_init();
        curl_easy_setopt(side.easy, CURLOPT_WRITEFUNCTION, discard);
        side.serverURL = side.server->url().toString().toUtf8();
        const qsizetype before = side.server->requests().size();
        side.check();
        plainRequests(side.easy, plainRequestsOf(side.server->requests().mid(before), side.serverURL));
    }
    for (int round = 0; round < Rounds; ++round) {
        for (Side& side : sides) {
            side.roundChecks.append(0);
            side.roundLoops.append(0);
            for (int one = 0; one < Checks; ++one)
                measureOnce(side);
        }
    }
    for (Side& side : sides) {
        curl_easy_cleanup(side.easy);
        const double bestChecks = *std::min_element(side.roundChecks.cbegin(), side.roundChecks.cend());
        const double bestLoop = *std::min_element(side.roundLoops.cbegin(), side.roundLoops.cend());
        std::printf("%-20s %d checks (%d valid), %lld requests; best of %d rounds %6.1f ms, plain libcurl "
                    "loop %6.1f ms (%.2fx); median check %.3f ms, plain %.3f ms (%.2fx); main thread busy "
                    "%.3f ms a check\n",
                    side.name, Checks, (side.valid() - 1) / Rounds, qlonglong(side.requestsPerCheck * Checks),
                    Rounds, bestChecks, bestLoop, bestChecks / bestLoop, median(side.checks),
                    median(side.loops), median(side.checks) / median(side.loops),
                    side.busy / double(side.checks.size()));
    }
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

// A form of the type filled in for the server, and the check it runs.
struct TypedForm {
    std::unique_ptr<VLServicesAccountFormController> form;
    std::unique_ptr<Outcome> outcome = std::make_unique<Outcome>();
};

TypedForm typedForm(VLServiceType type, qint64 method, const LoopbackHTTPServer& server, const QString& token)
{
    TypedForm typed{VLServicesAccountFormController::accountControllerWithServiceType(type)};
    typed.form->host = server.url().toString();
    typed.form->username = QStringLiteral("ada");
    typed.form->password = token;
    typed.form->privateToken = token;
    typed.form->authenticationMethodValue = method;
    typed.form->setDelegate(typed.outcome.get());
    return typed;
}

Side typedSide(const char* name, TypedForm& typed, const LoopbackHTTPServer& server)
{
    VLServicesAccountFormController* form = typed.form.get();
    Outcome* outcome = typed.outcome.get();
    return {name, &server,
            [form, outcome] {
                const int ended = outcome->valid + outcome->failed;
                form->validateCredentials();
                waitForTheAnswer([&] { return outcome->valid + outcome->failed > ended; });
            },
            [outcome] { return outcome->valid; }};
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
    // GitHub's own address is fixed: its form is given the server's, and its check runs on the services
    // queue as every GitHub check does.
    GitHubDialect gitHub("ghp-bench");
    gitHub.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada"));
    LoopbackHTTPServer gitHubServer([&](const auto& request) { return gitHub.answer(request); });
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

    TypedForm gitLabForm =
        typedForm(VLServiceType::GitLabCEEE, 1, gitLabServer, QStringLiteral("glpat-bench"));
    TypedForm gitHubForm = typedForm(VLServiceType::GitHub, 2, gitHubServer, QStringLiteral("ghp-bench"));
    TypedForm enterpriseForm =
        typedForm(VLServiceType::GitHubEnterprise, 2, enterpriseServer, QStringLiteral("ghp-bench"));
    TypedForm stashForm = typedForm(VLServiceType::Stash, 2, stashServer, QStringLiteral("bbs-bench"));
    TypedForm azureForm =
        typedForm(VLServiceType::AzureDevOpsServer, 2, azureServer, QStringLiteral("ado-bench"));
    CustomServiceDialect custom(QStringLiteral("ada"), "s3cret");
    LoopbackHTTPServer customServer([&](const auto& request) { return custom.answer(request); });
    VLServicesCustomAccountController customForm;
    customForm.setRemoteURLString(customServer.url().toString() + QStringLiteral("/git/"));
    customForm.username = QStringLiteral("ada");
    customForm.password = QStringLiteral("s3cret");
    CustomOutcome customOutcome;
    customForm.setDelegate(&customOutcome);

    QList<Side> sides{typedSide("GitHub", gitHubForm, gitHubServer),
                      typedSide("GitLab CE/EE", gitLabForm, gitLabServer),
                      typedSide("GitHub Enterprise", enterpriseForm, enterpriseServer),
                      typedSide("Bitbucket Server", stashForm, stashServer),
                      typedSide("Azure DevOps Server", azureForm, azureServer),
                      {"Custom (HTTP)", &customServer,
                       [&] {
                           const int ended = customOutcome.valid + customOutcome.failed;
                           customForm.validateCredentials();
                           waitForTheAnswer(
                               [&] { return customOutcome.valid + customOutcome.failed > ended; });
                       },
                       [&] { return customOutcome.valid; }}};
    compare(sides);
    benchHandOffs();
    // What a user waits for: each check against its server answering as over a network.
    for (LoopbackHTTPServer* server :
         {&gitLabServer, &gitHubServer, &enterpriseServer, &stashServer, &azureServer, &customServer})
        server->setAnswerDelay(HostingAnswerDelayMilliseconds);
    for (Side& side : sides) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
        DelayedServerFigures delayed;
        for (int round = 0; round < HostingDelayedRounds; ++round) {
            const qsizetype before = side.server->requests().size();
            const double check = milliseconds(side.check);
            const double afterLastAnswer = double(steadyNanoseconds() - side.server->lastAnswerTime()) / 1e6;
            const double loop =
                plainRequests(easy, plainRequestsOf(side.server->requests().mid(before), side.serverURL));
            delayed.addRound(check, loop, afterLastAnswer);
        }
        curl_easy_cleanup(easy);
        delayed.print(QByteArray(QByteArrayLiteral("account check, ") + side.name).constData(), 0);
    }

    curl_global_cleanup();
    return 0;
}
