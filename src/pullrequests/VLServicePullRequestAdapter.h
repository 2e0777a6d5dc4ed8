#pragma once

#include "VLServiceEnumerations.h"

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <memory>

class VLServiceAccountAdapter;
class VLServicePullRequestBranchAdapter;

// A fetched pull request, whatever service it came from. Numbers the service does not give are
// -1; text of the wrong type in the answer is absent.
class VLServicePullRequestAdapter {
public:
    using Accounts = QList<std::shared_ptr<const VLServiceAccountAdapter>>;

    virtual ~VLServicePullRequestAdapter() = default;

    virtual qint64 servicePullRequestID() const = 0;
    // The ID in decimal, the same on every service: the record's identifier.
    QString servicePullRequestIdentifier() const { return QString::number(quint64(servicePullRequestID())); }
    virtual qint64 servicePullRequestNumber() const = 0;
    virtual QString servicePullRequestTitle() const = 0;
    virtual QString servicePullRequestBody() const = 0;
    virtual VLServicePullRequestState servicePullRequestState() const = 0;
    // Null when the answer names no author.
    virtual std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestUser() const = 0;
    virtual std::shared_ptr<const VLServiceAccountAdapter> servicePullRequestAssignee() const
    {
        return nullptr;
    }
    virtual Accounts servicePullRequestAssignees() const { return {}; }
    virtual std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBranch() const = 0;
    virtual std::shared_ptr<const VLServicePullRequestBranchAdapter> servicePullRequestBaseBranch() const = 0;
    virtual QDateTime servicePullRequestCreatedAt() const = 0;
    virtual QDateTime servicePullRequestClosedAt() const = 0;
    virtual QDateTime servicePullRequestMergedAt() const = 0;
    // The page's address as the service wrote it.
    virtual QString servicePullRequestWebURLText() const = 0;
    // That address, read as webURLFromString reads it.
    QUrl servicePullRequestWebURL() const { return webURLFromString(servicePullRequestWebURLText()); }
    virtual qint64 servicePullRequestNumberOfCommits() const { return -1; }
    virtual qint64 servicePullRequestNumberOfChangedFiles() const { return -1; }
    virtual qint64 servicePullRequestNumberOfComments() const { return -1; }
    virtual qint64 servicePullRequestAdditions() const { return -1; }
    virtual qint64 servicePullRequestDeletions() const { return -1; }
    virtual qint64 servicePullRequestVersion() const { return -1; }
    virtual bool servicePullRequestIsMergeable() const { return false; }
    virtual bool servicePullRequestIsDraft() const = 0;
    virtual bool isServiceForkedRepository() const = 0;

    // A page address as the service wrote it: surrounding white space and line breaks go; what
    // is then no http(s) address is none.
    static QUrl webURLFromString(const QString& string);
    // That address in the spelling a record keeps it in; null for none. A plain address is that
    // spelling already, and is taken without making a URL of it.
    static QString webURLStringFromString(const QString& string);
};
