/*
 * Finds, inserts and validates the service records of the store, and derives their names, remote
 * URLs and account lists. Facts about a type come from VLServiceDefaultsManager, except its
 * spellings, which come from a table here. Records are identified by type and API URL, so
 * insertion, private lookup, validation and willSave each put the URL through
 * normalizedServiceHostURL. A new record gets its type first, then its API URL, then its type's
 * defaults; its name is filled in by willSave. The account queries start from allAccounts and
 * narrow, sort or search that list.
 */
#include "VLService.h"

#include "Assert.h"
#include "KDCoreDataStore.h"
#include "KDKeychain.h"
#include "KDStringAdditions.h"
#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServiceDefaultsManager.h"
#include "VLServiceRecordHelpers.h"

#include <algorithm>

namespace {

// Ties a type to two spellings: the identifier, which can be mapped back to the type, and the
// name, which cannot because two types may share it.
struct TypeNames {
    VLServiceType type;
    const char* identifier;
    const char* name;
};

// Identifiers must stay distinct, since serviceTypeForIdentifier returns the first match. Names
// may repeat: GitLab and GitLabCEEE both read "GitLab". The two can also differ entirely, as with
// Stash, named "Bitbucket Server", and Custom, named "Private".
constexpr TypeNames typeNames[] = {
    {VLServiceType::GitHub, "GitHub", "GitHub"},
    {VLServiceType::GitHubEnterprise, "GitHubEnterprise", "GitHub Enterprise"},
    {VLServiceType::Beanstalk, "Beanstalk", "Beanstalk"},
    {VLServiceType::Bitbucket, "Bitbucket", "Bitbucket"},
    {VLServiceType::Stash, "Stash", "Bitbucket Server"},
    {VLServiceType::GitLab, "GitLab", "GitLab"},
    {VLServiceType::GitLabCEEE, "GitLabCEEE", "GitLab"},
    {VLServiceType::GitSwarm, "GitSwarm", "GitSwarm"},
    {VLServiceType::Custom, "Custom", "Private"},
    {VLServiceType::AzureDevOps, "AzureDevOps", "Azure DevOps"},
    {VLServiceType::AzureDevOpsServer, "AzureDevOpsServer", "Azure DevOps Server"},
};

// The pointer refers to the constant table, so it stays valid and nobody has to free it.
// VLServiceType::None has no row and gives nullptr, which the callers turn into a null string.
const TypeNames* namesOf(VLServiceType type)
{
    for (const TypeNames& names : typeNames)
        if (names.type == type)
            return &names;
    return nullptr;
}

using Accounts = QList<std::shared_ptr<VLServiceAccount>>;

// Keeps the order of the input and shares the accounts rather than copying them. Entries are
// dereferenced unchecked, so the list must not hold null pointers.
Accounts filtered(const Accounts& accounts, const std::function<bool(const VLServiceAccount&)>& keep)
{
    Accounts kept;
    for (const auto& account : accounts)
        if (keep(*account))
            kept.append(account);
    return kept;
}

// Takes the list by value, so sorting leaves the caller's list as it was. Names compare by code
// unit, which puts capitals before small letters: "Zoe" comes before "adam". Accounts with equal
// usernames have no guaranteed order among themselves.
Accounts sortedByUsername(Accounts accounts)
{
    std::sort(accounts.begin(), accounts.end(),
              [](const auto& a, const auto& b) { return a->username() < b->username(); });
    return accounts;
}

// Folds a fetch without a result and a fetch that found nothing into the same null pointer, so a
// null return alone does not tell the caller which of the two happened.
template <class T> std::shared_ptr<T> first(const std::optional<QList<std::shared_ptr<T>>>& found)
{
    return found && !found->isEmpty() ? found->first() : nullptr;
}

// Describes the clash for one attribute. validateForSave returns it alone when only the type
// clashes, and nests two of them when type and URL clash together.
ErrorPtr validationError(const QString& key, const QVariant& value)
{
    return Error::make(
        QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::ValidationFailed),
        {{QString::fromLatin1(StoreValidationKeyErrorKey), key},
         {QStringLiteral("NSValidationValueErrorKey"), value},
         {QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Validation Error Occurred")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("Another service has the same type and API URL.")}});
}

} // namespace

QString VLService::identifierForServiceType(VLServiceType type)
{
    const TypeNames* names = namesOf(type);
    return names ? QString::fromLatin1(names->identifier) : QString();
}

// The comparison is exact and case-sensitive: "GitHub" gives its type, while "github", an empty
// string or an unknown word gives None. A null string breaks the precondition.
VLServiceType VLService::serviceTypeForIdentifier(const QString& identifier)
{
    VL_PARAMETER_ASSERT(!identifier.isNull(), "serviceTypeIdentifier");
    for (const TypeNames& names : typeNames)
        if (identifier == QLatin1String(names.identifier))
            return names.type;
    return VLServiceType::None;
}

QString VLService::serviceTypeNameForServiceType(VLServiceType type)
{
    const TypeNames* names = namesOf(type);
    return names ? QString::fromLatin1(names->name) : QString();
}

// The URL in parentheses is what tells two private services of one type apart, for example two
// GitLabCEEE servers that would otherwise both be called "GitLab". For other types apiURL is
// ignored and may be empty.
QString VLService::nameForServiceType(VLServiceType type, const QUrl& apiURL)
{
    QString name = serviceTypeNameForServiceType(type);
    if (isPrivateServiceType(type)) {
        // A private name needs a URL, so callers that may lack one have to check first, as
        // willSave does.
        VL_ASSERT(!apiURL.isEmpty(), QStringLiteral("API URL is required for private service types"));
        name += QStringLiteral(" (%1)").arg(normalizedServiceHostURL(apiURL).toString());
    }
    return name;
}

// The publicService flag of the defaults decides, and the result keeps the order of
// allServiceDefaults.
QList<VLServiceType> VLService::publicServiceTypes()
{
    QList<VLServiceType> types;
    for (const VLServiceDefaults* defaults : VLServiceDefaultsManager::defaultManager().allServiceDefaults())
        if (defaults->publicService)
            types.append(defaults->serviceType);
    return types;
}

QList<VLServiceType> VLService::privateServiceTypes()
{
    QList<VLServiceType> types;
    for (const VLServiceDefaults* defaults : VLServiceDefaultsManager::defaultManager().allServiceDefaults())
        if (!defaults->publicService)
            types.append(defaults->serviceType);
    return types;
}

// Builds the list anew on each call, so a change in the defaults shows at once.
bool VLService::isPublicServiceType(VLServiceType type)
{
    return publicServiceTypes().contains(type);
}

// Not simply the opposite of isPublicServiceType: for a type that has no entry among the defaults,
// both return false.
bool VLService::isPrivateServiceType(VLServiceType type)
{
    return privateServiceTypes().contains(type);
}

// Gives an empty URL when the type has no defaults and execution goes on past the assertion.
QUrl VLService::APIURLForPublicServiceType(VLServiceType type)
{
    VL_PARAMETER_ASSERT(type != VLServiceType::None, "serviceType");
    const VLServiceDefaults* defaults =
        VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(type);
    VL_ASSERT(defaults, QString());
    return defaults ? defaults->serviceAPIURL : QUrl();
}

std::shared_ptr<VLService> VLService::serviceWithType(VLServiceType type, const QUrl& apiURL,
                                                      ManagedObjectContext& context)
{
    VL_PARAMETER_ASSERT(type != VLServiceType::None, "serviceType");
    // Type and URL are set here, but the name stays unset until willSave generates it.
    auto service = context.insert<VLService>();
    service->setType(type);
    // The normal form matters from the start, because fetchPrivateServiceWithType looks for an
    // exact match of the stored string. An empty URL is stored as an empty QUrl without being
    // normalised.
    service->setApiURL(apiURL.isEmpty() ? QUrl() : normalizedServiceHostURL(apiURL));
    return service;
}

// The error pointer goes to the lookup only; inserting reports nothing through it. The new record
// is not saved here.
std::shared_ptr<VLService> VLService::fetchOrCreatePublicServiceWithType(VLServiceType type,
                                                                         ManagedObjectContext& context,
                                                                         ErrorPtr* error)
{
    if (auto found = fetchPublicServiceWithType(type, context, error))
        return found;
    const VLServiceDefaults* defaults =
        VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(type);
    VL_ASSERT(defaults, QString());
    // The type has to be on the record before the defaults are applied, since applyServiceDefaults
    // asks the record whether it is public and copies the URLs only then.
    auto service = serviceWithType(type, defaults ? defaults->serviceAPIURL : QUrl(), context);
    if (defaults)
        service->applyServiceDefaults(*defaults);
    return service;
}

// The API URL must not be empty, as the lookup requires one. The web URL of a new private record
// is not set here; willSave copies it from the API URL.
std::shared_ptr<VLService> VLService::fetchOrCreatePrivateServiceWithType(VLServiceType type,
                                                                          const QUrl& apiURL,
                                                                          ManagedObjectContext& context,
                                                                          ErrorPtr* error)
{
    if (auto found = fetchPrivateServiceWithType(type, apiURL, context, error))
        return found;
    auto service = serviceWithType(type, apiURL, context);
    if (const VLServiceDefaults* defaults =
            VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(type))
        service->applyServiceDefaults(*defaults);
    return service;
}

std::optional<QList<std::shared_ptr<VLService>>> VLService::fetchAllServices(ManagedObjectContext& context,
                                                                             ErrorPtr* error)
{
    return context.fetch<VLService>(Predicate::all(), {}, error);
}

std::optional<QList<std::shared_ptr<VLService>>>
VLService::fetchAllServicesSortedByName(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLService>(Predicate::all(), {{QStringLiteral("name"), true}}, error);
}

std::optional<QList<std::shared_ptr<VLService>>>
VLService::fetchAllServicesForType(VLServiceType type, ManagedObjectContext& context, ErrorPtr* error)
{
    // The type is compared as quint64, the same form in which setType stores it.
    return context.fetch<VLService>(Predicate::equal(QStringLiteral("type"), quint64(type)), {}, error);
}

std::shared_ptr<VLService> VLService::fetchServiceWithUUID(const QString& uuid, ManagedObjectContext& context,
                                                           ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!uuid.isEmpty(), "UUIDString");
    return first(context.fetch<VLService>(Predicate::equal(QStringLiteral("uuid"), uuid), {}, error));
}

// Does not check that the type is public. It takes the first record of the type, relying on
// validateForSave to refuse a second one for a public type.
std::shared_ptr<VLService>
VLService::fetchPublicServiceWithType(VLServiceType type, ManagedObjectContext& context, ErrorPtr* error)
{
    return first(fetchAllServicesForType(type, context, error));
}

std::shared_ptr<VLService> VLService::fetchPrivateServiceWithType(VLServiceType type, const QUrl& apiURL,
                                                                  ManagedObjectContext& context,
                                                                  ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!apiURL.isEmpty(), "apiURL");
    return first(context.fetch<VLService>(
        Predicate::equal(QStringLiteral("type"), quint64(type)) &&
            Predicate::equal(QStringLiteral("apiURLString"), normalizedServiceHostURL(apiURL).toString()),
        {}, error));
}

std::optional<QList<std::shared_ptr<VLService>>>
VLService::fetchAllOrphanedPrivateServices(ManagedObjectContext& context, ErrorPtr* error)
{
    const auto all = fetchAllServices(context, error);
    // Passing the missing result on keeps a failed fetch distinct from an empty list, which means
    // that there are no orphans.
    if (!all)
        return std::nullopt;
    QList<std::shared_ptr<VLService>> orphans;
    for (const auto& service : *all)
        if (service->isPrivateServiceType() && service->allAccounts().isEmpty())
            orphans.append(service);
    return orphans;
}

QUrl VLService::apiURL() const
{
    return VLServiceRecordURLValue(*this, QStringLiteral("apiURLString"));
}

void VLService::setApiURL(const QUrl& url)
{
    VLServiceRecordSetURLValue(*this, QStringLiteral("apiURLString"), url);
}

QUrl VLService::webURL() const
{
    return VLServiceRecordURLValue(*this, QStringLiteral("webURLString"));
}

void VLService::setWebURL(const QUrl& url)
{
    VLServiceRecordSetURLValue(*this, QStringLiteral("webURLString"), url);
}

// Read from the type's defaults on each call rather than from the record, unlike the capability
// flags, which applyServiceDefaults copies.
QList<VLServiceAccountAuthenticationMethod> VLService::supportedAuthenticationMethods() const
{
    const VLServiceDefaults* defaults =
        VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(type());
    VL_ASSERT(defaults, QString());
    return defaults ? defaults->supportedAuthenticationMethods
                    : QList<VLServiceAccountAuthenticationMethod>();
}

bool VLService::isSupportedAuthenticationMethod(VLServiceAccountAuthenticationMethod method) const
{
    return supportedAuthenticationMethods().contains(method);
}

// supportsMultipleAPIVersions counts this list, so a type without defaults supports no version and
// not several.
QList<quint64> VLService::supportedAPIVersions() const
{
    const VLServiceDefaults* defaults =
        VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(type());
    VL_ASSERT(defaults, QString());
    return defaults ? defaults->supportedAPIVersions : QList<quint64>();
}

// Collects the candidates from up to three sources, then normalises them all in one pass. The
// HTTP, SSH and clone protocol queries below are built on the result.
QList<QUrl> VLService::remoteHostURLs() const
{
    const VLServiceDefaults* defaults =
        VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(type());
    VL_ASSERT(defaults, QString());
    if (!defaults)
        return {};
    QList<QUrl> urls = defaults->gitRemoteURLs;
    // The first label of the host is the account's subdomain: a host a.b.c gives "a". A host
    // without dots is taken whole, and an empty API URL gives an empty string, which skips the
    // formats below.
    const QString subdomain = apiURL().host().section(QLatin1Char('.'), 0, 0);
    if (defaults->usesAccountSubdomain && !subdomain.isEmpty())
        for (const QString& format : defaults->accountSubdomainGitRemoteURLFormats)
            if (const QUrl url(format.arg(subdomain), QUrl::StrictMode);
                url.isValid() && !url.host().isEmpty())
                urls.append(url);
    // Self-hosted services have no fixed hosts, so their remotes are expected on the API host.
    // Subdomain services are excluded because their formats have already supplied the hosts.
    if (!defaults->publicService && !defaults->usesAccountSubdomain && !apiURL().isEmpty()) {
        urls.append(apiURL());
        if (type() != VLServiceType::Custom) {
            // Only the host is taken over. The port and path of the API URL belong to the web
            // server and would not fit an SSH remote.
            QUrl ssh;
            ssh.setScheme(QStringLiteral("ssh"));
            ssh.setHost(apiURL().host());
            urls.append(ssh);
        }
    }
    // Normalising comes last so that URLs from every source end up in one comparable form.
    // Duplicates are kept, so callers that need distinct values must filter them.
    QList<QUrl> normal;
    for (const QUrl& url : urls)
        normal.append(QUrl(KDKeychain::normalizedServerURL(url)));
    return normal;
}

QList<QUrl> VLService::allHTTPRemoteHostURLs() const
{
    QList<QUrl> urls;
    for (const QUrl& url : remoteHostURLs())
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            urls.append(url);
    return urls;
}

QList<QUrl> VLService::allSSHRemoteHostURLs() const
{
    QList<QUrl> urls;
    // The scheme svn+ssh counts as SSH here, though supportedCloneProtocols does not offer a
    // protocol for it.
    for (const QUrl& url : remoteHostURLs())
        if (url.scheme() == QLatin1String("ssh") || url.scheme() == QLatin1String("svn+ssh"))
            urls.append(url);
    return urls;
}

// Reduces the remote URLs to their distinct protocols. With two https URLs, one ssh and one
// svn+ssh, the result holds HTTPS and SSH once each; the svn+ssh URL maps to None and is dropped.
QList<VLServiceCloneProtocol> VLService::supportedCloneProtocols() const
{
    QList<VLServiceCloneProtocol> protocols;
    for (const QUrl& url : remoteHostURLs()) {
        const QString scheme = url.scheme();
        const VLServiceCloneProtocol protocol =
            scheme == QLatin1String("http")    ? VLServiceCloneProtocol::HTTP
            : scheme == QLatin1String("https") ? VLServiceCloneProtocol::HTTPS
            : scheme == QLatin1String("ssh")   ? VLServiceCloneProtocol::SSH
                                               : VLServiceCloneProtocol::None;
        if (protocol != VLServiceCloneProtocol::None && !protocols.contains(protocol))
            protocols.append(protocol);
    }
    // Sorting by enumeration value makes the order independent of the order in which the defaults
    // list their hosts.
    std::sort(protocols.begin(), protocols.end());
    return protocols;
}

// The record's type must already be set and should be the one the defaults describe, since the
// type is not compared here.
void VLService::applyServiceDefaults(const VLServiceDefaults& defaults)
{
    // A private service's URLs are its own and must survive a refresh of the defaults. For a
    // public type the defaults win, and a URL that differs only in spelling is rewritten too;
    // willSave normalises it again.
    if (isPublicServiceType()) {
        if (apiURL().toString() != defaults.serviceAPIURL.toString())
            setApiURL(defaults.serviceAPIURL);
        if (webURL().toString() != defaults.serviceWebURL.toString())
            setWebURL(defaults.serviceWebURL);
    }
    // setValue records a change only when the value differs, so unchanged defaults leave the
    // record unchanged.
    const std::pair<const char*, bool> flags[] = {
        {"supportsRepositories", defaults.supportsRepositories},
        {"supportsPublicKeys", defaults.supportsPublicKeys},
        {"supportsPullRequests", defaults.supportsPullRequests},
        {"supportsPullRequestCommentReplies", defaults.supportsPullRequestCommentReplies},
        {"supportsPullRequestCommentThreads", defaults.supportsPullRequestCommentThreads},
        {"supportsRepositoryForks", defaults.supportsRepositoryForks},
        {"supportsRepositoryWatchers", defaults.supportsRepositoryWatchers},
        {"usesOAuthRefreshTokens", defaults.usesOAuthRefreshTokens},
        {"usesAccessTokenForHTTPRemoteURLs", defaults.usesAccessTokenForHTTPRemoteURLs},
    };
    // The keys are attribute names and must match those the accessors read. A new capability flag
    // needs a row in the table above, or records keep their old value for it.
    for (const auto& [key, flag] : flags)
        if (boolValue(QString::fromLatin1(key)) != flag)
            setValue(QString::fromLatin1(key), flag);
    if (!KDEqualStrings(defaultSSHUsername(), defaults.defaultSSHUsername))
        setValue(QStringLiteral("defaultSSHUsername"), defaults.defaultSSHUsername);
    if (!KDEqualStrings(defaultHTTPUsername(), defaults.defaultHTTPUsername))
        setValue(QStringLiteral("defaultHTTPUsername"), defaults.defaultHTTPUsername);
}

// Compares this record with the others of its type, in two steps: first type and URL together,
// then the type alone for public services. It changes nothing on the record.
bool VLService::validateForSave(ErrorPtr* error) const
{
    const auto context = managedObjectContext();
    // A record without a context has nothing to be compared with, and a deleted one can no longer
    // clash, so both pass.
    if (!context || isDeleted())
        return true;
    // The hooks normalise the URL at save; compare in that form.
    const QString apiURLString =
        apiURL().isEmpty() ? QString() : normalizedServiceHostURL(apiURL()).toString();
    const auto sameType = fetchAllServicesForType(type(), *context, error);
    // Without the list uniqueness cannot be established, so a failed fetch blocks the save rather
    // than letting it through.
    if (!sameType)
        return false;
    int sameURL = 0;
    for (const auto& service : *sameType) {
        // The other records may hold unsaved URLs that are not yet normalised, so they are
        // converted as well.
        const QString other =
            service->apiURL().isEmpty() ? QString() : normalizedServiceHostURL(service->apiURL()).toString();
        if (KDEqualStrings(other, apiURLString))
            ++sameURL;
    }
    // The fetched list is expected to include this record, so one match is the record itself and
    // two mean a clash. Three Stash records, two of them with the same URL, give a count of 2 for
    // either of those and 1 for the third, which passes.
    if (sameURL >= 2) {
        setError(error,
                 Error::make(
                     QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::ValidationFailed),
                     {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Validation Error Occurred")},
                      {QString::fromLatin1(ErrorFailureReasonKey),
                       QStringLiteral("Another service has the same type and API URL.")},
                      {QStringLiteral("NSDetailedErrors"),
                       QVariant::fromValue(QList<ErrorPtr>{
                           validationError(QStringLiteral("type"), quint64(type())),
                           validationError(QStringLiteral("apiURLString"), apiURLString)})}}));
        return false;
    }
    // Catches what the URL check lets through: two records of a public type with different URLs
    // give a URL count of 1 but a list of 2. A private type in the same position is valid.
    if (isPublicServiceType() && sameType->size() >= 2) {
        setError(error, validationError(QStringLiteral("type"), quint64(type())));
        return false;
    }
    return true;
}

QList<std::shared_ptr<VLServiceAccount>> VLService::allAccounts() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("accounts"));
}

// Holds one entry per account, so a username shared by two accounts appears twice.
QStringList VLService::allServiceAccountUsernames() const
{
    QStringList names;
    for (const auto& account : allAccounts())
        names.append(account->username());
    return names;
}

QList<std::shared_ptr<VLServiceAccount>> VLService::allServiceUserAccounts() const
{
    return filtered(allAccounts(),
                    [](const VLServiceAccount& account) { return account.isUserAccountType(); });
}

QList<std::shared_ptr<VLServiceAccount>> VLService::allServiceOrganizationAccounts() const
{
    return filtered(allAccounts(),
                    [](const VLServiceAccount& account) { return account.isOrganizationAccountType(); });
}

QList<std::shared_ptr<VLServiceAccount>> VLService::allConfiguredServiceAccounts() const
{
    return filtered(allAccounts(), [](const VLServiceAccount& account) { return account.isConfigured(); });
}

// The exact complement of allConfiguredServiceAccounts: an account is in one of the two lists and
// never in both.
QList<std::shared_ptr<VLServiceAccount>> VLService::allUnconfiguredServiceAccounts() const
{
    return filtered(allAccounts(), [](const VLServiceAccount& account) { return !account.isConfigured(); });
}

QList<std::shared_ptr<VLServiceAccount>> VLService::allServiceUserAccountsSortedByUsername() const
{
    return sortedByUsername(allServiceUserAccounts());
}

QList<std::shared_ptr<VLServiceAccount>> VLService::allConfiguredServiceUserAccountsSortedByUsername() const
{
    return sortedByUsername(allConfiguredServiceAccounts());
}

// No default is stored; it is the configured account whose username sorts first. It can therefore
// change when an account is added, renamed or configured, and it is null when none is configured.
std::shared_ptr<VLServiceAccount> VLService::defaultServiceAccount() const
{
    const auto configured = allConfiguredServiceUserAccountsSortedByUsername();
    return configured.isEmpty() ? nullptr : configured.first();
}

// Matches the exact spelling, case included: with an account "Octo", asking for "octo" gives
// false, while serviceAccountForUsername ignores case.
bool VLService::existsServiceAccountWithUsername(const QString& username) const
{
    return allServiceAccountUsernames().contains(username);
}

// Both parts must match, since the same username may occur under several account names. The first
// match in the order of allAccounts is returned, or null.
std::shared_ptr<VLServiceAccount> VLService::serviceAccountForAccountName(const QString& accountName,
                                                                          const QString& username) const
{
    for (const auto& account : allAccounts())
        if (KDEqualStrings(account->accountName(), accountName) &&
            account->username().compare(username, Qt::CaseInsensitive) == 0)
            return account;
    return nullptr;
}

// Passes a null account name, so it looks for accounts without one; an account that has a name is
// not found by its username alone.
std::shared_ptr<VLServiceAccount> VLService::serviceAccountForUsername(const QString& username) const
{
    return serviceAccountForAccountName(QString(), username);
}

std::shared_ptr<VLServiceAccount> VLService::serviceAccountWithID(const QString& accountID) const
{
    for (const auto& account : allAccounts())
        if (KDEqualStrings(account->accountID(), accountID))
            return account;
    return nullptr;
}

void VLService::awakeFromInsert()
{
    VLServiceRecordStampInsert(*this);
}

// Brings the derived fields up to date before the record is written: the name, then the normalised
// API URL, then the web URL that depends on it. Each is written only when it differs, which avoids
// needless changes.
void VLService::willSave()
{
    // A record about to disappear needs no derived values.
    if (isDeleted())
        return;
    // nameForServiceType demands a URL for a private type, so a private service without one gets
    // the bare type name, for example "Private" for Custom.
    const QString generated = apiURL().isEmpty() && isPrivateServiceType()
                                  ? serviceTypeNameForServiceType(type())
                                  : nameForServiceType(type(), apiURL());
    // The name has no setter of its own: it follows from type and URL, and a different value is
    // replaced at the next save.
    if (!KDEqualStrings(generated, name()))
        setPrimitiveValue(QStringLiteral("name"), generated);
    if (!apiURL().isEmpty()) {
        const QUrl normal = normalizedServiceHostURL(apiURL());
        if (normal.toString() != apiURL().toString())
            setApiURL(normal);
    }
    // Has to follow the normalisation above, or the web URL would receive the old spelling. For a
    // service that is not public, a web URL set elsewhere lasts only until the next save.
    if (!isPublicServiceType() && !KDEqualStrings(webURLString(), apiURLString()))
        setWebURLString(apiURLString());
    // Runs last, when the fields above have their final values.
    VLServiceRecordStampSave(*this);
}
