// Publishing a repository of 10,000 commits and 100 tags to a GitHub account: Velto's publish action
// (the creation request on the loopback server, then adding the remote and pushing its branches and
// tags to a bare repository behind lighttpd and `git http-backend`) against the same creation
// request by libcurl plus `git remote add` and `git push` of the same refspecs, each step printed.
// Runs itself again on a private session bus, for a keyring of its own. Prints figures; asserts
// nothing.
#include "BenchStore.h"
#include "FastImportHistory.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "PublishRepositoryAction.h"
#include "TemporaryHTTPGitServer.h"
#include "TemporaryKeyring.h"
#include "VLAreaInitializers.h"
#include "VLGitActionController.h"
#include "VLGitBranchManager.h"
#include "VLGitPublishingRemotes.h"
#include "VLGitRepository.h"
#include "VLGitTagManager.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>

namespace {

// Each run publishes once through Velto and once by hand, to a fresh pair of bare repositories.
constexpr int Runs = 3;
// Environment variable that main sets for the child it starts. Its presence, whatever its value,
// selects the inner branch; without it the child would start yet another session.
constexpr char InnerRun[] = "VELTO_BENCH_PUBLISH_PRIVATE_BUS";

// Runs git in the folder, blocking for up to ten minutes, and returns its standard output. A
// non-zero exit is printed to stderr and the output still returned, so callers go on after a
// failure. Input is written and its channel closed when there is some: commands such as
// fast-import read until end of input and would otherwise keep waiting.
QByteArray run(const QStringList& arguments, const QString& folder, const QByteArray& input = {})
{
    QProcess git;
    git.setWorkingDirectory(folder);
    git.start(QStringLiteral("git"), arguments);
    if (!input.isEmpty()) {
        git.write(input);
        git.closeWriteChannel();
    }
    git.waitForFinished(600000);
    if (git.exitCode() != 0)
        std::fprintf(stderr, "git %s: %s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     git.readAllStandardError().constData());
    return git.readAllStandardOutput();
}

// Fractional milliseconds, since QElapsedTimer::elapsed() would round short steps to whole ones.
double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Swallows the response body, which libcurl would otherwise write to stdout among the figures. It
// must return the full byte count: libcurl takes any other number as a write error and ends the
// transfer.
size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Velto's own steps, timed: the time before the first one is the creation.
class TimedRemotes : public VLServicesPublishingRemotes {
public:
    // Adding the remote is the first step seen here, so the clock's reading on entry is the time
    // spent on everything before it. If the clock started with the action and this is called at 40
    // ms, creation is 40.0.
    void addRemote(const std::shared_ptr<VLGitRepository>& repository, const QString& name,
                   const QString& url, CompletionHandler completionHandler) override
    {
        creation = milliseconds(clock);
        m_remotes.addRemote(repository, name, url, timed(add, std::move(completionHandler)));
    }
    void reloadRemotes(const std::shared_ptr<VLGitRepository>& repository,
                       CompletionHandler completionHandler) override
    {
        m_remotes.reloadRemotes(repository, timed(reload, std::move(completionHandler)));
    }
    void push(const std::shared_ptr<VLGitRepository>& repository, const QString& remoteName,
              const QString& refSpec, CompletionHandler completionHandler) override
    {
        // The refspec picks the field: one starting with refs/heads/ counts as branches, anything
        // else as tags. A second push of the same kind in one run would replace the first one's
        // time, not add to it.
        double& step = refSpec.startsWith(QLatin1String("refs/heads/")) ? pushHeads : pushTags;
        m_remotes.push(repository, remoteName, refSpec, timed(step, std::move(completionHandler)));
    }

    // The bench restarts this clock right before each publish, and all steps are measured against
    // it. The fields keep the latest value written, so they are printed before the next round
    // begins.
    QElapsedTimer clock;
    double creation = 0, add = 0, reload = 0, pushHeads = 0, pushTags = 0;

private:
    // Notes the start when called, which is before the wrapped operation begins because arguments
    // are evaluated first. The returned handler stores the step's time and then passes the error
    // on; in that order, a following step started from the completion handler is not counted in
    // this one. It holds this and a reference to the field, so the object must outlive every
    // pending operation.
    CompletionHandler timed(double& step, CompletionHandler completionHandler)
    {
        const qint64 start = clock.nsecsElapsed();
        return [this, &step, start, completionHandler](const ErrorPtr& error) {
            step = double(clock.nsecsElapsed() - start) / 1e6;
            completionHandler(error);
        };
    }
    VLGitPublishingRemotes m_remotes;
};

int benchOnPrivateBus(int argc, char** argv)
{
    // The keyring keeps its files under HOME: a folder of the run's own.
    QTemporaryDir home;
    // Set before the store and the keyring are created, so that both, and the git runs started
    // later, see the temporary home instead of the user's own.
    qputenv("HOME", QFile::encodeName(home.path()));
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryKeyring keyring;
    if (!keyring.isReady()) {
        std::printf("no keyring: %s\n", qPrintable(keyring.failure()));
        return 1;
    }
    TemporaryHTTPGitServer gitServer{QString(), QString()};
    if (!gitServer.start()) {
        std::printf("no git server: %s\n", qPrintable(gitServer.error()));
        return 1;
    }
    std::mutex mutex;
    // Stands in for the service's creation request. It creates nothing on disk: each round makes
    // the bare repository first, and the reply merely points to it. The lambda refers to gitServer
    // and mutex, which are declared earlier and therefore destroyed after the server.
    LoopbackHTTPServer api([&](const LoopbackHTTPServer::Request& request) -> LoopbackHTTPServer::Reply {
        const std::lock_guard lock(mutex);
        const QString name =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("name")).toString();
        // The name is echoed from the request. For velto1, full_name is ada/velto1 and clone_url
        // ends in /git/velto1.git, the repository the round prepared, so the pushes that follow
        // reach the local git server.
        return {201, QJsonDocument(QJsonObject{{"id", 801},
                                               {"name", name},
                                               {"full_name", "ada/" + name},
                                               {"clone_url", gitServer.serverURL() + "/git/" + name + ".git"},
                                               {"private", true},
                                               {"html_url", "https://github.example.test/ada/" + name}})
                         .toJson()};
    });
    curl_global_init(CURL_GLOBAL_DEFAULT);
    VLAreaInitializers::install();
    // The raw pointer is taken before ownership moves to the shared remotes. It stays usable as
    // long as this object remains installed, which the rounds below rely on to start the clock and
    // read the steps.
    auto owned = std::make_unique<TimedRemotes>();
    TimedRemotes* remotes = owned.get();
    VLServicesPublishingRemotes::setSharedRemotes(std::move(owned));

    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    VLServiceAccountCredentials credentials(VLServiceType::GitHub);
    credentials.serviceAPIURL = api.url();
    credentials.username = QStringLiteral("ada");
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
    credentials.accessToken = QStringLiteral("ghp-bench");
    ErrorPtr error;
    const auto account = VLServiceAccountManager(ManagedObjectContext::mainContext())
                             .createServiceAccountFromServiceAccountCredentials(credentials, &error);
    if (!account) {
        std::printf("no account: %s\n", qPrintable(error ? error->debugDescription() : QString()));
        return 1;
    }
    // Requests for this account go to the loopback server. The ID and the valid flag are set by
    // hand here, not read from a server's answer.
    account->service()->setApiURL(api.url());
    account->setAccountID(QStringLiteral("7"));
    account->setValid(true);
    context.save(&error);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shop"));
    run({"init", "-q", "-b", "main", path}, folder.path());
    // fast-import writes objects and refs but neither index nor working tree. The hard reset after
    // it checks out main, so the repository does not look as if every file had been deleted.
    run({"fast-import", "--quiet"}, path, makeMergedHistoryStream(10000));
    run({"reset", "-q", "--hard", "main"}, path);
    // Collects up to 100 create commands, one for each commit behind the tip of main, and hands
    // them to a single update-ref run instead of starting git once per tag. The tags are
    // lightweight, pointing straight at commits. The output's last newline leaves an empty entry
    // after the split, which the isEmpty check drops.
    QByteArray tags;
    const QList<QByteArray> hashes =
        run({"rev-list", "--max-count=100", "--skip=1", "main"}, path).split('\n');
    for (int index = 0; index < 100 && index < hashes.size(); ++index)
        if (!hashes[index].isEmpty())
            tags += "create refs/tags/bench-" + QByteArray::number(index) + ' ' + hashes[index] + '\n';
    run({"update-ref", "--stdin"}, path, tags);
    const QByteArray refCounts = run({"for-each-ref", "--format=%(refname)"}, path);
    // for-each-ref prints one line per ref, so the number of newlines is the number of refs.
    std::printf("repository: %s commits, %lld refs\n",
                run({"rev-list", "--count", "--all"}, path).trimmed().constData(),
                qlonglong(refCounts.count('\n')));

    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    context.save(&error);
    // An empty optional means still running; one holding a null error means ended without an
    // error. A plain ErrorPtr could not tell the two apart. Both reloads are waited for here, so
    // they do not run into the first round's time.
    std::optional<ErrorPtr> branches, tagsLoaded;
    VLGitBranchManager::managerWithRepository(repository)
        ->reloadWithCompletionHandler([&](const ErrorPtr& ended) { branches = ended; });
    VLGitTagManager::managerWithRepository(repository)
        ->reloadWithCompletionHandler([&](const ErrorPtr& ended) { tagsLoaded = ended; });
    pumpMainQueueUntil([&] { return branches && tagsLoaded; }, 120000);
    drainMainQueue();

    // One handle serves all rounds. Options stay set between transfers, so the write function is
    // given once, while the URL, headers and body are replaced each round.
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    for (int round = 1; round <= Runs; ++round) {
        // Velto: the publish action as Working Copy ▸ Publish… performs it.
        const QString veltoName = QStringLiteral("velto%1").arg(round);
        gitServer.makeRepository(veltoName + QStringLiteral(".git"));
        // By default git http-backend accepts pushes from authenticated clients alone; this
        // setting lets the unauthenticated pushes of the bench through. It is done before the
        // clock starts, like the creation of the bare repository.
        run({"config", "http.receivepack", "true"},
            gitServer.repositoryPath(veltoName + QStringLiteral(".git")));
        VLServiceRepositoryCreationInfo info;
        info.name = veltoName;
        const auto action = std::make_shared<PublishRepositoryAction>(repository, info, veltoName, account);
        std::optional<ErrorPtr> outcome;
        // Started immediately before the action, because TimedRemotes reads the creation time off
        // this same clock.
        remotes->clock.start();
        VLGitActionController::sharedControllerForRepository(repository)
            ->performAction(action, [&](const ErrorPtr& ended) { outcome = ended; });
        pumpMainQueueUntil([&] { return outcome.has_value(); }, 600000);
        // Read as soon as the outcome is in, before the main queue is drained, so work left over
        // from the action is not counted.
        const double velto = milliseconds(remotes->clock);
        drainMainQueue();
        // A failed publish is reported and the round goes on, so its figures are still printed
        // below this message.
        if (outcome && *outcome)
            std::printf("publish failed: %s\n", qPrintable((*outcome)->debugDescription()));

        // The same work by hand: the creation request, git remote add, the two pushes.
        const QString plainName = QStringLiteral("plain%1").arg(round);
        gitServer.makeRepository(plainName + QStringLiteral(".git"));
        run({"config", "http.receivepack", "true"},
            gitServer.repositoryPath(plainName + QStringLiteral(".git")));
        QElapsedTimer plain;
        plain.start();
        const QByteArray body = R"({"name":")" + plainName.toUtf8() + R"(","private":true})";
        const QByteArray url = api.url().toString().toUtf8() + "/user/repos";
        curl_slist* headers = curl_slist_append(nullptr, "Authorization: Bearer ghp-bench");
        headers = curl_slist_append(headers, "Content-Type: application/json");
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // libcurl does not copy the POST body or the header list, so both must live until the
        // transfer ends; the list is freed after curl_easy_perform. Setting the body also makes
        // the request a POST.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_perform(easy);
        curl_slist_free_all(headers);
        const double plainCreation = milliseconds(plain);
        const QString cloneURL =
            gitServer.serverURL() + QStringLiteral("/git/") + plainName + QStringLiteral(".git");
        run({"remote", "add", "--", plainName, cloneURL}, path);
        // Each step is the clock's reading minus the steps before it. Readings of 5, 9, 509 and
        // 559 ms give 5 for creation, 4 for the remote, 500 for branches and 50 for tags.
        const double plainAdd = milliseconds(plain) - plainCreation;
        // QProcess starts git without a shell, so the asterisks reach git as refspec wildcards.
        // Remote-tracking refs from earlier rounds lie outside refs/heads and refs/tags, so each
        // round pushes the same refs.
        run({"push", "--end-of-options", plainName, "refs/heads/*:refs/heads/*"}, path);
        const double plainHeads = milliseconds(plain) - plainCreation - plainAdd;
        run({"push", "--end-of-options", plainName, "refs/tags/*:refs/tags/*"}, path);
        const double plainTotal = milliseconds(plain);
        const double plainTags = plainTotal - plainCreation - plainAdd - plainHeads;

        std::printf(
            "run %d: Velto %8.1f ms (create %6.1f, add remote %6.1f, reload remotes %6.1f, push branches "
            "%7.1f, push tags %7.1f)\n",
            round, velto, remotes->creation, remotes->add, remotes->reload, remotes->pushHeads,
            remotes->pushTags);
        // The plain steps add up to their total by construction. Velto's need not, as time between
        // its steps belongs to none of them. The ratio divides the totals: 900 ms against 600 ms
        // prints 1.50x, and above 1 Velto is the slower.
        std::printf(
            "       plain %8.1f ms (create %6.1f, add remote %6.1f, push branches %7.1f, push tags %7.1f): "
            "%.2fx\n",
            plainTotal, plainCreation, plainAdd, plainHeads, plainTags, velto / plainTotal);
    }
    curl_easy_cleanup(easy);
    curl_global_cleanup();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before anything else is set up, so the child goes straight to the bench and never
    // builds the QCoreApplication below.
    if (qEnvironmentVariableIsSet(InnerRun))
        return benchOnPrivateBus(argc, argv);
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (dbus.isEmpty()) {
        std::printf("dbus-run-session is not installed\n");
        return 1;
    }
    QCoreApplication application(argc, argv);
    QProcess inner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InnerRun), QStringLiteral("1"));
    inner.setProcessEnvironment(environment);
    // The child's output goes straight to this process's own, so the figures appear as they are
    // printed.
    inner.setProcessChannelMode(QProcess::ForwardedChannels);
    inner.start(dbus, {QStringLiteral("--"), QCoreApplication::applicationFilePath()});
    // No time limit, since the inner run takes as long as its rounds do. dbus-run-session exits
    // with the status of the program it ran, so a failure inside becomes this process's exit code.
    inner.waitForFinished(-1);
    return inner.exitCode();
}
