/*
 * Sets up a pull request both in git and in the main context's records, so that code reading
 * either finds the same range. The static helpers write the fast-import stream; the constructor
 * imports it, reads the tips of main and topic, adds an origin with matching remote refs, then
 * links repository, remote, service repository and pull request before one save. gitMilliseconds()
 * times plain git on the same repository for comparison.
 */
#include "BenchPullRequestRange.h"

#include "GitArguments.h"
#include "GitRunner.h"
#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QUrl>
#include <algorithm>
#include <thread>

// Each data length must be the exact byte count of what follows, or fast-import misreads the rest
// of the stream. Mark 12 gives the subject "Change 12" and so "data 9". With `from` 0 no parent
// line is written, which starts a new root only on a ref the stream has not used yet; on an
// existing one fast-import continues from its tip.
QByteArray BenchPullRequestRange::commitBlock(const char* ref, int mark, int from, qint64 time,
                                              const QByteArray& files)
{
    const QByteArray stamp = QByteArray::number(time) + " +0000";
    const QByteArray subject = "Change " + QByteArray::number(mark);
    QByteArray text = "commit " + QByteArray(ref) + "\nmark :" + QByteArray::number(mark) +
                      "\nauthor Ada <ada@example.test> " + stamp + "\ncommitter Ada <ada@example.test> " + stamp +
                      "\ndata " + QByteArray::number(subject.size()) + "\n" + subject + "\n";
    if (from)
        text += "from :" + QByteArray::number(from) + "\n";
    return text + files + "\n";
}

QByteArray BenchPullRequestRange::inlineFile(const QByteArray& path, const QByteArray& contents)
{
    return "M 644 inline " + path + "\ndata " + QByteArray::number(contents.size()) + "\n" + contents + "\n";
}

double BenchPullRequestRange::median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    // Needs at least one value. For an even count this is the upper of the two middle values: 4
    // values give index 2, the third smallest. The list is a copy, so the caller's order stays.
    return values.at(values.size() / 2);
}

// Members are initialized in the order the class declares them: the temporary folder first, then
// the import that fills it, then the two hashes read from the result. Moving the hashes ahead of
// m_gitRepository would run rev-parse before the repository exists.
BenchPullRequestRange::BenchPullRequestRange(const QByteArray& stream,
                                             std::shared_ptr<VLServiceAccount> account)
    : m_gitRepository(ZODivRepository::repositoryWithPath(m_temporary.makeRepositoryFromFastImport(stream)))
    , m_baseHash(QString::fromLatin1(m_temporary.git({"rev-parse", "main"}, "repo").trimmed()))
    , m_headHash(QString::fromLatin1(m_temporary.git({"rev-parse", "topic"}, "repo").trimmed()))
{
    // A window reads the remotes and their branches from git again.
    const QString originURL = QStringLiteral("https://gitlab.example.test/ada/tool.git");
    // The remote refs are written directly with update-ref, so the origin's address is never
    // fetched from here.
    m_temporary.git({"remote", "add", "origin", originURL}, "repo");
    m_temporary.git({"update-ref", "refs/remotes/origin/main", m_baseHash}, "repo");
    m_temporary.git({"update-ref", "refs/remotes/origin/topic", m_headHash}, "repo");
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ErrorPtr error;
    m_repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(m_temporary.path("repo")), context);
    // An account passed in brings its own service; only without one is the public GitLab service
    // used.
    if (!account) {
        const auto service =
            VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, context, &error);
        account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    }
    const auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), account);
    auto origin = context.insert<VLGitRemote>();
    origin->setName(QStringLiteral("origin"));
    origin->setURL(originURL);
    m_repository->addToMany(QStringLiteral("remotes"), origin);
    origin->setServiceRepository(tool);
    auto remoteMain = context.insert<VLGitRemoteBranch>();
    remoteMain->setFullRefName(QStringLiteral("refs/remotes/origin/main"));
    remoteMain->setCommitHash(m_baseHash);
    origin->addToMany(QStringLiteral("branches"), remoteMain);
    m_pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
        QStringLiteral("1"), account, 1, QDateTime::currentDateTimeUtc(), tool, context);
    m_pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
        QStringLiteral("topic"), m_headHash, account, tool, context));
    m_pullRequest->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
        QStringLiteral("main"), QString(), nullptr, tool, context));
    context.save(&error);
}

double BenchPullRequestRange::gitMilliseconds(const GitArguments& arguments) const
{
    double milliseconds = 0;
    // The join below makes this call block, which is why the lambda can capture locals by
    // reference and write the result without a lock. The timer starts inside the thread, so
    // starting the thread is not counted. The result stays 0 when the request cannot be made.
    std::thread worker([&] {
        ErrorPtr error;
        std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
            m_gitRepository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, &error);
        if (!request)
            return;
        request->standardOutputHandler = [](const QByteArray&) {};
        QElapsedTimer timer;
        timer.start();
        GitRunner::run(*request);
        milliseconds = double(timer.nsecsElapsed()) / 1e6;
    });
    worker.join();
    return milliseconds;
}
