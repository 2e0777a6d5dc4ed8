#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class VLGitRepositoryOperation;
using VLGitRepositoryOperationPtr = std::shared_ptr<VLGitRepositoryOperation>;

// The registry of one repository queue: per group the last unfinished write and the unfinished reads
// enqueued since, and the unfinished operations by type key. Not locked: the repository queue holds
// its lock around every call.
class VLGitOperationManager {
public:
    // What a new operation of these groups waits for: the last unfinished write of each group and, for
    // a write, the unfinished reads of each group since that write. Everything earlier in a group is
    // ordered before those already, so this is the whole order at a cost that does not grow with the
    // number of waiting operations. An operation under several names may be listed more than once.
    QList<VLGitRepositoryOperationPtr> dependenciesForGroups(const QStringList& groups, bool isWrite) const;

    // Files the operation by its groups, write flag and type key as they are now; removal uses the
    // same, so that an operation whose answers change is still removed completely.
    void addOperation(const VLGitRepositoryOperationPtr& operation);
    void removeOperation(const VLGitRepositoryOperationPtr& operation);

    QList<VLGitRepositoryOperationPtr> allOperationsForType(const QString& type) const;

private:
    using OperationSet = std::unordered_set<VLGitRepositoryOperationPtr>;
    struct GroupState {
        VLGitRepositoryOperationPtr lastWrite;
        OperationSet readsSinceLastWrite;
    };
    struct Registration {
        QStringList groups;
        bool isWrite = false;
        QString type;
    };

    QHash<QString, GroupState> m_groups;
    QHash<QString, OperationSet> m_operationsByType;
    std::unordered_map<const VLGitRepositoryOperation*, Registration> m_registrations;
};
