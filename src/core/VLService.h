#pragma once

#include "ManagedObject.h"
#include "VLServiceEnumerations.h"

#include <QUrl>
#include <optional>

class VLServiceAccount;
class VLServiceDefaults;

// A hosting service: one record per public type, one per API URL of every other type (a
// self-hosted server, an account subdomain). Its capability flags are copies of its type's
// defaults; its accounts go with it.
class VLService : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLService"); }

    // Types and names. The identifier is the backup's spelling; the type name begins the display
    // name and is part of keychain item names, so neither may change.
    static QString identifierForServiceType(VLServiceType type);
    static VLServiceType serviceTypeForIdentifier(const QString& identifier);
    static QString serviceTypeNameForServiceType(VLServiceType type);
    // The type name, then for a private type " (<API URL in service-host form>)".
    static QString nameForServiceType(VLServiceType type, const QUrl& apiURL);
    static QList<VLServiceType> publicServiceTypes();
    static QList<VLServiceType> privateServiceTypes();
    static bool isPublicServiceType(VLServiceType type);
    static bool isPrivateServiceType(VLServiceType type);
    static QUrl APIURLForPublicServiceType(VLServiceType type);

    // Inserts a record of the type with the API URL in service-host form; nothing is saved.
    static std::shared_ptr<VLService> serviceWithType(VLServiceType type, const QUrl& apiURL,
                                                      ManagedObjectContext& context);
    static std::shared_ptr<VLService>
    fetchOrCreatePublicServiceWithType(VLServiceType type, ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLService> fetchOrCreatePrivateServiceWithType(VLServiceType type,
                                                                          const QUrl& apiURL,
                                                                          ManagedObjectContext& context,
                                                                          ErrorPtr* error);

    static std::optional<QList<std::shared_ptr<VLService>>> fetchAllServices(ManagedObjectContext& context,
                                                                             ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLService>>>
    fetchAllServicesSortedByName(ManagedObjectContext& context, ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLService>>>
    fetchAllServicesForType(VLServiceType type, ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLService> fetchServiceWithUUID(const QString& uuid, ManagedObjectContext& context,
                                                           ErrorPtr* error);
    static std::shared_ptr<VLService>
    fetchPublicServiceWithType(VLServiceType type, ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLService> fetchPrivateServiceWithType(VLServiceType type, const QUrl& apiURL,
                                                                  ManagedObjectContext& context,
                                                                  ErrorPtr* error);
    // Private services without accounts; public ones are never orphans.
    static std::optional<QList<std::shared_ptr<VLService>>>
    fetchAllOrphanedPrivateServices(ManagedObjectContext& context, ErrorPtr* error);

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    VLServiceType type() const { return VLServiceType(integerValue(QStringLiteral("type"))); }
    void setType(VLServiceType type) { setValue(QStringLiteral("type"), quint64(type)); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    QDateTime lastUpdatedDate() const { return dateValue(QStringLiteral("lastUpdatedDate")); }
    QString apiURLString() const { return stringValue(QStringLiteral("apiURLString")); }
    void setApiURLString(const QString& string) { setValue(QStringLiteral("apiURLString"), string); }
    QUrl apiURL() const;
    void setApiURL(const QUrl& url);
    QString webURLString() const { return stringValue(QStringLiteral("webURLString")); }
    void setWebURLString(const QString& string) { setValue(QStringLiteral("webURLString"), string); }
    QUrl webURL() const;
    void setWebURL(const QUrl& url);
    quint64 apiVersion() const { return quint64(integerValue(QStringLiteral("apiVersion"))); }
    void setApiVersion(quint64 version) { setValue(QStringLiteral("apiVersion"), version); }
    bool supportsRepositories() const { return boolValue(QStringLiteral("supportsRepositories")); }
    bool supportsPublicKeys() const { return boolValue(QStringLiteral("supportsPublicKeys")); }
    bool supportsPullRequests() const { return boolValue(QStringLiteral("supportsPullRequests")); }
    void setSupportsPullRequests(bool supports)
    {
        setValue(QStringLiteral("supportsPullRequests"), supports);
    }
    bool supportsPullRequestCommentReplies() const
    {
        return boolValue(QStringLiteral("supportsPullRequestCommentReplies"));
    }
    bool supportsPullRequestCommentThreads() const
    {
        return boolValue(QStringLiteral("supportsPullRequestCommentThreads"));
    }
    bool supportsRepositoryForks() const { return boolValue(QStringLiteral("supportsRepositoryForks")); }
    bool supportsRepositoryWatchers() const
    {
        return boolValue(QStringLiteral("supportsRepositoryWatchers"));
    }
    bool usesOAuthRefreshTokens() const { return boolValue(QStringLiteral("usesOAuthRefreshTokens")); }
    bool usesAccessTokenForHTTPRemoteURLs() const
    {
        return boolValue(QStringLiteral("usesAccessTokenForHTTPRemoteURLs"));
    }
    QString defaultSSHUsername() const { return stringValue(QStringLiteral("defaultSSHUsername")); }
    QString defaultHTTPUsername() const { return stringValue(QStringLiteral("defaultHTTPUsername")); }

    bool isPrivateServiceType() const { return isPrivateServiceType(type()); }
    bool isPublicServiceType() const { return isPublicServiceType(type()); }
    QList<VLServiceAccountAuthenticationMethod> supportedAuthenticationMethods() const;
    bool isSupportedAuthenticationMethod(VLServiceAccountAuthenticationMethod method) const;
    QList<quint64> supportedAPIVersions() const;
    bool supportsMultipleAPIVersions() const { return supportedAPIVersions().size() > 1; }

    // The scheme-and-host URLs under which the service's Git remotes appear, in the keychain's
    // normal form: the type's public hosts, its account subdomain's hosts, else its API URL (and,
    // but for a custom service, ssh on the API host).
    QList<QUrl> remoteHostURLs() const;
    QList<QUrl> allHTTPRemoteHostURLs() const;
    QList<QUrl> allSSHRemoteHostURLs() const;
    QList<VLServiceCloneProtocol> supportedCloneProtocols() const;

    // Copies the type's capabilities (and a public type's URLs) where they differ; nothing is saved.
    void applyServiceDefaults(const VLServiceDefaults& defaults);

    // A second record of one public type, or of one type and API URL, is refused
    // (StoreErrorDomain ValidationFailed naming "type", and "apiURLString" for the pair); the
    // store has no save-time hook, so the managers run this before they save.
    bool validateForSave(ErrorPtr* error) const;

    QList<std::shared_ptr<VLServiceAccount>> allAccounts() const;
    QStringList allServiceAccountUsernames() const;
    QList<std::shared_ptr<VLServiceAccount>> allServiceUserAccounts() const;
    QList<std::shared_ptr<VLServiceAccount>> allServiceOrganizationAccounts() const;
    QList<std::shared_ptr<VLServiceAccount>> allConfiguredServiceAccounts() const;
    QList<std::shared_ptr<VLServiceAccount>> allUnconfiguredServiceAccounts() const;
    QList<std::shared_ptr<VLServiceAccount>> allServiceUserAccountsSortedByUsername() const;
    QList<std::shared_ptr<VLServiceAccount>> allConfiguredServiceUserAccountsSortedByUsername() const;
    std::shared_ptr<VLServiceAccount> defaultServiceAccount() const;
    bool existsServiceAccountWithUsername(const QString& username) const;
    // User names compare without regard to case, and whole: no pattern characters.
    std::shared_ptr<VLServiceAccount> serviceAccountForAccountName(const QString& accountName,
                                                                   const QString& username) const;
    std::shared_ptr<VLServiceAccount> serviceAccountForUsername(const QString& username) const;
    std::shared_ptr<VLServiceAccount> serviceAccountWithID(const QString& accountID) const;

protected:
    void awakeFromInsert() override;
    void willSave() override;
};
