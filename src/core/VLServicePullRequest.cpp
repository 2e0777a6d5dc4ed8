/*
 * Creates, fetches and describes pull request records, and decides who supplies their statistics.
 * The factory starts the counts at -1, meaning not known yet, and the author's service then
 * decides the path: for the GitHub family the service's own numbers stand, while for others
 * needsUpdateStatistics() asks for a computation and resetStatistics() makes it due again. The
 * fetches return nullopt on failure, which callers must keep apart from an empty list.
 * Relationships are read through typed wrappers around the ManagedObject accessors.
 */
#include "VLServicePullRequest.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRecordHelpers.h"
#include "VLServiceRepository.h"
#include "ZODivRef.h"

namespace {

const QString NullText = QStringLiteral("<null>");

QVariant textOrEmpty(const QString& text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// An invalid date is replaced by a string, so a reader of the dictionary may find text under a
// date key and must check the type.
QVariant dateOrEmpty(const QDateTime& date)
{
    return date.isValid() ? QVariant(date) : QVariant(QString(QLatin1String("")));
}

// Gives only the repository's ID, not a nested dictionary as the branches do.
QVariant repositoryDescription(const std::shared_ptr<VLServiceRepository>& repository)
{
    return repository ? textOrEmpty(repository->repositoryID()) : QVariant(NullText);
}

} // namespace

std::shared_ptr<VLServicePullRequest> VLServicePullRequest::servicePullRequestWithIdentifier(
    const QString& identifier, const std::shared_ptr<VLServiceAccount>& user, qint64 number,
    const QDateTime& createdAt, const std::shared_ptr<VLServiceRepository>& repository,
    ManagedObjectContext& managedObjectContext)
{
    // The arguments are checked before insert(), so no record enters the context ahead of the
    // checks. The number is not checked, since -1 is a legal value for it.
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    VL_PARAMETER_ASSERT(user, "user");
    VL_PARAMETER_ASSERT(createdAt.isValid(), "createdAtDate");
    VL_PARAMETER_ASSERT(repository, "repository");
    auto pullRequest = managedObjectContext.insert<VLServicePullRequest>();
    pullRequest->setIdentifier(identifier);
    pullRequest->setUser(user);
    pullRequest->setNumber(number);
    pullRequest->setCreatedAt(createdAt);
    pullRequest->setRepository(repository);
    // Zero is a real count, so -1 has to mark the unknown. needsUpdateStatistics() looks for this
    // value, which makes a new record due for computing unless its service provides the numbers.
    pullRequest->setNumberOfCommits(-1);
    pullRequest->setNumberOfChangedFiles(-1);
    pullRequest->setAdditions(-1);
    pullRequest->setDeletions(-1);
    pullRequest->setNumberOfComments(-1);
    return pullRequest;
}

std::shared_ptr<VLServicePullRequest>
VLServicePullRequest::servicePullRequestWithID(const ObjectID& objectID, ManagedObjectContext& context,
                                               ErrorPtr* error)
{
    // An ID that belongs to another entity fails the cast and gives null, without this line
    // setting an error for it.
    return std::dynamic_pointer_cast<VLServicePullRequest>(context.existingObjectWithID(objectID, error));
}

std::optional<QList<std::shared_ptr<VLServicePullRequest>>>
VLServicePullRequest::fetchAllUnassociatedServicePullRequests(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLServicePullRequest>(Predicate::isNull(QStringLiteral("repository")), {}, error);
}

std::optional<QList<std::shared_ptr<VLServicePullRequest>>>
VLServicePullRequest::fetchAllServicePullRequestsLastLoadedBefore(const QDateTime& date,
                                                                  ManagedObjectContext& context,
                                                                  ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(date.isValid(), "date");
    // The comparison is strict, so a record loaded exactly at the date is left out. The second
    // half names records without a load date explicitly instead of relying on how a null compares.
    FetchRequest request(entityName(), Predicate::less(QStringLiteral("lastLoadedDate"), date) ||
                                           Predicate::isNull(QStringLiteral("lastLoadedDate")));
    // The clean-up tells each repository that loses some: one read of them all, not one a record.
    request.relationshipKeyPathsForPrefetching = {QStringLiteral("repository")};
    const auto records = context.execute(request, error);
    // A failed fetch must not look like "nothing is old", so it is passed on as nullopt.
    if (!records)
        return std::nullopt;
    QList<std::shared_ptr<VLServicePullRequest>> pullRequests;
    pullRequests.reserve(records->size());
    // The request names this class's own entity, which is why the cast needs no runtime check.
    for (const auto& record : *records)
        pullRequests.append(std::static_pointer_cast<VLServicePullRequest>(record));
    return pullRequests;
}

std::optional<QList<std::shared_ptr<VLServicePullRequest>>>
VLServicePullRequest::fetchAllServicePullRequestsWithState(
    VLServicePullRequestState state, const std::shared_ptr<VLServiceRepository>& repository,
    ManagedObjectContext& context, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    // The state is compared as the same integer setState() stores, and the repository by its
    // object ID, not by pointer.
    return context.fetch<VLServicePullRequest>(
        Predicate::equal(QStringLiteral("state"), qint64(state)) &&
            Predicate::relatedTo(QStringLiteral("repository"), repository->objectID()),
        {}, error);
}

QUrl VLServicePullRequest::webURL() const
{
    return VLServiceRecordURLValue(*this, QStringLiteral("webURLString"));
}

void VLServicePullRequest::setWebURLString(const QString& string)
{
    // Null and empty text are both stored as a null value, so a missing address has a single
    // stored form.
    setValue(QStringLiteral("webURLString"), string.isEmpty() ? QVariant() : QVariant(string));
}

std::shared_ptr<VLServiceRepository> VLServicePullRequest::repository() const
{
    return toOneAs<VLServiceRepository>(QStringLiteral("repository"));
}

void VLServicePullRequest::setRepository(const std::shared_ptr<VLServiceRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}

std::shared_ptr<VLServiceAccount> VLServicePullRequest::user() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("user"));
}

void VLServicePullRequest::setUser(const std::shared_ptr<VLServiceAccount>& user)
{
    setToOne(QStringLiteral("user"), user);
}

QList<std::shared_ptr<VLServiceAccount>> VLServicePullRequest::assignees() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("assignees"));
}

// The parameter hides the method of the same name, hence this->. The first loop walks a list
// returned by value, so removing entries does not disturb it. Passing an empty list clears the
// assignees.
void VLServicePullRequest::setAssignees(const QList<std::shared_ptr<VLServiceAccount>>& assignees)
{
    // The relationship keeps the order of adding: all go, then the new list in its order.
    for (const auto& assignee : this->assignees())
        removeFromMany(QStringLiteral("assignees"), assignee);
    for (const auto& assignee : assignees)
        addToMany(QStringLiteral("assignees"), assignee);
}

std::shared_ptr<VLServicePullRequestBranch> VLServicePullRequest::branch() const
{
    return toOneAs<VLServicePullRequestBranch>(QStringLiteral("branch"));
}

void VLServicePullRequest::setBranch(const std::shared_ptr<VLServicePullRequestBranch>& branch)
{
    setToOne(QStringLiteral("branch"), branch);
}

std::shared_ptr<VLServicePullRequestBranch> VLServicePullRequest::baseBranch() const
{
    return toOneAs<VLServicePullRequestBranch>(QStringLiteral("baseBranch"));
}

void VLServicePullRequest::setBaseBranch(const std::shared_ptr<VLServicePullRequestBranch>& branch)
{
    setToOne(QStringLiteral("baseBranch"), branch);
}

QList<std::shared_ptr<VLServicePullRequestComment>> VLServicePullRequest::allComments() const
{
    return toManyAs<VLServicePullRequestComment>(QStringLiteral("comments"));
}

QList<std::shared_ptr<VLServicePullRequestComment>> VLServicePullRequest::allMainComments() const
{
    QList<std::shared_ptr<VLServicePullRequestComment>> main = allComments();
    // Replies are dropped from a local list only; the relationship is untouched and the remaining
    // comments keep their order.
    main.removeIf([](const auto& comment) { return comment->parentComment() != nullptr; });
    return main;
}

std::shared_ptr<VLServicePullRequestComment>
VLServicePullRequest::pullRequestCommentForID(const QString& identifier) const
{
    // Each lookup reads the whole relationship and stops at the first match, so for many IDs a map
    // built once from allComments() is cheaper.
    for (const auto& comment : allComments())
        if (comment->identifier() == identifier)
            return comment;
    return nullptr;
}

bool VLServicePullRequest::statisticsProvidedByService() const
{
    // A missing author or service counts as "not provided", which leaves the statistics to the
    // clone. The test is on the API family, so every service type that apiFamily() maps to GitHub
    // gets the same answer.
    const auto author = user();
    const auto service = author ? author->service() : nullptr;
    return service && apiFamily(service->type()) == VLServiceAPIFamily::GitHub;
}

bool VLServicePullRequest::needsUpdateStatistics() const
{
    // Even counts of -1 are not due here, because these numbers are expected from the service.
    if (statisticsProvidedByService())
        return false;
    // Commits and files each count alone, but the line counts only when both are unknown. With 3
    // commits, 2 files, 10 additions and -1 deletions the result is false; with -1 commits it is
    // true.
    return numberOfCommits() == -1 || numberOfChangedFiles() == -1 ||
           (additions() == -1 && deletions() == -1);
}

QString VLServicePullRequest::forkDataRefName() const
{
    const auto author = user();
    if (!author || author->username().isEmpty())
        return QString();
    // Author "ann" and head "fix/typo" give "refs/pullrequests/ann/fix/typo". The two-argument
    // arg() fills both places in one pass, so a "%2" inside a user name stays as it is. Without a
    // head branch the last part is empty, and isValidRefName() decides on the result.
    const auto head = branch();
    const QString name =
        QStringLiteral("refs/pullrequests/%1/%2").arg(author->username(), head ? head->refName() : QString());
    return ZODivRef::isValidRefName(name) ? name : QString();
}

void VLServicePullRequest::resetStatistics()
{
    // Service-provided counts must survive: once set to -1 they would not be reported as due, and
    // would stay unknown until the next load. The comment count is not reset for any service.
    if (statisticsProvidedByService())
        return;
    setNumberOfCommits(-1);
    setNumberOfChangedFiles(-1);
    setAdditions(-1);
    setDeletions(-1);
}

QVariantMap VLServicePullRequest::dictionaryRepresentation() const
{
    const auto head = branch();
    const auto base = baseBranch();
    // Absent branches and repositories appear as the "<null>" text, so the set of keys is the same
    // for every record. The comment count is the number of attached comment records, not the
    // stored numberOfComments: a record with -1 stored and no comments shows 0.
    return {
        {QStringLiteral("identifier"), textOrEmpty(identifier())},
        {QStringLiteral("number"), number()},
        {QStringLiteral("state"), qint64(state())},
        {QStringLiteral("createdAt"), dateOrEmpty(createdAt())},
        {QStringLiteral("lastLoadedDate"), dateOrEmpty(lastLoadedDate())},
        {QStringLiteral("webURL"), textOrEmpty(stringValue(QStringLiteral("webURLString")))},
        {QStringLiteral("branch"), head ? QVariant(head->dictionaryRepresentation()) : QVariant(NullText)},
        {QStringLiteral("baseBranch"),
         base ? QVariant(base->dictionaryRepresentation()) : QVariant(NullText)},
        {QStringLiteral("repository"), repositoryDescription(repository())},
        {QStringLiteral("numberOfCommits"), numberOfCommits()},
        {QStringLiteral("numberOfChangedFiles"), numberOfChangedFiles()},
        {QStringLiteral("additions"), additions()},
        {QStringLiteral("deletions"), deletions()},
        {QStringLiteral("isForkedRepository"), isForkedRepository()},
        {QStringLiteral("numberOfComments"), qint64(allComments().size())}};
}

void VLServicePullRequest::awakeFromInsert()
{
    VLServiceRecordStampModifiedInsert(*this);
}

// Insert and save both go through the Modified pair of stamp helpers; this record has a
// lastModifiedDate, which VLServicePublicKey does not.
void VLServicePullRequest::willSave()
{
    VLServiceRecordStampModifiedSave(*this);
}
