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

// The registry of one repository queue: its unfinished operations by group (reads and writes
// apart) and by type key. Not locked: the repository queue holds its lock around every call.
class VLGitOperationManager {
public:
    // Files the operation by its groups, write flag and type key as they are now; removal uses the
    // same, so that an operation whose answers change is still removed completely.
    void addOperation(const VLGitRepositoryOperationPtr& operation);
    void removeOperation(const VLGitRepositoryOperationPtr& operation);

    // Unions in the order of the names; an operation under several names is listed once per name.
    QList<VLGitRepositoryOperationPtr> allReadOperationsForGroups(const QStringList& groups) const;
    QList<VLGitRepositoryOperationPtr> allWriteOperationsForGroups(const QStringList& groups) const;
    QList<VLGitRepositoryOperationPtr> allOperationsForType(const QString& type) const;

private:
    using OperationSet = std::unordered_set<VLGitRepositoryOperationPtr>;
    struct Registration {
        QStringList groups;
        bool isWrite = false;
        QString type;
    };
    static QList<VLGitRepositoryOperationPtr> unionOfSets(const QHash<QString, OperationSet>& map,
                                                          const QStringList& keys);

    QHash<QString, OperationSet> m_readOperationsByGroup;
    QHash<QString, OperationSet> m_writeOperationsByGroup;
    QHash<QString, OperationSet> m_operationsByType;
    std::unordered_map<const VLGitRepositoryOperation*, Registration> m_registrations;
};
