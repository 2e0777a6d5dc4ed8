/*
 * Describes a clone as a managed record whose accessors read and write values by string key, with
 * no copies in C++ members. The caller fills in the options, moves the status from Active to one
 * of the three endings and sets the dates, as the setters here do not call one another. Each key
 * is written out in both getter and setter, so a rename has to change both, or the getter would
 * read a value that is not set.
 */
#pragma once

#include "ManagedObject.h"

#include <QUrl>

// Forward declarations are enough here, as the relations are only passed and returned as shared
// pointers; the .cpp file includes the full types.
class VLGitRepository;
class VLService;
class VLServiceAccount;

// The numbers are stored in the records, so changing one would give existing records another
// status. Numbering starts at 1, so a stored 0 names none of them.
enum class VLGitCloneActivityStatus { Active = 1, Failed = 2, Finished = 3, Cancelled = 4 };

// The record of one clone: what was cloned where with which options, how it ended and what git
// printed. Its uuid is the clone operation's identifier; the live progress is not stored.
class VLGitCloneActivity : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitCloneActivity"); }

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    void setUuid(const QString& uuid) { setValue(QStringLiteral("uuid"), uuid); }
    VLGitCloneActivityStatus status() const
    {
        return VLGitCloneActivityStatus(integerValue(QStringLiteral("status")));
    }
    // Written as a plain integer, the form status() casts back to the enumeration.
    void setStatus(VLGitCloneActivityStatus status) { setValue(QStringLiteral("status"), int(status)); }
    // Failed, Finished and Cancelled all answer false.
    bool isActive() const { return status() == VLGitCloneActivityStatus::Active; }
    // Shown without a password.
    QString remoteURLString() const { return stringValue(QStringLiteral("remoteURLString")); }
    // Stores the text as given, so the caller passes it with the password already removed.
    void setRemoteURLString(const QString& url) { setValue(QStringLiteral("remoteURLString"), url); }
    // The percent-encoded text that setDestinationURL() writes; use destinationURL() to get it
    // parsed.
    QString destinationURLString() const { return stringValue(QStringLiteral("destinationURLString")); }
    QUrl destinationURL() const;
    void setDestinationURL(const QUrl& url);
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    void setCreationDate(const QDateTime& date) { setValue(QStringLiteral("creationDate"), date); }
    QDateTime lastModificationDate() const { return dateValue(QStringLiteral("lastModificationDate")); }
    // The other setters do not call this one: whoever changes the record passes the new date as
    // well.
    void setLastModificationDate(const QDateTime& date)
    {
        setValue(QStringLiteral("lastModificationDate"), date);
    }
    // 1 Git, 2 SVN.
    qint64 scmType() const { return integerValue(QStringLiteral("scmType")); }
    void setScmType(qint64 type) { setValue(QStringLiteral("scmType"), type); }
    // Kept as a number of its own beside the service() relation; setting one does not set the
    // other.
    qint64 serviceType() const { return integerValue(QStringLiteral("serviceType")); }
    void setServiceType(qint64 type) { setValue(QStringLiteral("serviceType"), type); }
    bool clonesBareRepository() const { return boolValue(QStringLiteral("clonesBareRepository")); }
    void setClonesBareRepository(bool bare) { setValue(QStringLiteral("clonesBareRepository"), bare); }
    bool initializesSubmodules() const { return boolValue(QStringLiteral("initializesSubmodules")); }
    void setInitializesSubmodules(bool initializes)
    {
        setValue(QStringLiteral("initializesSubmodules"), initializes);
    }
    bool usesLFSClone() const { return boolValue(QStringLiteral("usesLFSClone")); }
    void setUsesLFSClone(bool uses) { setValue(QStringLiteral("usesLFSClone"), uses); }
    qint64 cloneDepth() const { return integerValue(QStringLiteral("cloneDepth")); }
    // The whole output as it stood at the end.
    QString progressOutput() const { return stringValue(QStringLiteral("progressOutput")); }
    // Replaces the stored text as a whole, so the caller passes the complete output and not just
    // the latest piece.
    void setProgressOutput(const QString& output) { setValue(QStringLiteral("progressOutput"), output); }
    QString errorMessage() const { return stringValue(QStringLiteral("errorMessage")); }
    void setErrorMessage(const QString& message) { setValue(QStringLiteral("errorMessage"), message); }

    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    // The hosting service and account whose identifiers the clone's connection carried; a restart
    // connects through them again.
    std::shared_ptr<VLService> service() const;
    void setService(const std::shared_ptr<VLService>& service);
    std::shared_ptr<VLServiceAccount> serviceAccount() const;
    // Set separately from the service: neither setter checks that the account belongs to it.
    void setServiceAccount(const std::shared_ptr<VLServiceAccount>& account);
};
