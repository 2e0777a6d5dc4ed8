// Each step of the pull-request list and comment syncs alone, over the answers the sync bench
// gets (10 pages of 100 merge requests; 100 conversations of 100 comments): the loopback
// server's answer, the plain libcurl request, the JSON parse, the decode into the service's
// objects, their conversion, the merge into the store, its save and the main context's merge of
// that save; a first load, then the same answers again. Per page and per conversation, with the
// budget a sync 1.3 times its requests leaves. Prints figures; asserts nothing.
#include "BenchGitLabAccount.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "GitLabAPIMergeRequest.h"
#include "GitLabAPINote.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "VLCoreDataInitializer.h"
#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServicePullRequestCommentsUpdater.h"
#include "VLServicePullRequestsUpdater.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>
#include <curl/curl.h>

namespace {

size_t collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
    return size * count;
}

// The answers' bodies, fetched one after the other over one libcurl handle.
QList<QByteArray> fetchBodies(const QList<QByteArray>& targets, const QUrl& server, BenchTimes* times)
{
    QList<QByteArray> bodies(targets.size());
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    *times = benchTimes([&] {
        for (qsizetype i = 0; i < targets.size(); ++i) {
            const QByteArray url = server.toString().toUtf8() + targets[i];
            curl_easy_setopt(easy, CURLOPT_URL, url.constData());
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodies[i]);
            curl_easy_perform(easy);
        }
    });
    curl_easy_cleanup(easy);
    return bodies;
}

struct Step {
    const char* name;
    BenchTimes times;
};

// One line per step: its processor time per unit (page or conversation), and the wall time.
void printSteps(const char* title, const QList<Step>& steps, qsizetype units, const char* unit,
                const BenchTimes& requests)
{
    const double request = requests.processor / double(units);
    std::printf("%s, per %s (processor time, wall time in brackets):\n", title, unit);
    std::printf("  plain libcurl request with the server's answer: %.3f ms (%.3f); a sync 1.3 x leaves "
                "%.3f ms for all of the steps below\n",
                request, requests.wall / double(units), 0.3 * request);
    double ours = 0;
    for (const Step& step : steps) {
        if (QByteArrayView(step.name).startsWith("server"))
            std::printf("  %s: %.3f ms (%.3f), part of the request\n", step.name,
                        step.times.processor / double(units), step.times.wall / double(units));
        else {
            ours += step.times.processor;
            std::printf("  %s: %.3f ms (%.3f)\n", step.name, step.times.processor / double(units),
                        step.times.wall / double(units));
        }
    }
    std::printf("  our steps together: %.3f ms, %.2f x the request's time\n", ours / double(units),
                (ours / double(units) + request) / request);
}

// The main context takes in every saved change on the main queue; the services' background
// context on its own.
BenchTimes mergeIntoOtherContexts()
{
    return benchTimes([] {
        VLServiceContextManager::sharedManager().backgroundContext()->performAndWait([] {});
        drainMainQueue();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();

    GitLabDialect dialect({});
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    for (int i = 1; i <= 1000; ++i)
        dialect.addMergeRequest(QStringLiteral("ada/tool"),
                                GitLabDialect::mergeRequestJSON(
                                    10000 + i, i, QStringLiteral("Change %1").arg(i), dialect.userJSON(),
                                    QStringLiteral("topic-%1").arg(i), QStringLiteral("main"),
                                    QStringLiteral("%1").arg(i, 40, 10, QLatin1Char('a'))));
    QList<QJsonObject> notes;
    for (int i = 0; i < 100; ++i)
        notes.append(GitLabDialect::noteJSON(
            100000 + i, QStringLiteral("Comment %1\nwith a second line").arg(i), dialect.userJSON()));
    for (int i = 1; i <= 100; ++i)
        dialect.setNotes(QStringLiteral("ada/tool"), i, notes);
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ErrorPtr error;
    const auto account =
        makeBenchGitLabAccount(server.url(), VLServiceAccountAuthenticationMethod::SSHPrivateKey, context);
    const auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), account);
    context.save(&error);

    QList<QByteArray> listTargets;
    for (int page = 1; page <= 10; ++page)
        listTargets.append("/api/v4/projects/ada%2Ftool/merge_requests?page=" + QByteArray::number(page) +
                           "&per_page=100");
    QList<QByteArray> noteTargets;
    for (int i = 1; i <= 100; ++i)
        noteTargets.append("/api/v4/projects/ada%2Ftool/merge_requests/" + QByteArray::number(i) +
                           "/notes?page=1&per_page=100&sort=asc&order_by=created_at");

    const auto serverAnswers = [&](const QList<QByteArray>& targets) {
        return benchTimes([&] {
            for (const QByteArray& target : targets)
                dialect.answer({QByteArrayLiteral("GET"), target, {}, {}, 1});
        });
    };
    const auto parse = [](const QList<QByteArray>& bodies, QList<QJsonDocument>* documents) {
        return benchTimes([&] {
            documents->clear();
            for (const QByteArray& body : bodies)
                documents->append(QJsonDocument::fromJson(body));
        });
    };

    // The list: ten pages into a context of the sync's own, saved once.
    BenchTimes listRequests;
    const QList<QByteArray> listBodies = fetchBodies(listTargets, server.url(), &listRequests);
    const auto listSteps = [&](bool firstLoad) {
        QList<Step> steps{{"server's answer", serverAnswers(listTargets)}};
        QList<QJsonDocument> documents;
        steps.append({"JSON parse", parse(listBodies, &documents)});
        QList<QList<GitLabAPIMergeRequest>> decoded;
        steps.append({"decode", benchTimes([&] {
                          for (const QJsonDocument& document : std::as_const(documents)) {
                              QList<GitLabAPIMergeRequest> page;
                              GitLabAPIUserReader users;
                              for (const QJsonValue& entry : document.array())
                                  if (auto request = GitLabAPIMergeRequest::fromJSON(entry.toObject(), users))
                                      page.append(std::move(*request));
                              decoded.append(std::move(page));
                          }
                      })});
        QList<VLServicePullRequestsUpdater::Adapters> pages;
        steps.append({"convert", benchTimes([&] {
                          for (const auto& page : std::as_const(decoded)) {
                              VLServicePullRequestsUpdater::Adapters adapters;
                              for (const GitLabAPIMergeRequest& request : page)
                                  adapters.append(std::make_shared<VLGitLabAPIPullRequestAdapter>(request));
                              pages.append(std::move(adapters));
                          }
                      })});
        const auto merging = VLCoreDataInitializer::makeCommandContext(
            VLServiceContextManager::sharedManager().backgroundContext(), QStringLiteral("Steps"));
        std::optional<VLServicePullRequestsUpdater> updater;
        steps.append({"read of the stored list", benchTimes([&] {
                          merging->performAndWait([&] {
                              updater.emplace(std::dynamic_pointer_cast<VLServiceRepository>(
                                  merging->existingObjectWithID(tool->objectID(), nullptr)));
                              updater->begin(nullptr);
                          });
                      })});
        steps.append({"merge", benchTimes([&] {
                          merging->performAndWait([&] {
                              for (const auto& page : std::as_const(pages))
                                  updater->mergeFetchedPullRequests(page);
                              updater->finish();
                          });
                      })});
        steps.append({"save", benchTimes([&] {
                          merging->performAndWait([&] {
                              if (merging->hasChanges())
                                  merging->save(nullptr);
                          });
                      })});
        steps.append({"merge of the save into the other contexts", mergeIntoOtherContexts()});
        printSteps(firstLoad ? "First load of 1,000 pull requests in 10 pages"
                             : "The same 1,000 pull requests again, unchanged",
                   steps, listTargets.size(), "page", listRequests);
    };
    listSteps(true);
    listSteps(false);

    // The conversations: each merged and saved alone in the services' background context, as its
    // sync does.
    BenchTimes noteRequests;
    const QList<QByteArray> noteBodies = fetchBodies(noteTargets, server.url(), &noteRequests);
    QList<std::shared_ptr<VLServicePullRequest>> pullRequests;
    for (int i = 1; i <= 100; ++i)
        pullRequests.append(tool->pullRequestForIdentifier(QString::number(10000 + i)));
    const auto background = VLServiceContextManager::sharedManager().backgroundContext();
    const auto conversationSteps = [&](bool firstLoad) {
        QList<Step> steps{{"server's answer", serverAnswers(noteTargets)}};
        QList<QJsonDocument> documents;
        steps.append({"JSON parse", parse(noteBodies, &documents)});
        QList<QList<GitLabAPINote>> decoded;
        steps.append({"decode", benchTimes([&] {
                          for (const QJsonDocument& document : std::as_const(documents)) {
                              QList<GitLabAPINote> page;
                              GitLabAPIUserReader users;
                              for (const QJsonValue& entry : document.array())
                                  if (auto note = GitLabAPINote::fromJSON(entry.toObject(), users))
                                      page.append(std::move(*note));
                              decoded.append(std::move(page));
                          }
                      })});
        QList<VLServicePullRequestCommentInfo::Infos> conversations;
        steps.append({"convert", benchTimes([&] {
                          for (const auto& page : std::as_const(decoded))
                              conversations.append(
                                  VLServicePullRequestCommentInfo::commentInfosFromGitLabAPIComments(page));
                      })});
        BenchTimes merge;
        BenchTimes save;
        for (qsizetype i = 0; i < conversations.size(); ++i) {
            std::shared_ptr<VLServicePullRequest> pullRequest;
            const BenchTimes merged = benchTimes([&] {
                background->performAndWait([&] {
                    pullRequest = VLServicePullRequest::servicePullRequestWithID(pullRequests[i]->objectID(),
                                                                                 *background, nullptr);
                    VLServicePullRequestCommentsUpdater(pullRequest, conversations[i]).update();
                });
            });
            const BenchTimes saved = benchTimes([&] {
                background->performAndWait([&] {
                    if (background->hasChanges())
                        background->save(nullptr);
                    pullRequest.reset();
                });
            });
            merge.wall += merged.wall;
            merge.processor += merged.processor;
            save.wall += saved.wall;
            save.processor += saved.processor;
        }
        steps.append({"merge", merge});
        steps.append({"save, and the records let go", save});
        steps.append({"merge of the saves into the main context", mergeIntoOtherContexts()});
        printSteps(firstLoad ? "First load of 100 conversations of 100 comments"
                             : "The same 100 conversations again, unchanged",
                   steps, noteTargets.size(), "conversation", noteRequests);
    };
    conversationSteps(true);
    conversationSteps(false);
    return 0;
}
