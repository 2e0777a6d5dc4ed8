/*
 * Declares the record of a hosted repository, mostly as typed accessors over values that the base
 * class keeps under string keys. Getter and setter of a property must use the same key, and the
 * fetch functions query some of those keys by name, so renaming one means changing every place
 * that spells it. URLs pass through the shared record helpers, which fix their stored spelling,
 * and enumerations are stored as integers. What needs a related record, such as the owner's
 * service or the account for cloning, is computed on each call and not stored.
 */
#pragma once

#include "ManagedObject.h"
#include "VLServiceEnumerations.h"
#include "VLServiceRecordHelpers.h"

#include <QUrl>

// Forward declarations suffice because the inline bodies below touch only keys and values; members
// that use these types are defined in the source file, which includes their headers.
class VLGitRemote;
class VLService;
class VLServiceAccount;
class VLServicePullRequest;

// A repository on a hosting service, owned by one account and reachable by others.
class VLServiceRepository : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLServiceRepository"); }

    // Gives a null string for a value that is none of Private, Internal or Public.
    static QString stringRepresentationForAccessType(VLServiceRepositoryAccessType type);
    // Needs a non-empty name and an owner that belongs to a context. It does not look for an
    // existing repository of that name, so call fetchServiceRepositoryForOwner first where
    // duplicates matter.
    static std::shared_ptr<VLServiceRepository>
    serviceRepositoryWithName(const QString& name, const std::shared_ptr<VLServiceAccount>& owner);
    // Names compare whole and without regard to case.
    static std::shared_ptr<VLServiceRepository>
    fetchServiceRepositoryForOwner(const std::shared_ptr<VLServiceAccount>& owner, const QString& name,
                                   ErrorPtr* error);
    // The ID must not be empty and is matched exactly. Null means no match or a failed fetch.
    static std::shared_ptr<VLServiceRepository>
    fetchServiceRepositoryWithRepositoryID(const QString& repositoryID, ManagedObjectContext& context,
                                           ErrorPtr* error);
    // As written, then with ".git" added when it has none.
    static std::shared_ptr<VLServiceRepository>
    fetchServiceRepositoryForSSHURLString(const QString& sshURLString, ManagedObjectContext& context,
                                          ErrorPtr* error);
    // As given, without its user, then (without ".git") with ".git" added, with and without user.
    static std::shared_ptr<VLServiceRepository>
    fetchServiceRepositoryForCloneURL(const QUrl& cloneURL, ManagedObjectContext& context, ErrorPtr* error);

    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    // The service's own identifier of the repository, and of the repository it was forked from.
    QString repositoryID() const { return stringValue(QStringLiteral("repositoryID")); }
    void setRepositoryID(const QString& identifier) { setValue(QStringLiteral("repositoryID"), identifier); }
    // This is an identifier, not a relation; pass it to fetchServiceRepositoryWithRepositoryID to
    // look for the parent's record, which may not exist.
    QString parentRepositoryID() const { return stringValue(QStringLiteral("parentRepositoryID")); }
    void setParentRepositoryID(const QString& identifier)
    {
        setValue(QStringLiteral("parentRepositoryID"), identifier);
    }
    QString title() const { return stringValue(QStringLiteral("title")); }
    void setTitle(const QString& title) { setValue(QStringLiteral("title"), title); }
    QString userDescription() const { return stringValue(QStringLiteral("userDescription")); }
    void setUserDescription(const QString& text) { setValue(QStringLiteral("userDescription"), text); }
    QUrl cloneURL() const { return VLServiceRecordURLValue(*this, QStringLiteral("cloneURLString")); }
    // An empty URL clears the stored value. Any other is saved fully encoded, the spelling that
    // fetchServiceRepositoryForCloneURL searches for.
    void setCloneURL(const QUrl& url)
    {
        VLServiceRecordSetURLValue(*this, QStringLiteral("cloneURLString"), url);
    }
    QString sshURLString() const { return stringValue(QStringLiteral("sshURLString")); }
    // Stored exactly as given, unlike the URLs around it. It stays a string because the short SSH
    // form "user@host:path" is not a regular URL.
    void setSshURLString(const QString& string) { setValue(QStringLiteral("sshURLString"), string); }
    QUrl forkURL() const { return VLServiceRecordURLValue(*this, QStringLiteral("forkURLString")); }
    void setForkURL(const QUrl& url)
    {
        VLServiceRecordSetURLValue(*this, QStringLiteral("forkURLString"), url);
    }
    QUrl webURL() const { return VLServiceRecordURLValue(*this, QStringLiteral("webURLString")); }
    void setWebURL(const QUrl& url)
    {
        VLServiceRecordSetURLValue(*this, QStringLiteral("webURLString"), url);
    }
    qint64 forks() const { return integerValue(QStringLiteral("forks")); }
    void setForks(qint64 forks) { setValue(QStringLiteral("forks"), forks); }
    qint64 watchers() const { return integerValue(QStringLiteral("watchers")); }
    void setWatchers(qint64 watchers) { setValue(QStringLiteral("watchers"), watchers); }
    // The flag is stored on its own and is not derived from parentRepositoryID, so whoever sets
    // one has to take care of the other.
    bool isForked() const { return boolValue(QStringLiteral("forked")); }
    void setForked(bool forked) { setValue(QStringLiteral("forked"), forked); }
    // The stored integer is cast without a range check, so a switch over the result should cope
    // with unknown numbers.
    VLServiceRepositoryAccessType accessType() const
    {
        return VLServiceRepositoryAccessType(integerValue(QStringLiteral("accessType")));
    }
    void setAccessType(VLServiceRepositoryAccessType type)
    {
        setValue(QStringLiteral("accessType"), quint64(type));
    }
    // Internal is neither private nor public: both tests are false for it, so !isPrivate() does
    // not mean public.
    bool isPrivate() const { return accessType() == VLServiceRepositoryAccessType::Private; }
    bool isPublic() const { return accessType() == VLServiceRepositoryAccessType::Public; }
    VLServiceRepositorySCMType SCMType() const
    {
        return VLServiceRepositorySCMType(integerValue(QStringLiteral("scmType")));
    }
    // The key is "scmType", in different case from the method names, and the getter above must
    // spell it the same way.
    void setSCMType(VLServiceRepositorySCMType type) { setValue(QStringLiteral("scmType"), quint64(type)); }
    QDateTime lastCommitDate() const { return dateValue(QStringLiteral("lastCommitDate")); }
    void setLastCommitDate(const QDateTime& date) { setValue(QStringLiteral("lastCommitDate"), date); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    // A caller supplies this date. The class has no insert or save hook of its own to stamp it, in
    // contrast to the pull request records, and the same goes for updatedDate.
    void setCreationDate(const QDateTime& date) { setValue(QStringLiteral("creationDate"), date); }
    QDateTime updatedDate() const { return dateValue(QStringLiteral("updatedDate")); }
    void setUpdatedDate(const QDateTime& date) { setValue(QStringLiteral("updatedDate"), date); }

    std::shared_ptr<VLServiceAccount> account() const;
    void setAccount(const std::shared_ptr<VLServiceAccount>& account);
    QList<std::shared_ptr<VLServiceAccount>> allAccessors() const;
    // Accessors matter beyond listing who has access: configuredAccount may choose one of them to
    // act for the repository.
    void addAccessor(const std::shared_ptr<VLServiceAccount>& account);
    // The service of the account.
    std::shared_ptr<VLService> service() const;
    QList<std::shared_ptr<VLGitRemote>> allRemotes() const;
    QList<std::shared_ptr<VLServicePullRequest>> allPullRequests() const;
    // Searches only the pull requests already related to this record and returns null when none
    // has the identifier.
    std::shared_ptr<VLServicePullRequest> pullRequestForIdentifier(const QString& identifier) const;

    // "owner/name", the owner by account name, else user name.
    QString fullName() const;
    // The account that acts for the repository: a configured owner, its parent user, a configured
    // accessor, else the service's default account.
    std::shared_ptr<VLServiceAccount> configuredAccount() const;
    // The clone URL with the configured account's HTTP user name.
    QUrl userCloneURL() const;
    // The HTTP URL with its user name, then the SSH address, each left out when empty; the list
    // may therefore be empty.
    QStringList userCloneURLs() const;
    // One address for cloning: SSH if the configured account prefers it, otherwise HTTP, and the
    // other kind when the preferred one is missing. Null if the repository has neither.
    QString defaultUserCloneURLString() const;
};
