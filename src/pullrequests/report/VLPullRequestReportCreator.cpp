/*
 * Builds a diagnostic report about one pull request: the repository's branches, whether base and
 * head can be found, the fork ref, the service's own record with its texts taken out, and whether
 * the head commit exists locally. Creation is a chain of asynchronous steps on the main thread:
 * local entries, fork refs, API request, head commit check, then the completion handler. Each step
 * adds to the one shared report and starts the next, and a step that cannot get its data passes on
 * without it. Callbacks hold the creator weakly, so the chain ends without calling the handler
 * once the creator is gone.
 */
#include "VLPullRequestReportCreator.h"

#include "Assert.h"
#include "AzureDevOpsAPIPullRequests.h"
#include "BitbucketAPIPullRequests.h"
#include "GitHubAPIPullRequests.h"
#include "GitLabAPIPullRequests.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "StashAPIPullRequests.h"
#include "VLGitBranch.h"
#include "VLGitHistoryManager.h"
#include "VLGitRefManager.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLSecretRedactor.h"
#include "VLService.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestForkSource.h"
#include "VLServiceRepository.h"

#include <QJsonValue>

namespace {

constexpr char Redacted[] = "REDACTED";

// The fields that carry what people wrote, as each service names them: the title, the
// description, and the copies the service renders of them.
QStringList textFieldsOfServiceType(VLServiceType serviceType)
{
    // The order matters: the first two entries have to be the title and the description, because
    // redactedAPIResponse writes those two even when the record lacks them.
    switch (apiFamily(serviceType)) {
    case VLServiceAPIFamily::GitHub:
        return {QStringLiteral("title"), QStringLiteral("body"), QStringLiteral("body_html"),
                QStringLiteral("body_text")};
    case VLServiceAPIFamily::GitLab:
        return {QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("title_html"),
                QStringLiteral("description_html")};
    case VLServiceAPIFamily::Bitbucket:
        return {QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("summary"),
                QStringLiteral("rendered")};
    // Families without a case of their own, Stash and Azure DevOps among them, use just these two
    // names.
    default:
        return {QStringLiteral("title"), QStringLiteral("description")};
    }
}

// Turns a deleted record into null, so that one test covers both a missing and a deleted record.
std::shared_ptr<ManagedObject> live(const std::shared_ptr<ManagedObject>& record)
{
    return record && !record->isDeleted() ? record : nullptr;
}

} // namespace

VLPullRequestReportCreator::VLPullRequestReportCreator(std::shared_ptr<VLServicePullRequest> pullRequest,
                                                       std::shared_ptr<VLGitRepository> repository)
    : m_pullRequest(std::move(pullRequest))
    , m_repository(std::move(repository))
{
    // The parameters have been moved from by now, so the checks have to look at the members.
    VL_PARAMETER_ASSERT(m_pullRequest, "pullRequest");
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

// Number 42 of a service named "Work/Git" gives "Work-Git-PullRequest-42-report.json". Without an
// author, a service or a service name, the prefix is dropped and "PullRequest-42-report.json"
// remains.
QString VLPullRequestReportCreator::reportFileName(const VLServicePullRequest& pullRequest)
{
    const auto author = pullRequest.user();
    const auto service = author ? author->service() : nullptr;
    // Bitbucket and Bitbucket Server give no number (-1): their pull requests go by their ID, which
    // keeps one pull request's report from taking another's name.
    const QString number =
        pullRequest.number() == -1 ? pullRequest.identifier() : QString::number(pullRequest.number());
    const QString name = QStringLiteral("PullRequest-%1-report.json").arg(number);
    if (!service || service->name().isEmpty())
        return name;
    // The service's name is the user's own text: no folder part may come of it.
    QString prefix = service->name();
    prefix.replace(QLatin1Char('/'), QLatin1Char('-'));
    return prefix + QLatin1Char('-') + name;
}

// Replaces the text fields first, then passes the whole record through the general redactor for
// what other fields may hold. A GitHub record with body_html but no body_text gets "REDACTED" for
// title, body and body_html, and no body_text is added. Inserting replaces the whole value, also
// where a field holds an object.
QVariantMap VLPullRequestReportCreator::redactedAPIResponse(VLServiceType serviceType, const QJsonObject& record)
{
    QJsonObject redacted = record;
    const QStringList fields = textFieldsOfServiceType(serviceType);
    for (const QString& field : fields) {
        // Title and description are always there, so a reader sees that they were taken out.
        if (redacted.contains(field) || field == fields.at(0) || field == fields.at(1))
            redacted.insert(field, QLatin1String(Redacted));
    }
    return VLSecretRedactor::redactedValue(redacted.toVariantMap()).toMap();
}

// Call this on the main thread, with the creator owned by a shared pointer that the caller keeps
// until the handler runs. Otherwise the weak pointer cannot be locked and the steps after the
// local entries do not happen.
void VLPullRequestReportCreator::createReportWithCompletionHandler(CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    m_completionHandler = std::move(completionHandler);
    m_report.clear();
    addLocalEntries();
    const std::weak_ptr<VLPullRequestReportCreator> weak = weak_from_this();
    // The error is not looked at: the report goes on with the map it was given, and a ref missing
    // there leaves the fork entry empty.
    VLGitRefManager::managerWithRepository(m_repository)
        ->loadAllPullRequestForkRefNames([weak](const QMap<QString, QString>& objectHashesByRefName, const ErrorPtr&) {
            // The next steps touch the report and the pull request, so they run on the main queue.
            // The map is copied into the queued step because the reference belongs to the
            // callback.
            MainQueue::async([weak, objectHashesByRefName] {
                if (const auto self = weak.lock()) {
                    self->addForkDataRef(objectHashesByRefName);
                    self->requestAPIResponse();
                }
            });
        });
}

void VLPullRequestReportCreator::addLocalEntries()
{
    QVariantList remoteBranches;
    for (const auto& branch : m_repository->allRemoteBranchesSortedByRelevance())
        remoteBranches.append(branch->dictionaryRepresentation());
    QVariantList localBranches;
    for (const auto& branch : m_repository->allBranchesSortedByName())
        localBranches.append(branch->dictionaryRepresentation());
    m_report.insert(QStringLiteral("remoteBranches"), remoteBranches);
    m_report.insert(QStringLiteral("localBranches"), localBranches);
    // The empty map keeps the key in the report when no fork ref is found later.
    m_report.insert(QStringLiteral("forkDataRefs"), QVariantMap());
    const auto base = m_pullRequest->baseBranch();
    const auto head = m_pullRequest->branch();
    // The && reduces the branch that was found to true or false, so the report holds the answer
    // and not the branch itself. A pull request without a base gives false.
    m_report.insert(QStringLiteral("baseBranchCanBeFound"), base && base->remoteBranchInRepository(*m_repository));
    m_report.insert(QStringLiteral("headBranchCanBeFound"), head && head->remoteBranchInRepository(*m_repository));
}

void VLPullRequestReportCreator::addForkDataRef(const QMap<QString, QString>& objectHashesByRefName)
{
    // The pull request may have been deleted while the refs were loading, so this is tested again
    // here and in each later step. A ref unknown to the map yields an empty hash and adds nothing.
    const QString refName = m_pullRequest->isDeleted() ? QString() : m_pullRequest->forkDataRefName();
    const QString commitHash = refName.isEmpty() ? QString() : objectHashesByRefName.value(refName);
    if (!commitHash.isEmpty())
        m_report.insert(QStringLiteral("forkDataRefs"), QVariantMap{{QStringLiteral("refName"), refName},
                                                                     {QStringLiteral("commitHash"), commitHash}});
}

// Each way through either starts one request, whose completion continues the chain, or calls
// checkHeadCommit directly. A new case has to do one of the two, or the completion handler is not
// reached.
void VLPullRequestReportCreator::requestAPIResponse()
{
    const auto serviceRepository = m_pullRequest->isDeleted() ? nullptr : m_pullRequest->repository();
    const auto account = serviceRepository ? serviceRepository->configuredAccount() : nullptr;
    const auto owner = serviceRepository ? serviceRepository->account() : nullptr;
    const auto author = m_pullRequest->isDeleted() ? nullptr : m_pullRequest->user();
    const auto service = author ? author->service() : nullptr;
    const auto context = m_pullRequest->managedObjectContext();
    // Any of these can be missing or deleted by the time the refs have loaded. The report then
    // goes on without the service's answer.
    if (!live(account) || !live(owner) || !live(service) || !context) {
        checkHeadCommit();
        return;
    }
    const std::optional<VLServiceAccountCredentials> credentials =
        VLServiceAccountCredentials::serviceAccountCredentialsForServiceAccountWithID(account->objectID(), *context,
                                                                                    nullptr);
    if (!credentials) {
        checkHeadCommit();
        return;
    }
    const VLServiceType serviceType = service->type();
    const std::weak_ptr<VLPullRequestReportCreator> weak = weak_from_this();
    // A null response and one with an error both become an empty record. The record is copied out
    // before the hop to the main queue, so the queued step does not depend on the response still
    // existing.
    const auto completion = [weak, serviceType](const HostingAPIResponse<QJsonObject>* response) {
        std::optional<QJsonObject> record;
        if (response && !response->hasError())
            record = response->result;
        MainQueue::async([weak, serviceType, record] {
            if (const auto self = weak.lock())
                self->didReceiveAPIResponse(serviceType, record);
        });
    };
    const QString name = serviceRepository->name();
    const qint64 number = m_pullRequest->number();
    // Bitbucket and Bitbucket Server give no number: they address a pull request by its ID.
    const qint64 pullRequestID = m_pullRequest->identifier().toLongLong();
    // GitSwarm speaks GitLab's API but keeps no pull requests.
    switch (serviceType == VLServiceType::GitSwarm ? VLServiceAPIFamily::None : apiFamily(serviceType)) {
    case VLServiceAPIFamily::GitHub:
        GitHubAPIPullRequests(VLServiceAPIClientFactory::gitHubAPIClient(*credentials))
            .fetchPullRequestRecordForRepository(owner->username(), name, number, completion);
        return;
    case VLServiceAPIFamily::GitLab:
        GitLabAPIPullRequests(VLServiceAPIClientFactory::gitLabAPIClient(*credentials))
            .fetchPullRequestRecordForProject(owner->username(), name, number, completion);
        return;
    case VLServiceAPIFamily::Bitbucket:
        // The account's ID is preferred, and the username stands in when no ID is stored.
        BitbucketAPIPullRequests(VLServiceAPIClientFactory::bitbucketAPIClient(*credentials))
            .fetchPullRequestRecordForUserWithUserID(owner->accountID().isEmpty() ? owner->username()
                                                                                  : owner->accountID(),
                                                     name, pullRequestID, completion);
        return;
    case VLServiceAPIFamily::Stash: {
        // A project's repository is named by the project's key, a personal one by "~" and its user.
        const bool isProject =
            owner->type() == VLServiceAccountType::Organization && !owner->slug().isEmpty();
        // An organization with the slug "PRJ" is asked for as "PRJ", the user ada as "~ada". An
        // organization without a slug takes the second form as well.
        StashAPIPullRequests(VLServiceAPIClientFactory::stashAPIClient(*credentials))
            .fetchPullRequestRecordForProjectWithName(isProject ? owner->slug()
                                                                : QStringLiteral("~") + owner->username(),
                                                      name, pullRequestID, completion);
        return;
    }
    case VLServiceAPIFamily::AzureDevOps:
        // A repository is named within its project, the owner, by the project's ID.
        AzureDevOpsAPIPullRequests(VLServiceAPIClientFactory::azureDevOpsAPIClient(*credentials))
            .fetchPullRequestRecordForProjectID(owner->accountID(), name, m_pullRequest->identifier(), completion);
        return;
    default:
        // Beanstalk, GitSwarm and custom services keep no pull requests.
        checkHeadCommit();
        return;
    }
}

void VLPullRequestReportCreator::didReceiveAPIResponse(VLServiceType serviceType,
                                                       const std::optional<QJsonObject>& record)
{
    // The key is there only when the service answered, so a reader can tell a failed or skipped
    // request from an empty record.
    if (record)
        m_report.insert(QStringLiteral("apiResponse"), redactedAPIResponse(serviceType, *record));
    else
        m_report.remove(QStringLiteral("apiResponse"));
    checkHeadCommit();
}

void VLPullRequestReportCreator::checkHeadCommit()
{
    const auto head = m_pullRequest->isDeleted() ? nullptr : m_pullRequest->branch();
    const QString hash = head ? head->commitHash() : QString();
    // The service's hash reaches git only as a hash.
    if (!VLServicePullRequestForkSource::isServiceCommitHash(hash)) {
        // Without a usable hash git is not asked, and the report says false just as it does for a
        // commit that was not found.
        finish(false);
        return;
    }
    const std::weak_ptr<VLPullRequestReportCreator> weak = weak_from_this();
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->existsCommitWithRevision(hash, [weak](bool exists, const ErrorPtr&) {
            MainQueue::async([weak, exists] {
                if (const auto self = weak.lock())
                    self->finish(exists);
            });
        });
}

void VLPullRequestReportCreator::finish(bool commitHashExistsLocally)
{
    m_report.insert(QStringLiteral("commitHashExistsLocally"), commitHashExistsLocally);
    // The handler is taken out of the member before it is called, so a second finish would find
    // none and call nothing. What the handler captured is also let go when this call ends.
    if (const CompletionHandler handler = std::exchange(m_completionHandler, {}))
        handler(m_report);
}
