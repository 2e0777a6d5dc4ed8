#pragma once

#include "ManagedObject.h"

#include <QUrl>

class VLServiceAccount;
class VLServicePullRequest;

// One comment of a pull request's conversation; a reply names the comment it answers.
class VLServicePullRequestComment : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServicePullRequestComment"); }

    // Not yet attached to a pull request.
    static std::shared_ptr<VLServicePullRequestComment>
    servicePullRequestCommentWithIdentifier(const QString& identifier, qint64 version,
                                            const QDateTime& createdAt,
                                            ManagedObjectContext& managedObjectContext);

    // An identifier of a comment of a thread: the thread's ID, "/", the comment's ID in it.
    static QString commentIDForThreadID(const QString& threadID, const QString& commentID);

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    QDateTime lastModifiedDate() const { return dateValue(QStringLiteral("lastModifiedDate")); }
    // The service's comment ID in decimal, unique within the pull request.
    QString identifier() const { return stringValue(QStringLiteral("identifier")); }
    // The two parts of a thread comment's identifier; empty for a comment of no thread.
    QString threadID() const;
    QString threadCommentID() const;
    // -1 where the service keeps none.
    qint64 version() const { return integerValue(QStringLiteral("version")); }
    void setVersion(qint64 version) { setValue(QStringLiteral("version"), version); }
    QString body() const { return stringValue(QStringLiteral("body")); }
    void setBody(const QString& body) { setValue(QStringLiteral("body"), body); }
    QDateTime createdAt() const { return dateValue(QStringLiteral("createdAt")); }
    QDateTime updatedAt() const { return dateValue(QStringLiteral("updatedAt")); }
    void setUpdatedAt(const QDateTime& date) { setValue(QStringLiteral("updatedAt"), date); }
    QUrl webURL() const;
    // The address as stored, in its encoded form.
    QString webURLString() const { return stringValue(QStringLiteral("webURLString")); }
    // Takes the text in that form, as VLServicePullRequestAdapter::webURLStringFromString spells it.
    void setWebURLString(const QString& string);

    std::shared_ptr<VLServicePullRequest> pullRequest() const;
    std::shared_ptr<VLServiceAccount> user() const;
    void setUser(const std::shared_ptr<VLServiceAccount>& user);
    std::shared_ptr<VLServicePullRequestComment> parentComment() const;
    void setParentComment(const std::shared_ptr<VLServicePullRequestComment>& parent);
    QList<std::shared_ptr<VLServicePullRequestComment>> allChildComments() const;

    // For the diagnose report: never the text.
    QVariantMap dictionaryRepresentation() const;

protected:
    void awakeFromInsert() override;
    void willSave() override;
};
