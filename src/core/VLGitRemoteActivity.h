#pragma once

#include "ManagedObject.h"

class VLGitRemote;
class VLGitRepository;

enum class VLGitRemoteOperationType { Fetch = 1, Push = 2, Pull = 3, LFSFetch = 4, LFSPush = 5, LFSPull = 6 };

// The record of one remote operation run. Status 2 failed, 3 finished, 4 cancelled, others running.
class VLGitRemoteActivity : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRemoteActivity"); }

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
