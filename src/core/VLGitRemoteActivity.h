#pragma once

#include "ManagedObject.h"

class VLGitRemote;
class VLGitRepository;

enum class VLGitRemoteOperationType { Fetch = 1, Push = 2, Pull = 3, LFSFetch = 4, LFSPush = 5, LFSPull = 6 };

// Stopped: the run did its part, and the merge or rebase it began (a pull's) stopped on conflicts
// that are the user's to resolve. Stored as the integer; rows from before it hold 1 to 4.
enum class VLGitRemoteActivityStatus : qint64 {
    Active = 1,
    Failed = 2,
    Finished = 3,
    Cancelled = 4,
    Stopped = 5
};

// The record of one remote operation run, written by the remote activity log alone.
class VLGitRemoteActivity : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRemoteActivity"); }
    QDateTime creationDate() const { return dateValue(QStringLiteral("creationDate")); }
    void setCreationDate(const QDateTime& date) { setValue(QStringLiteral("creationDate"), date); }
    QDateTime lastModificationDate() const { return dateValue(QStringLiteral("lastModificationDate")); }
    void setLastModificationDate(const QDateTime& date)
    {
        setValue(QStringLiteral("lastModificationDate"), date);
    }
    // Empty while the run goes on.
    QDateTime finishedDate() const { return dateValue(QStringLiteral("finishedDate")); }
    void setFinishedDate(const QDateTime& date) { setValue(QStringLiteral("finishedDate"), date); }
    // The run's whole output, stored when it ends with output.
    QString progressOutput() const { return stringValue(QStringLiteral("progressOutput")); }
    void setProgressOutput(const QString& output) { setValue(QStringLiteral("progressOutput"), output); }
    // The URL of a run addressed to a bare URL instead of a stored remote.
    QString remoteURLString() const { return stringValue(QStringLiteral("remoteURLString")); }
    void setRemoteURLString(const QString& url) { setValue(QStringLiteral("remoteURLString"), url); }

    // The remote's name as the run was recorded: renaming or deleting the remote replaces or
    // removes its record, and the run still says which remote it went to.
    QString remoteName() const { return stringValue(QStringLiteral("remoteName")); }
    void setRemoteName(const QString& name) { setValue(QStringLiteral("remoteName"), name); }

    // Started by Velto on its own (an automatic fetch), not by the user.
    bool isUnattended() const { return boolValue(QStringLiteral("unattended")); }
    void setUnattended(bool unattended) { setValue(QStringLiteral("unattended"), unattended); }
    // How many later unattended runs failed as this one did, folded into it: the log says a
    // failure once until it changes, not at every interval.
    qint64 repeatCount() const { return integerValue(QStringLiteral("repeatCount")); }
    void setRepeatCount(qint64 count) { setValue(QStringLiteral("repeatCount"), count); }

    // Cancelled because Velto stopped while the run went on, not by anyone: its git may have gone
    // on to the end, so how the run ended is unknown.
    bool isInterrupted() const { return boolValue(QStringLiteral("interrupted")); }
    void setInterrupted(bool interrupted) { setValue(QStringLiteral("interrupted"), interrupted); }
    // A failed or stopped run's words beneath git's output: what went wrong and what to do, as
    // its alert said. Kept with the run, so that a later launch reads them too.
    QString failureText() const { return stringValue(QStringLiteral("failureText")); }
    void setFailureText(const QString& text) { setValue(QStringLiteral("failureText"), text); }
    // A failed push that still got some of its refs onto the remote.
    bool isPartlyPushed() const { return boolValue(QStringLiteral("partlyPushed")); }
    void setPartlyPushed(bool partlyPushed) { setValue(QStringLiteral("partlyPushed"), partlyPushed); }

    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    void setUuid(const QString& uuid) { setValue(QStringLiteral("uuid"), uuid); }
    VLGitRemoteOperationType operationType() const
    {
        return VLGitRemoteOperationType(integerValue(QStringLiteral("operationType")));
    }
    void setOperationType(VLGitRemoteOperationType type)
    {
        setValue(QStringLiteral("operationType"), int(type));
    }
    qint64 status() const { return integerValue(QStringLiteral("status")); }
    void setStatus(qint64 status) { setValue(QStringLiteral("status"), status); }
    QString refSpec() const { return stringValue(QStringLiteral("refSpec")); }
    void setRefSpec(const QString& refSpec) { setValue(QStringLiteral("refSpec"), refSpec); }
    std::shared_ptr<VLGitRemote> remote() const;
    void setRemote(const std::shared_ptr<VLGitRemote>& remote);
    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
};
