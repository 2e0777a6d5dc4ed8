#pragma once

#include "ManagedObject.h"
#include "VLServiceEnumerations.h"
#include "VLServiceRecordHelpers.h"

#include <QUrl>
#include <optional>

class VLService;
class VLServicePublicKey;
class VLServiceRepository;

// An account on a hosting service: a user account the user added (configured: it has an
// authentication method) or an organisation, group or team learnt through one. Secrets never live
// in the record; they are in the keychain.
class VLServiceAccount : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServiceAccount"); }

    // The backup's spelling of a method; "None" for anything outside 1…6, and back exactly.
    static QString
    identifierForServiceAccountAuthenticationMethod(VLServiceAccountAuthenticationMethod method);
    static VLServiceAccountAuthenticationMethod
    serviceAccountAuthenticationMethodForIdentifier(const QString& identifier);

    static std::shared_ptr<VLServiceAccount>
    userServiceAccountWithService(const std::shared_ptr<VLService>& service, const QString& username);
    static std::shared_ptr<VLServiceAccount>
    organizationServiceAccountWithService(const std::shared_ptr<VLService>& service, const QString& name);

    // Accounts marked for deletion are left out of every fetch but the one that collects them.
    static std::optional<QList<std::shared_ptr<VLServiceAccount>>>
    fetchAllConfiguredUserServiceAccounts(ManagedObjectContext& context, ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLServiceAccount>>>
    fetchAllConfiguredUserServiceAccountsWithServiceType(VLServiceType type, ManagedObjectContext& context,
                                                         ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLServiceAccount>>>
    fetchAllUserServiceAccounts(ManagedObjectContext& context, ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLServiceAccount>>>
    fetchAllServiceAccountsMarkedForDeletion(ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLServiceAccount>
    fetchServiceAccountWithUUID(const QString& uuid, ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLServiceAccount>
    fetchServiceAccountWithAccountID(const QString& accountID, const std::shared_ptr<VLService>& service,
                                     ErrorPtr* error);
    // The account of that user name (any letter case, matched whole) and account name on the
    // service of that type and API URL (service-host form).
    static std::shared_ptr<VLServiceAccount>
    fetchServiceAccountWithAccountName(const QString& accountName, const QString& username,
                                       VLServiceType type, const QUrl& serviceAPIURL,
                                       ManagedObjectContext& context, ErrorPtr* error);

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    void setUuid(const QString& uuid) { setValue(QStringLiteral("uuid"), uuid); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    QDateTime lastUpdatedDate() const { return dateValue(QStringLiteral("lastUpdatedDate")); }
    QString accountID() const { return stringValue(QStringLiteral("accountID")); }
    void setAccountID(const QString& id) { setValue(QStringLiteral("accountID"), id); }
    QString accountName() const { return stringValue(QStringLiteral("accountName")); }
    void setAccountName(const QString& name) { setValue(QStringLiteral("accountName"), name); }
    QString username() const { return stringValue(QStringLiteral("username")); }
    void setUsername(const QString& username) { setValue(QStringLiteral("username"), username); }
    QString slug() const { return stringValue(QStringLiteral("slug")); }
    void setSlug(const QString& slug) { setValue(QStringLiteral("slug"), slug); }
    QString fullName() const { return stringValue(QStringLiteral("fullName")); }
    void setFullName(const QString& name) { setValue(QStringLiteral("fullName"), name); }
    QString email() const { return stringValue(QStringLiteral("email")); }
    void setEmail(const QString& email) { setValue(QStringLiteral("email"), email); }
    QUrl avatarURL() const { return VLServiceRecordURLValue(*this, QStringLiteral("avatarURLString")); }
    void setAvatarURL(const QUrl& url)
    {
        VLServiceRecordSetURLValue(*this, QStringLiteral("avatarURLString"), url);
    }
    QUrl webURL() const { return VLServiceRecordURLValue(*this, QStringLiteral("webURLString")); }
    void setWebURL(const QUrl& url)
    {
        VLServiceRecordSetURLValue(*this, QStringLiteral("webURLString"), url);
    }
    VLServiceAccountType type() const { return VLServiceAccountType(integerValue(QStringLiteral("type"))); }
    void setType(VLServiceAccountType type) { setValue(QStringLiteral("type"), qint64(type)); }
    bool isUserAccountType() const { return type() == VLServiceAccountType::User; }
    bool isOrganizationAccountType() const { return type() == VLServiceAccountType::Organization; }
    VLServiceAccountAuthenticationMethod authenticationMethod() const
    {
        return VLServiceAccountAuthenticationMethod(integerValue(QStringLiteral("authenticationMethod")));
    }
    void setAuthenticationMethod(VLServiceAccountAuthenticationMethod method)
    {
        setValue(QStringLiteral("authenticationMethod"), qint64(method));
    }
    bool usesAccessTokenForHTTPRemoteURLs() const
    {
        return boolValue(QStringLiteral("usesAccessTokenForHTTPRemoteURLs"));
    }
    void setUsesAccessTokenForHTTPRemoteURLs(bool uses)
    {
        setValue(QStringLiteral("usesAccessTokenForHTTPRemoteURLs"), uses);
    }
    VLServiceCloneProtocol defaultCloneProtocol() const
    {
        return VLServiceCloneProtocol(integerValue(QStringLiteral("defaultCloneProtocol")));
    }
    void setDefaultCloneProtocol(VLServiceCloneProtocol protocol)
    {
        setValue(QStringLiteral("defaultCloneProtocol"), quint64(protocol));
    }
    QUrl privateSSHKeyFileURL() const
    {
        return VLServiceRecordURLValue(*this, QStringLiteral("privateSSHKeyFileURLString"));
    }
    void setPrivateSSHKeyFileURL(const QUrl& url)
    {
        VLServiceRecordSetURLValue(*this, QStringLiteral("privateSSHKeyFileURLString"), url);
    }
    bool isValid() const { return boolValue(QStringLiteral("valid")); }
    void setValid(bool valid) { setValue(QStringLiteral("valid"), valid); }
    bool isOffline() const { return boolValue(QStringLiteral("offline")); }
    void setOffline(bool offline) { setValue(QStringLiteral("offline"), offline); }
    bool isMarkedForDeletion() const { return boolValue(QStringLiteral("markedForDeletion")); }
    void setMarkedForDeletion(bool marked) { setValue(QStringLiteral("markedForDeletion"), marked); }
    bool trustsServer() const { return boolValue(QStringLiteral("trustsServer")); }
    void setTrustsServer(bool trusts) { setValue(QStringLiteral("trustsServer"), trusts); }
    // Host, port and the SHA-256 of the accepted certificate's public key (a pinned key, never a
    // switched-off verification).
    QByteArray serverTrustExceptionCookie() const
    {
        return value(QStringLiteral("serverTrustExceptionCookie")).toByteArray();
    }
    void setServerTrustExceptionCookie(const QByteArray& cookie)
    {
        setValue(QStringLiteral("serverTrustExceptionCookie"), cookie);
    }
    QDateTime lastAccountUpdateDate() const { return dateValue(QStringLiteral("lastAccountUpdateDate")); }
    void setLastAccountUpdateDate(const QDateTime& date)
    {
        setValue(QStringLiteral("lastAccountUpdateDate"), date);
    }
    QDateTime lastOrganizationsUpdateDate() const
    {
        return dateValue(QStringLiteral("lastOrganizationsUpdateDate"));
    }
    void setLastOrganizationsUpdateDate(const QDateTime& date)
    {
        setValue(QStringLiteral("lastOrganizationsUpdateDate"), date);
    }

    std::shared_ptr<VLService> service() const;
    void setService(const std::shared_ptr<VLService>& service);
    QList<std::shared_ptr<VLServiceAccount>> allOrganizations() const;
    QList<std::shared_ptr<VLServiceAccount>> allMembers() const;
    void addOrganization(const std::shared_ptr<VLServiceAccount>& organization);
    std::shared_ptr<VLServiceAccount> parentGroup() const;
    void setParentGroup(const std::shared_ptr<VLServiceAccount>& group);
    QList<std::shared_ptr<VLServiceAccount>> allCollaborators() const;
    QList<std::shared_ptr<VLServiceRepository>> allRepositories() const;
    // The same in no particular order, for lookups: the sort reads every name.
    QList<std::shared_ptr<VLServiceRepository>> ownedRepositories() const;
    QList<std::shared_ptr<VLServiceRepository>> allAccessibleRepositories() const;
    // By name, then by owner's name, letter case aside: the order the lists show.
    static void sortRepositoriesByNameAndOwner(QList<std::shared_ptr<VLServiceRepository>>& repositories);
    QList<std::shared_ptr<VLServicePublicKey>> allPublicKeys() const;
    // The account wrote, is assigned to or owns a branch of a stored pull request.
    bool hasPullRequestRecords() const;

    // The nesting and reach a sync keeps (VLServiceAccount+Relationships).
    QList<std::shared_ptr<VLServiceAccount>> allAccessibleGroups() const;
    QList<std::shared_ptr<VLServiceAccount>> allSubGroups() const;
    QList<std::shared_ptr<VLServiceAccount>> allCollaborationInviters() const;
    void removeOrganization(const std::shared_ptr<VLServiceAccount>& organization);
    void addAccessibleGroup(const std::shared_ptr<VLServiceAccount>& group);
    void addSubGroup(const std::shared_ptr<VLServiceAccount>& group);
    void removeSubGroup(const std::shared_ptr<VLServiceAccount>& group);
    void addRepository(const std::shared_ptr<VLServiceRepository>& repository);
    void addAccessibleRepository(const std::shared_ptr<VLServiceRepository>& repository);
    void addCollaborator(const std::shared_ptr<VLServiceAccount>& account);
    // An organisation, else an accessible group, with that service ID.
    std::shared_ptr<VLServiceAccount> organizationOrGroupForAccountID(const QString& accountID) const;
    std::shared_ptr<VLServiceAccount> collaborationInviterForAccountID(const QString& accountID) const;
    // Accessible repositories whose owner is neither an organisation nor an accessible group of
    // this account, sorted by name, then owner.
    QList<std::shared_ptr<VLServiceRepository>> allCollaboratorRepositories() const;
    // Accessible repositories of the organisation or group of that user name (matched whole, any
    // letter case).
    QList<std::shared_ptr<VLServiceRepository>>
    allRepositoriesForOrganizationWithName(const QString& username) const;
    // The same among these organisations and groups, read once by a caller that asks for many
    // names; sorted by name, then owner.
    QList<std::shared_ptr<VLServiceRepository>> allRepositoriesForOrganizationWithName(
        const QString& username,
        const QList<std::shared_ptr<VLServiceAccount>>& organizationsAndGroups) const;
    // The service's organisation of that ID that is not marked for deletion.
    static std::shared_ptr<VLServiceAccount>
    fetchServiceOrganizationWithAccountID(const QString& accountID,
                                          const std::shared_ptr<VLService>& service);

    bool isConfigured() const { return authenticationMethod() != VLServiceAccountAuthenticationMethod::None; }
    // Azure DevOps accounts are made before the service names their ID.
    bool isInitialized() const;
    bool needsAccessTokenForHTTPRemoteURLs() const;
    bool needsSSHPrivateKeyForSSHRemoteURLs() const;
    QString defaultSSHUsername() const;
    QString defaultHTTPUsername() const;
    // The user account through which an organisation is known: a member, else a collaborator, of
    // its topmost group.
    std::shared_ptr<VLServiceAccount> parentUserAccount() const;
    // For reports: never a secret.
    QVariantMap dictionaryRepresentation() const;

protected:
    void awakeFromInsert() override;
    void willSave() override;
};
