// Checking typed credentials with a service through the account forms, per self-hosted type and a
// custom server, against the same requests made by a plain libcurl loop; opening the publish sheet,
// an account sheet and the create sheet's list of 2,000 groups with 200 accounts and 2,000
// organisations. Prints figures; asserts nothing.
#include "AzureDevOpsDialect.h"
#include "BenchStore.h"
#include "CustomServiceDialect.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "PublishRepositoryDialogueViewController.h"
#include "StashDialect.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountFormControllerDelegate.h"
#include "VLServicesCreateRepositoryViewController.h"
#include "VLServicesCustomAccountController.h"
#include "VLServicesCustomAccountControllerDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <curl/curl.h>

namespace {

constexpr int Checks = 50;

template <typename Work> double milliseconds(const Work& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// The forms' own requests, with their headers, one after the other over one libcurl handle.
double plainLoop(const QList<LoopbackHTTPServer::Request>& requests, const QUrl& server)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    const double elapsed = milliseconds([&] {
        for (const auto& request : requests) {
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
    });
    curl_easy_cleanup(easy);
    return elapsed;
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
    const qsizetype before = server.requests().size();
    const double checks = milliseconds([&] {
        for (int check = 0; check < Checks; ++check) {
            const int ended = outcome.valid + outcome.failed;
            form->validateCredentials();
            pumpMainQueueUntil([&] { return outcome.valid + outcome.failed > ended; }, 20000);
        }
    });
    const auto requests = server.requests().mid(before);
    const double loop = plainLoop(requests, server.url());
    std::printf("%-22s %d checks (%d valid), %lld requests: %8.1f ms; plain libcurl loop %8.1f ms (%.2fx)\n",
                name, Checks, outcome.valid, qlonglong(requests.size()), checks, loop, checks / loop);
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
    const qsizetype before = server.requests().size();
    const double checks = milliseconds([&] {
        for (int check = 0; check < Checks; ++check) {
            const int ended = outcome.valid + outcome.failed;
            form.validateCredentials();
            pumpMainQueueUntil([&] { return outcome.valid + outcome.failed > ended; }, 20000);
        }
    });
    const auto requests = server.requests().mid(before);
    const double loop = plainLoop(requests, server.url());
    std::printf("%-22s %d checks (%d valid), %lld requests: %8.1f ms; plain libcurl loop %8.1f ms (%.2fx)\n",
                "Custom (HTTP)", Checks, outcome.valid, qlonglong(requests.size()), checks, loop,
                checks / loop);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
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

    // 200 accounts of 10 organisations each.
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ErrorPtr error;
    for (int server = 0; server < 20; ++server) {
        const auto service = VLService::fetchOrCreatePrivateServiceWithType(
            VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://gitlab%1.example.org/").arg(server)),
            context, &error);
        for (int user = 0; user < 10; ++user) {
            const auto account =
                VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("user%1").arg(user));
            account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
            for (int group = 0; group < 10; ++group)
                account->addOrganization(VLServiceAccount::organizationServiceAccountWithService(
                    service, QStringLiteral("group%1-%2").arg(user).arg(group)));
        }
    }
    context.save(&error);
    QTemporaryDir folder;
    const auto repository =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folder.path()), context);
    const double open = milliseconds([&] {
        PublishRepositoryDialogueViewController dialogue(repository);
        dialogue.view()->show();
        application.processEvents();
    });
    std::printf("publish sheet with 200 accounts and 2,000 organisations: %.1f ms to open\n", open);

    const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(context, nullptr);
    const auto edited = accounts && !accounts->isEmpty() ? accounts->first() : nullptr;
    const double edit = milliseconds([&] {
        auto dialogue = VLServicesAccountDialogueViewController::dialogueForServiceType(
            VLServiceType::GitLabCEEE, edited);
        dialogue->view()->show();
        application.processEvents();
    });
    std::printf("GitLab CE/EE account sheet among 200 accounts: %.1f ms to open\n", edit);

    // One account in 2,000 groups: the create sheet lists them as owners.
    const auto groupsService = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://gitlab-groups.example.org/")), context,
        &error);
    const auto member = VLServiceAccount::userServiceAccountWithService(groupsService, QStringLiteral("ada"));
    member->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    for (int group = 0; group < 2000; ++group)
        member->addOrganization(VLServiceAccount::organizationServiceAccountWithService(
            groupsService, QStringLiteral("namespace%1").arg(group, 4, 10, QLatin1Char('0'))));
    context.save(&error);
    const double namespaces = milliseconds([&] {
        auto dialogue = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(member);
        dialogue->view()->show();
        application.processEvents();
    });
    std::printf("create sheet listing 2,000 groups as owners: %.1f ms to open\n", namespaces);
    curl_global_cleanup();
    return 0;
}
