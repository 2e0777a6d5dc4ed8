/*
 * Stores one pull request comment as a managed record, with relations to its author, its pull
 * request, the comment it answers and its replies. The identifier does double duty: for a comment
 * in a thread it joins two IDs with a slash, and threadID and threadCommentID split it again on
 * each call, so nothing but the joined text is stored. The insert and save hooks delegate date
 * stamping to the shared record helpers.
 */
#include "VLServicePullRequestComment.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRecordHelpers.h"

std::shared_ptr<VLServicePullRequestComment>
VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(
    const QString& identifier, qint64 version, const QDateTime& createdAt,
    ManagedObjectContext& managedObjectContext)
{
    auto comment = managedObjectContext.insert<VLServicePullRequestComment>();
    // Identifier and creation time are written by key because the class has no public setters for
    // them; after this call they are meant to stay as they are.
    comment->setValue(QStringLiteral("identifier"), identifier);
    comment->setVersion(version);
    comment->setValue(QStringLiteral("createdAt"), createdAt);
    return comment;
}

QUrl VLServicePullRequestComment::webURL() const
{
    return VLServiceRecordURLValue(*this, QStringLiteral("webURLString"));
}

void VLServicePullRequestComment::setWebURLString(const QString& string)
{
    // An empty string is stored as no value at all, so webURL() then returns an empty URL.
    setValue(QStringLiteral("webURLString"), string.isEmpty() ? QVariant() : QVariant(string));
}

std::shared_ptr<VLServicePullRequest> VLServicePullRequestComment::pullRequest() const
{
    return toOneAs<VLServicePullRequest>(QStringLiteral("pullRequest"));
}

std::shared_ptr<VLServiceAccount> VLServicePullRequestComment::user() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("user"));
}

void VLServicePullRequestComment::setUser(const std::shared_ptr<VLServiceAccount>& user)
{
    setToOne(QStringLiteral("user"), user);
}

std::shared_ptr<VLServicePullRequestComment> VLServicePullRequestComment::parentComment() const
{
    return toOneAs<VLServicePullRequestComment>(QStringLiteral("parentComment"));
}

void VLServicePullRequestComment::setParentComment(const std::shared_ptr<VLServicePullRequestComment>& parent)
{
    setToOne(QStringLiteral("parentComment"), parent);
}

QList<std::shared_ptr<VLServicePullRequestComment>> VLServicePullRequestComment::allChildComments() const
{
    return toManyAs<VLServicePullRequestComment>(QStringLiteral("childComments"));
}

QVariantMap VLServicePullRequestComment::dictionaryRepresentation() const
{
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    const auto date = [](const QDateTime& value) {
        // An invalid date is reported as an empty string, so the key is present in the map either
        // way.
        return value.isValid() ? QVariant(value) : QVariant(QString(QLatin1String("")));
    };
    const auto author = user();
    // The body is reduced to whether there is one: "Available (Redacted)" for any text, an empty
    // string for none. Keep it so when adding entries, as the report must not carry what people
    // wrote.
    return {{QStringLiteral("identifier"), text(identifier())},
            {QStringLiteral("createdAt"), date(createdAt())},
            {QStringLiteral("updatedAt"), date(updatedAt())},
            {QStringLiteral("version"), version()},
            {QStringLiteral("webURL"), text(stringValue(QStringLiteral("webURLString")))},
            {QStringLiteral("body"),
             body().isEmpty() ? QStringLiteral("") : QStringLiteral("Available (Redacted)")},
            {QStringLiteral("user"),
             author ? QVariant(author->dictionaryRepresentation()) : QVariant(QStringLiteral("<null>"))}};
}

void VLServicePullRequestComment::awakeFromInsert()
{
    VLServiceRecordStampModifiedInsert(*this);
}

void VLServicePullRequestComment::willSave()
{
    VLServiceRecordStampModifiedSave(*this);
}

QString VLServicePullRequestComment::commentIDForThreadID(const QString& threadID, const QString& commentID)
{
    // Both parts must be non-empty, otherwise the joined text could not be split back into two
    // IDs. Thread "12" and comment "34" give "12/34".
    VL_PARAMETER_ASSERT(!threadID.isEmpty(), "threadID");
    VL_PARAMETER_ASSERT(!commentID.isEmpty(), "commentID");
    return threadID + QLatin1Char('/') + commentID;
}

QString VLServicePullRequestComment::threadID() const
{
    const QString id = identifier();
    // The slash test is needed because section() would return the whole text as field 0 when there
    // is no separator, and a plain comment "34" would pass for a thread.
    return id.contains(QLatin1Char('/')) ? id.section(QLatin1Char('/'), 0, 0) : QString();
}

QString VLServicePullRequestComment::threadCommentID() const
{
    const QString id = identifier();
    // Field 1 is the text between the first slash and the next one or the end: "34" for "12/34".
    return id.contains(QLatin1Char('/')) ? id.section(QLatin1Char('/'), 1, 1) : QString();
}
