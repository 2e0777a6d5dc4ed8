/*
 * Creates, fetches and interprets the account records of hosting services. The factories insert a
 * record into the context of its service; the fetches combine a few shared predicates and report
 * failure through an empty optional, or through null where one account is wanted. The instance
 * methods derive answers from stored values and relationships: sorted repository lists, the user
 * name and credential a remote needs, and the user account behind an organisation. Before a save,
 * the key file URL is normalised and the record stamped.
 */
#include "VLServiceAccount.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServicePublicKey.h"
#include "VLServiceRepository.h"

#include <algorithm>
#include <vector>

namespace {

using Method = VLServiceAccountAuthenticationMethod;

// Serves both directions of the conversion, so each method and each string may appear only once.
// Changing a string would make a value already written with the old one read back as None.
constexpr std::pair<Method, const char*> methodIdentifiers[] = {
    {Method::None, "None"},
    {Method::BasicAuth, "BasicAuth"},
    {Method::PrivateToken, "PrivateToken"},
    {Method::AccessToken, "AccessToken"},
    {Method::SSHPassword, "SSHPassword"},
    {Method::SSHPrivateKey, "SSHPrivateKey"},
    {Method::NTLM, "NTLM"},
};

// Tested inside the fetch, so marked records are not returned at all.
Predicate notMarked()
{
    return Predicate::equal(QStringLiteral("markedForDeletion"), false);
}

Predicate userType()
{
    return Predicate::equal(QStringLiteral("type"), qint64(VLServiceAccountType::User));
}

// The same rule as isConfigured(), phrased for a fetch. The two must change together, or lists and
// single accounts would disagree.
Predicate configured()
{
    return Predicate::notEqual(QStringLiteral("authenticationMethod"), qint64(Method::None));
}

const QList<SortDescriptor> byUsername = {{QStringLiteral("username"), true}};

// Folds a failed fetch and an empty result into null. A caller that must tell them apart has to
// look at the error it passed in.
std::shared_ptr<VLServiceAccount> first(const std::optional<QList<std::shared_ptr<VLServiceAccount>>>& found)
{
    return found && !found->isEmpty() ? found->first() : nullptr;
}

} // namespace

QString VLServiceAccount::identifierForServiceAccountAuthenticationMethod(Method method)
{
    for (const auto& [value, identifier] : methodIdentifiers)
        if (value == method)
            return QString::fromLatin1(identifier);
    // Reached for a number that no table row holds, such as one cast from a stored integer.
    return QStringLiteral("None");
}

Method VLServiceAccount::serviceAccountAuthenticationMethodForIdentifier(const QString& identifier)
{
    // Only a null string breaks the precondition; an empty one is accepted and yields None.
    VL_PARAMETER_ASSERT(!identifier.isNull(), "authenticationMethodIdentifier");
    // The match is exact and case-sensitive: "NTLM" gives NTLM, while "ntlm" falls through to
    // None.
    for (const auto& [value, name] : methodIdentifiers)
        if (identifier == QLatin1String(name))
            return value;
    return Method::None;
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::userServiceAccountWithService(const std::shared_ptr<VLService>& service,
                                                const QString& username)
{
    VL_PARAMETER_ASSERT(service && service->managedObjectContext(), "service");
    VL_PARAMETER_ASSERT(!username.isEmpty(), "username");
    // The record goes into the service's own context, so the relationship set below joins two
    // records of the same context. Nothing is saved here; that is left to the caller.
    auto account = service->managedObjectContext()->insert<VLServiceAccount>();
    account->setType(VLServiceAccountType::User);
    account->setService(service);
    account->setUsername(username);
    return account;
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::organizationServiceAccountWithService(const std::shared_ptr<VLService>& service,
                                                        const QString& name)
{
    // Checked before the call below, so that a failure names this method's parameter and not
    // "username".
    VL_PARAMETER_ASSERT(!name.isEmpty(), "organizationName");
    auto account = userServiceAccountWithService(service, name);
    // Replaces the User type that the shared factory has just set.
    account->setType(VLServiceAccountType::Organization);
    return account;
}

std::optional<QList<std::shared_ptr<VLServiceAccount>>>
VLServiceAccount::fetchAllConfiguredUserServiceAccounts(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLServiceAccount>(userType() && configured() && notMarked(), byUsername, error);
}

std::optional<QList<std::shared_ptr<VLServiceAccount>>>
VLServiceAccount::fetchAllConfiguredUserServiceAccountsWithServiceType(VLServiceType type,
                                                                       ManagedObjectContext& context,
                                                                       ErrorPtr* error)
{
    // "service.type" follows the relationship to the service, so the type is tested in the fetch
    // without loading each account's service here.
    return context.fetch<VLServiceAccount>(
        userType() && configured() && Predicate::equal(QStringLiteral("service.type"), quint64(type)) &&
            notMarked(),
        byUsername, error);
}

std::optional<QList<std::shared_ptr<VLServiceAccount>>>
VLServiceAccount::fetchAllUserServiceAccounts(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLServiceAccount>(userType() && notMarked(), byUsername, error);
}

std::optional<QList<std::shared_ptr<VLServiceAccount>>>
VLServiceAccount::fetchAllServiceAccountsMarkedForDeletion(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLServiceAccount>(Predicate::equal(QStringLiteral("markedForDeletion"), true),
                                           byUsername, error);
}

std::shared_ptr<VLServiceAccount> VLServiceAccount::fetchServiceAccountWithUUID(const QString& uuid,
                                                                                ManagedObjectContext& context,
                                                                                ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!uuid.isEmpty(), "UUIDString");
    // The UUID alone decides; account type, service and deletion mark are not looked at.
    return first(context.fetch<VLServiceAccount>(Predicate::equal(QStringLiteral("uuid"), uuid), {}, error));
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::fetchServiceAccountWithAccountID(const QString& accountID,
                                                   const std::shared_ptr<VLService>& service, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(service && service->managedObjectContext(), "service");
    VL_PARAMETER_ASSERT(!accountID.isEmpty(), "accountID");
    // The ID is matched within this service only, so an account with the same ID on another host
    // is not found. Users and organisations both qualify. No sort order is given, so no particular
    // one is promised if several match.
    return first(service->managedObjectContext()->fetch<VLServiceAccount>(
        Predicate::relatedTo(QStringLiteral("service"), service->objectID()) &&
            Predicate::equal(QStringLiteral("accountID"), accountID) && notMarked(),
        {}, error));
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::fetchServiceAccountWithAccountName(const QString& accountName, const QString& username,
                                                     VLServiceType type, const QUrl& serviceAPIURL,
                                                     ManagedObjectContext& context, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!username.isEmpty(), "username");
    VL_PARAMETER_ASSERT(!serviceAPIURL.isEmpty(), "serviceAPIURL");
    // A user name is compared whole and without regard to case, never as a pattern: a "*" in it
    // must not find another account (and so its secrets).
    const auto candidates = context.fetch<VLServiceAccount>(
        Predicate::equal(QStringLiteral("service.type"), quint64(type)) && notMarked(), {}, error);
    // Null here means the fetch itself failed; null at the end means that no candidate matched.
    if (!candidates)
        return nullptr;
    // Normalised once for the whole loop. Both sides pass through the same function and are
    // compared as text, so differences it evens out do not prevent a match.
    const QString url = normalizedServiceHostURL(serviceAPIURL).toString();
    for (const auto& account : *candidates) {
        // May be null; the condition below tests it before reading the API URL, so that order must
        // stay.
        const auto service = account->service();
        if (KDEqualStrings(account->accountName(), accountName) &&
            account->username().compare(username, Qt::CaseInsensitive) == 0 && service &&
            normalizedServiceHostURL(service->apiURL()).toString() == url)
            return account;
    }
    return nullptr;
}

std::shared_ptr<VLService> VLServiceAccount::service() const
{
    return toOneAs<VLService>(QStringLiteral("service"));
}

void VLServiceAccount::setService(const std::shared_ptr<VLService>& service)
{
    setToOne(QStringLiteral("service"), service);
}

QList<std::shared_ptr<VLServiceAccount>> VLServiceAccount::allOrganizations() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("organizations"));
}

QList<std::shared_ptr<VLServiceAccount>> VLServiceAccount::allMembers() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("members"));
}

void VLServiceAccount::addOrganization(const std::shared_ptr<VLServiceAccount>& organization)
{
    addToMany(QStringLiteral("organizations"), organization);
}

std::shared_ptr<VLServiceAccount> VLServiceAccount::parentGroup() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("parentGroup"));
}

void VLServiceAccount::setParentGroup(const std::shared_ptr<VLServiceAccount>& group)
{
    setToOne(QStringLiteral("parentGroup"), group);
}

QList<std::shared_ptr<VLServiceAccount>> VLServiceAccount::allCollaborators() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("collaborators"));
}

QList<std::shared_ptr<VLServiceRepository>> VLServiceAccount::ownedRepositories() const
{
    return toManyAs<VLServiceRepository>(QStringLiteral("repositories"));
}

// Sorts by name alone, letter case aside. Names that differ only in case come in no fixed order,
// as std::sort is not stable.
QList<std::shared_ptr<VLServiceRepository>> VLServiceAccount::allRepositories() const
{
    auto repositories = ownedRepositories();
    // Each name is read once: a record's values are lookups, too dear for every comparison.
    std::vector<std::pair<QString, std::shared_ptr<VLServiceRepository>>> keyed;
    keyed.reserve(size_t(repositories.size()));
    // Reading the name and moving the pointer in one call works because std::move is only a cast:
    // the pointer is emptied inside emplace_back, after the name has been read.
    for (auto& repository : repositories)
        keyed.emplace_back(repository->name(), std::move(repository));
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    // The list now holds only moved-from, null pointers, so it must be emptied before the sorted
    // ones are appended.
    repositories.clear();
    for (auto& entry : keyed)
        repositories.append(std::move(entry.second));
    return repositories;
}

QList<std::shared_ptr<VLServiceRepository>> VLServiceAccount::allAccessibleRepositories() const
{
    auto repositories = toManyAs<VLServiceRepository>(QStringLiteral("accessibleRepositories"));
    sortRepositoriesByNameAndOwner(repositories);
    return repositories;
}

// Reorders the list in place, by way of a vector of keys.
void VLServiceAccount::sortRepositoriesByNameAndOwner(
    QList<std::shared_ptr<VLServiceRepository>>& repositories)
{
    // Each key is read once: a record's values are lookups, too dear for every comparison.
    struct Keyed {
        QString name;
        QString owner;
        // Must stay the last field: braces initialise from left to right, so the name is read
        // before the pointer is moved away. Placed first, it would leave the name to be read
        // through a null pointer.
        std::shared_ptr<VLServiceRepository> repository;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(repositories.size()));
    for (auto& repository : repositories) {
        // A repository without an owner gets an empty owner key and so sorts ahead of its
        // namesakes.
        const auto account = repository->account();
        keyed.push_back(
            {repository->name(), account ? account->username() : QString(), std::move(repository)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        // The owner decides only between equal names: "app" of "Zoe", "Beta" of "Max" and "App" of
        // "adam" come out as "App", "app", "Beta".
        return byName != 0 ? byName < 0 : a.owner.compare(b.owner, Qt::CaseInsensitive) < 0;
    });
    repositories.clear();
    for (auto& entry : keyed)
        repositories.append(std::move(entry.repository));
}

// Comments on pull requests count as well. The untyped lists suffice since only emptiness matters,
// and the first one that is not empty ends the test.
bool VLServiceAccount::hasPullRequestRecords() const
{
    return !toMany(QStringLiteral("authoredPullRequests")).isEmpty() ||
           !toMany(QStringLiteral("pullRequestComments")).isEmpty() ||
           !toMany(QStringLiteral("assignedPullRequests")).isEmpty() ||
           !toMany(QStringLiteral("pullRequestBranches")).isEmpty();
}

QList<std::shared_ptr<VLServicePublicKey>> VLServiceAccount::allPublicKeys() const
{
    return toManyAs<VLServicePublicKey>(QStringLiteral("publicKeys"));
}

bool VLServiceAccount::isInitialized() const
{
    const auto service = this->service();
    // For these two types an empty account ID still counts as initialised. An account without a
    // service falls through to the ID test.
    if (service && (service->type() == VLServiceType::AzureDevOps ||
                    service->type() == VLServiceType::AzureDevOpsServer))
        return true;
    return !accountID().isEmpty();
}

// Takes both a token method and the stored flag. With BasicAuth the answer is false even if the
// flag is set.
bool VLServiceAccount::needsAccessTokenForHTTPRemoteURLs() const
{
    const Method method = authenticationMethod();
    return (method == Method::AccessToken || method == Method::PrivateToken) &&
           usesAccessTokenForHTTPRemoteURLs();
}

bool VLServiceAccount::needsSSHPrivateKeyForSSHRemoteURLs() const
{
    const auto service = this->service();
    // Only a custom server depends on the chosen method: SSHPassword gives false, SSHPrivateKey
    // true. Any other type needs the key whatever the method, and so does an account without a
    // service.
    if (service && service->type() == VLServiceType::Custom)
        return authenticationMethod() == Method::SSHPrivateKey;
    return true;
}

QString VLServiceAccount::defaultSSHUsername() const
{
    const auto service = this->service();
    // The service's user name wins over the account's own, which serves when the service is
    // missing or names none.
    return service && !service->defaultSSHUsername().isEmpty() ? service->defaultSSHUsername() : username();
}

QString VLServiceAccount::defaultHTTPUsername() const
{
    const Method method = authenticationMethod();
    const auto service = this->service();
    // The service's user name stands in only for token logins. With BasicAuth the account's own
    // name is returned even when the service has a default.
    if ((method == Method::AccessToken || method == Method::PrivateToken) && service &&
        !service->defaultHTTPUsername().isEmpty())
        return service->defaultHTTPUsername();
    return username();
}

// Returns null for a user account, and also when the topmost group has neither members nor
// collaborators.
std::shared_ptr<VLServiceAccount> VLServiceAccount::parentUserAccount() const
{
    if (isUserAccountType())
        return nullptr;
    // In a const method shared_from_this() yields a pointer to const, while the climb and the
    // result need a mutable one. The record must already be owned by a shared pointer.
    auto top = std::const_pointer_cast<VLServiceAccount>(
        std::static_pointer_cast<const VLServiceAccount>(shared_from_this()));
    // Climbs to the group without a parent; with A over B over C, a start at C ends at A, and the
    // members of B and C are not consulted. The parent links must not form a cycle, or the loop
    // would not end.
    while (const auto parent = top->parentGroup())
        top = parent;
    if (const auto members = top->allMembers(); !members.isEmpty())
        return members.first();
    if (const auto collaborators = top->allCollaborators(); !collaborators.isEmpty())
        return collaborators.first();
    return nullptr;
}

QVariantMap VLServiceAccount::dictionaryRepresentation() const
{
    const auto service = this->service();
    // Turns a null string into an empty one, so an unset text appears as "" and its key is still
    // present.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    // The valid and organization flags are written as the words YES and NO, the authentication
    // method as its number. A reader of the report has to expect both forms.
    return {{QStringLiteral("accountName"), text(accountName())},
            {QStringLiteral("username"), text(username())},
            {QStringLiteral("fullName"), text(fullName())},
            {QStringLiteral("slug"), text(slug())},
            {QStringLiteral("service"), service ? text(service->name()) : QStringLiteral("")},
            {QStringLiteral("valid"), isValid() ? QStringLiteral("YES") : QStringLiteral("NO")},
            {QStringLiteral("authenticationMethod"), qint64(authenticationMethod())},
            {QStringLiteral("organization"),
             isOrganizationAccountType() ? QStringLiteral("YES") : QStringLiteral("NO")},
            {QStringLiteral("privateSSHKeyFileURL"), privateSSHKeyFileURL().toString()}};
}

void VLServiceAccount::awakeFromInsert()
{
    VLServiceRecordStampInsert(*this);
}

// Runs as part of a save and may still change the record, so it writes the key file URL only when
// needed.
void VLServiceAccount::willSave()
{
    // A record about to go away needs neither a normalised URL nor a stamp.
    if (isDeleted())
        return;
    const QUrl key = privateSSHKeyFileURL();
    if (!key.isEmpty()) {
        const QUrl normal = normalizedFileURL(key);
        // Compared first so that a URL already in normal form is not written again; otherwise each
        // save would set the value anew.
        if (normal.toString() != key.toString())
            setPrivateSSHKeyFileURL(normal);
    }
    VLServiceRecordStampSave(*this);
}
