#pragma once

#include "ManagedObject.h"

class VLGitRemote;
class VLService;
class VLServiceAccount;

// A repository on a hosting service, known through one of the user's accounts.
class VLServiceRepository : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServiceRepository"); }

    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    // The service's own identifier of the repository, and of the repository it was forked from.
    QString repositoryID() const { return stringValue(QStringLiteral("repositoryID")); }
    void setRepositoryID(const QString& identifier) { setValue(QStringLiteral("repositoryID"), identifier); }
    QString parentRepositoryID() const { return stringValue(QStringLiteral("parentRepositoryID")); }
    void setParentRepositoryID(const QString& identifier)
    {
        setValue(QStringLiteral("parentRepositoryID"), identifier);
    }
    std::shared_ptr<VLServiceAccount> account() const;
    void setAccount(const std::shared_ptr<VLServiceAccount>& account);
    // The service of the account.
    std::shared_ptr<VLService> service() const;
    QList<std::shared_ptr<VLGitRemote>> allRemotes() const;
};
