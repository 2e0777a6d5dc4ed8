/*
 * Carries one write verb from stored records to the service and back into the store. Before
 * execution the records are found by ID, checked and copied into m_target, and m_writer is
 * created; execute() relies on both. It then sends the subclass's request, waits for
 * didReceiveAnswer(), and hands an accepted result to storeResult(), which finds the records again
 * and lets the subclass apply its change. m_mutex guards the result, the changeset and the reload
 * flag, which callers may read from other threads.
 */
#include "VLServicePullRequestWriteOperation.h"

#include "ManagedObjectContext.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceErrors.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServicePullRequestErrorMessages.h"
#include "VLServicePullRequestLookup.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>

namespace {

using Verb = VLServicePullRequestWriteVerb;

QString tr(const char* text)
{
    return QCoreApplication::translate("VLServicePullRequestWriteOperation", text);
}

// Creating is the one verb that starts from the repository alone; its pull request ID may stay
// null.
bool needsPullRequest(Verb verb)
{
    return verb != Verb::CreatePullRequest;
}

// Also decides in didReceiveAnswer() whether a 404 is taken to mean that the comment is gone.
bool needsComment(Verb verb)
{
    return verb == Verb::ReplyToComment || verb == Verb::EditComment || verb == Verb::DeleteComment;
}

bool isGitLab(VLServiceType type)
{
    return type == VLServiceType::GitLab || type == VLServiceType::GitLabCEEE ||
           type == VLServiceType::GitSwarm;
}

} // namespace

// The pull request and comment IDs may be null for verbs that need neither. A null ID is not
// looked up, and validateWrite() ends the operation if the verb needed the record.
VLServicePullRequestWriteOperation::VLServicePullRequestWriteOperation(
    std::shared_ptr<ManagedObjectContext> context, VLServicePullRequestWriteVerb verb,
    const ObjectID& serviceAccountID, const ObjectID& serviceRepositoryID,
    const ObjectID& servicePullRequestID, const ObjectID& servicePullRequestCommentID)
    : VLServiceRepositoryOperation(std::move(context), serviceAccountID, serviceRepositoryID)
    , m_verb(verb)
    , m_servicePullRequestID(servicePullRequestID)
    , m_servicePullRequestCommentID(servicePullRequestCommentID)
{
}

VLServicePullRequestWriteOperation::~VLServicePullRequestWriteOperation() = default;

// Answers from the service type alone, without an operation or credentials. Replying is the verb
// that GitHub and GitLab lack here; a type of an unlisted family writes nothing. validateWrite()
// asks the writer itself once more before sending.
bool VLServicePullRequestWriteOperation::serviceTypeWrites(VLServiceType type,
                                                           VLServicePullRequestWriteVerb verb)
{
    switch (apiFamily(type)) {
    case VLServiceAPIFamily::GitHub:
    case VLServiceAPIFamily::GitLab:
        return verb != Verb::ReplyToComment;
    case VLServiceAPIFamily::Bitbucket:
    case VLServiceAPIFamily::Stash:
    case VLServiceAPIFamily::AzureDevOps:
        return true;
    default:
        return false;
    }
}

// Also opens the log line that execute() writes when an accepted answer could not be stored.
QString VLServicePullRequestWriteOperation::title() const
{
    switch (m_verb) {
    case Verb::CreatePullRequest:
        return tr("Create Pull Request");
    case Verb::MergePullRequest:
        return tr("Merge Pull Request");
    case Verb::ClosePullRequest:
        return tr("Close Pull Request");
    case Verb::EditPullRequest:
        return tr("Edit Pull Request");
    case Verb::CreateComment:
        return tr("Create Pull Request Comment");
    case Verb::ReplyToComment:
        return tr("Reply to Pull Request Comment");
    case Verb::EditComment:
        return tr("Edit Pull Request Comment");
    case Verb::DeleteComment:
        return tr("Delete Pull Request Comment");
    }
    return {};
}

// Returns a copy made under the lock, so the caller's changeset does not change while it is being
// read.
std::optional<VLUpdateChangeset> VLServicePullRequestWriteOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

// Stays true when storing failed or a cancel came after the answer. Together with needsReload() it
// tells "done there, not stored here" from "not done".
bool VLServicePullRequestWriteOperation::wasAccepted() const
{
    std::lock_guard lock(m_mutex);
    return m_result.has_value();
}

bool VLServicePullRequestWriteOperation::needsReload() const
{
    std::lock_guard lock(m_mutex);
    return m_needsReload;
}

// Takes m_mutex, which is not recursive, so it must not be called with that lock held. execute()
// sets the flag directly where it already holds the lock.
void VLServicePullRequestWriteOperation::setNeedsReload()
{
    std::lock_guard lock(m_mutex);
    m_needsReload = true;
}

// Before validateWrite() has filled the target, the names are empty and the number is 0. The
// creation info keeps its default here, since the target fields used hold nothing about it.
VLServicePullRequestWriteInfo VLServicePullRequestWriteOperation::writeInfo() const
{
    VLServicePullRequestWriteInfo info;
    info.verb = m_verb;
    info.serviceRepositoryOwner = m_target.ownerName;
    info.serviceRepositoryName = m_target.repositoryName;
    info.servicePullRequestNumber = m_target.displayNumber;
    return info;
}

ErrorPtr VLServicePullRequestWriteOperation::nothingSentError(const VLServicePullRequestWriteInfo& info,
                                                              const QString& reason)
{
    return VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceInvalidRequestError,
        {{QString::fromLatin1(ErrorDescriptionKey),
          VLServicePullRequestErrorMessages::messageText(
              int(VLServiceErrorCode::VLServiceInvalidRequestError), info)},
         {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

QString VLServicePullRequestWriteOperation::pullRequestGoneReason()
{
    return tr("The pull request is no longer stored. Reload the pull requests and try again.");
}

// With number 7 the result is 7; with number -1 and identifier "42" it is 42. An identifier that
// is not numeric gives 0.
qint64 VLServicePullRequestWriteOperation::displayNumber(const VLServicePullRequest& pullRequest)
{
    // Bitbucket and Bitbucket Server give no number (-1); their pages number a pull request by its
    // ID, which "#-1" would not tell.
    return pullRequest.number() == -1 ? pullRequest.identifier().toLongLong() : pullRequest.number();
}

// Absent records come back as null pointers, and each caller decides which of them it needs. Must
// run inside the context, as both callers do through performAndWait(). The pointers belong to that
// context and are not kept beyond the block.
VLServicePullRequestWriteOperation::Records
VLServicePullRequestWriteOperation::findRecords(ManagedObjectContext& context, ErrorPtr* error) const
{
    Records records;
    records.account =
        std::dynamic_pointer_cast<VLServiceAccount>(context.existingObjectWithID(serviceAccountID(), error));
    records.repository = std::dynamic_pointer_cast<VLServiceRepository>(
        context.existingObjectWithID(serviceRepositoryID(), error));
    // The owner is the account the repository belongs to, which need not be the account that signs
    // the request.
    if (records.repository) {
        records.owner = records.repository->account();
        records.service = records.repository->service();
    }
    if (!m_servicePullRequestID.isNull())
        records.pullRequest =
            VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, error);
    // A record marked as deleted in this context can still be found by its ID, so it is treated
    // here as gone.
    if (records.pullRequest && records.pullRequest->isDeleted())
        records.pullRequest.reset();
    if (!m_servicePullRequestCommentID.isNull())
        records.comment = std::dynamic_pointer_cast<VLServicePullRequestComment>(
            context.existingObjectWithID(m_servicePullRequestCommentID, error));
    if (records.comment && records.comment->isDeleted())
        records.comment.reset();
    return records;
}

// Checks run from the account down to the comment, and the first that fails supplies the reason.
// Later steps dereference what earlier ones proved present, so the order matters. An empty reason
// at the end means the request may be sent.
ErrorPtr VLServicePullRequestWriteOperation::validateWrite()
{
    QString reason;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const Records records = findRecords(context, nullptr);
        // Set ahead of the checks, so that an error from any of them can still name the pull
        // request.
        if (records.pullRequest)
            m_target.displayNumber = displayNumber(*records.pullRequest);
        if (!records.account) {
            reason = tr("The account is no longer set up in Velto.");
            return;
        }
        if (!records.account->isInitialized() || !records.account->isValid()) {
            reason = tr("The account “%1” is not valid. Sign in again in the Services window.")
                         .arg(records.account->username());
            return;
        }
        if (!records.repository || !records.owner || !records.service) {
            reason = tr("The repository is no longer stored. Reload the repositories of the account.");
            return;
        }
        // A pull request that has lost its repository or its author counts as gone too.
        if (needsPullRequest(m_verb) &&
            (!records.pullRequest || !records.pullRequest->repository() || !records.pullRequest->user())) {
            reason = pullRequestGoneReason();
            return;
        }
        if (needsComment(m_verb) && !records.comment) {
            reason = tr("The comment is no longer stored. Reload the conversation and try again.");
            return;
        }
        // A Bitbucket Server project with username "Platform Team" and slug "PLAT" is addressed as
        // "PLAT". A user's own repository, or a project without a slug, goes by the username.
        const VLServiceType type = records.service->type();
        // A Bitbucket Server project is named by its slug (its key).
        m_target.ownerName = type == VLServiceType::Stash &&
                                     records.owner->type() != VLServiceAccountType::User &&
                                     !records.owner->slug().isEmpty()
                                 ? records.owner->slug()
                                 : records.owner->username();
        m_target.ownerAccountID = records.owner->accountID();
        m_target.ownerType = records.owner->type();
        m_target.repositoryName = records.repository->name();
        if (const auto& pullRequest = records.pullRequest) {
            // A version 3 GitLab server, Bitbucket and Bitbucket Server address a pull request by
            // its ID.
            const bool byIdentifier =
                (isGitLab(type) && serviceAccountCredentials().serviceAPIVersion == 3) ||
                type == VLServiceType::Bitbucket || type == VLServiceType::Stash ||
                type == VLServiceType::AzureDevOps || type == VLServiceType::AzureDevOpsServer;
            // For a pull request with identifier "9001" and number 12, a version 3 GitLab server
            // and Azure DevOps get 9001, while GitHub and later GitLab versions get 12. This is
            // the request's number; the texts use displayNumber.
            m_target.pullRequestNumber =
                byIdentifier ? pullRequest->identifier().toLongLong() : pullRequest->number();
            // The version and head commit are those stored now, before sending. If the service has
            // moved on since, it can refuse with the conflict that didReceiveAnswer() answers with
            // a reload.
            m_target.pullRequestVersion = pullRequest->version();
            if (const auto head = pullRequest->branch())
                m_target.headCommitHash = head->commitHash();
        }
        if (const auto& comment = records.comment) {
            // A thread's comment is named by the thread and its ID within it.
            const bool inThread = !comment->threadID().isEmpty();
            // A comment with thread "8" and ID "2" within it gives commentID 2 and commentThreadID
            // "8". One without a thread and with identifier "55" gives 55 and an empty thread ID.
            m_target.commentID = (inThread ? comment->threadCommentID() : comment->identifier()).toLongLong();
            m_target.commentThreadID = comment->threadID();
            m_target.commentVersion = comment->version();
        }
        // Created last, once the service and the credentials are known. The reason below covers
        // both a type without a writer and a writer without this verb.
        m_writer = VLServicePullRequestWriter::writerForServiceType(records.service->type(),
                                                                    serviceAccountCredentials());
        if (!m_writer || !m_writer->writes(m_verb))
            reason = tr("The service of the repository does not offer this.");
    });
    return reason.isEmpty() ? nullptr : nothingSentError(writeInfo(), reason);
}

// The base class goes first because it provides the credentials that validateWrite() reads.
// Without them, nothing further is checked here.
void VLServicePullRequestWriteOperation::operationWillExecute()
{
    VLServiceRepositoryOperation::operationWillExecute();
    if (!hasServiceAccountCredentials())
        return;
    if (const ErrorPtr error = validateWrite())
        finishWithError(error);
}

// Each path ends in setLoaded(), which releases the wait in execute(). A null response leaves
// neither result nor error, so execute() then returns without touching the store.
void VLServicePullRequestWriteOperation::didReceiveAnswer(
    const HostingAPIResponse<VLServicePullRequestWriteResult>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    appendAnswerProgress(response->statusCode);
    if (response->hasError()) {
        const ErrorPtr error = VLServiceErrors::authenticationErrorNamingSecret(
            VLServicePullRequestWriteErrors::makeServiceError(
                m_writer->errorMapper(), m_writer->validationStyle(), response->error, writeInfo()),
            serviceAccountCredentials().authenticationMethod);
        // The service may have done it: what it holds now is loaded, so the list shows it. A conflict
        // (409) says what is stored is out of date (Bitbucket Server's versions, a moved head): loaded
        // again, a second try is made against what the service holds. A comment not found (404) was
        // deleted there: loaded again, its row goes rather than offer Edit and Delete once more.
        if (VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceUnansweredWriteError) ||
            response->statusCode == 409 || (needsComment(m_verb) && response->statusCode == 404))
            setNeedsReload();
        // The error, like the result below, must be in place before setLoaded(), since execute()
        // reads them as soon as its wait ends.
        setResponseError(error);
    } else {
        std::lock_guard lock(m_mutex);
        m_result = response->result;
    }
    setLoaded();
}

// Runs in three steps: send, wait, store. A refusal ends with the service error before the store
// is touched. A failure to store is only logged and flagged, because the service has already done
// the work and an error would invite a second try.
void VLServicePullRequestWriteOperation::execute()
{
    const auto completion = weakCompletion(&VLServicePullRequestWriteOperation::didReceiveAnswer);
    startRequest([&] { return startWriteRequest(*m_writer, m_target, completion); });
    waitUntilLoaded();
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    std::optional<VLServicePullRequestWriteResult> result;
    {
        // The result is copied out and the lock released before storeResult(), which takes the
        // same mutex to publish the changeset.
        std::lock_guard lock(m_mutex);
        result = m_result;
        // Accepted, but cancelled since: the store stays as it was and the caller loads it anew.
        if (result && isCancelled())
            m_needsReload = true;
    }
    // A cancel (or a wait that gave up) ends the operation without changing the store.
    if (!result || isCancelled())
        return;
    ErrorPtr error;
    if (!storeResult(*result, &error)) {
        VLLog::write(VLLog::Category::Operation,
                     QStringLiteral("%1: the service accepted, the answer was not stored: %2")
                         .arg(title(), error ? error->debugDescription() : QString()));
        std::lock_guard lock(m_mutex);
        m_needsReload = true;
    }
}

// The records are looked up again because a reload may have changed or removed them while the
// request was under way. The change, the save and the changeset go together: on failure the
// context is rolled back and changeset() stays empty.
bool VLServicePullRequestWriteOperation::storeResult(const VLServicePullRequestWriteResult& result,
                                                     ErrorPtr* error)
{
    bool stored = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const Records records = findRecords(context, error);
        VLUpdateChangeset changeset;
        // Only the repository and the service are required for every verb. applyResult() must
        // check the pull request and the comment itself, and may leave a half-made change behind
        // when it returns false, as the rollback discards it.
        if (!records.repository || !records.service || !applyResult(result, records, changeset, error)) {
            context.rollback();
            return;
        }
        // A verb that changed nothing skips the save and still counts as stored, with its
        // changeset published.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            return;
        }
        stored = true;
        std::lock_guard lock(m_mutex);
        m_changeset = changeset;
    });
    return stored;
}

void VLServicePullRequestWriteOperation::destroyPullRequest(const Records& records,
                                                            VLUpdateChangeset& changeset)
{
    if (!records.pullRequest)
        return;
    // Recorded while the object still stands, before the context is told to delete it.
    changeset.addDeletedObject(*records.pullRequest);
    records.pullRequest->managedObjectContext()->deleteObject(records.pullRequest);
}

void VLServicePullRequestWriteOperation::applyCommentInfo(VLServicePullRequestComment& comment,
                                                          const VLServicePullRequestCommentInfo& info,
                                                          const Records& records)
{
    comment.setBody(info.body);
    comment.setWebURLString(VLServicePullRequestAdapter::webURLStringFromString(info.webURLText));
    comment.setUpdatedAt(info.updatedAt);
    comment.setVersion(info.version);
    // An answer without a user keeps the author already stored; the other fields are overwritten
    // in any case.
    if (!info.user)
        return;
    // The author may be an account not stored yet, in which case the lookup creates it. The
    // relation is set only when it differs from the present one.
    VLServicePullRequestLookup lookup(records.service);
    if (const auto user = lookup.fetchOrCreateServiceAccount(*info.user); user && user != comment.user())
        comment.setUser(user);
}

// The caller must have made sure that records.pullRequest is not null. Finding by identifier first
// keeps one record per comment: if a reload has stored comment 55 already, that record is updated
// and no second one is added.
std::shared_ptr<VLServicePullRequestComment> VLServicePullRequestWriteOperation::storeCommentInfo(
    const VLServicePullRequestCommentInfo& info, const Records& records,
    const std::shared_ptr<VLServicePullRequestComment>& parent, VLUpdateChangeset& changeset)
{
    // A reload that ran meanwhile may have stored it already.
    auto comment = records.pullRequest->pullRequestCommentForID(info.identifier);
    if (!comment) {
        comment = VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(
            info.identifier, info.version, info.createdAt, *records.pullRequest->managedObjectContext());
        records.pullRequest->addToMany(QStringLiteral("comments"), comment);
    }
    // Without a parent an existing link is left as it is, not cleared.
    if (parent && comment->parentComment() != parent)
        comment->setParentComment(parent);
    applyCommentInfo(*comment, info, records);
    // Insertion is tested first, so a new comment is not reported as an update. A stored one that
    // the answer left unchanged is not recorded at all.
    if (comment->isInserted())
        changeset.addInsertedObject(*comment);
    else if (comment->hasChanges())
        changeset.addUpdatedObject(*comment);
    return comment;
}
