#include "VLGitOperationManager.h"

#include "VLGitRepositoryOperation.h"

QList<VLGitRepositoryOperationPtr> VLGitOperationManager::dependenciesForGroups(const QStringList& groups,
                                                                                bool isWrite) const
{
    QList<VLGitRepositoryOperationPtr> dependencies;
    for (const QString& group : groups) {
        const auto state = m_groups.constFind(group);
        if (state == m_groups.constEnd())
            continue;
        if (state->lastWrite)
            dependencies.append(state->lastWrite);
        if (isWrite)
            dependencies.append(QList<VLGitRepositoryOperationPtr>(state->readsSinceLastWrite.begin(),
                                                                   state->readsSinceLastWrite.end()));
    }
    return dependencies;
}

void VLGitOperationManager::addOperation(const VLGitRepositoryOperationPtr& operation)
{
    Registration registration{operation->groups(), operation->isWriteOperation(), operation->group()};
    for (const QString& group : registration.groups) {
        GroupState& state = m_groups[group];
        if (registration.isWrite) {
            // The write waits for those reads, and whoever comes later waits for the write.
            state.lastWrite = operation;
            // A fresh set: clear() keeps the buckets, and walking them would cost what the reads
            // at the largest ever cost.
            state.readsSinceLastWrite = OperationSet();
        } else {
            state.readsSinceLastWrite.insert(operation);
        }
    }
    m_operationsByType[registration.type].insert(operation);
    m_registrations[operation.get()] = std::move(registration);
}

void VLGitOperationManager::removeOperation(const VLGitRepositoryOperationPtr& operation)
{
    const auto found = m_registrations.find(operation.get());
    if (found == m_registrations.end())
        return;
    const Registration& registration = found->second;
    for (const QString& group : registration.groups) {
        const auto state = m_groups.find(group);
        if (state == m_groups.end())
            continue;
        // A cancelled write ends before what it waited for, and later operations wait for that
        // through it: it stays the last write until the next one comes.
        if (state->lastWrite == operation && !operation->isCancelled())
            state->lastWrite.reset();
        state->readsSinceLastWrite.erase(operation);
    }
    const auto typeSet = m_operationsByType.find(registration.type);
    if (typeSet != m_operationsByType.end())
        typeSet->erase(operation);
    m_registrations.erase(found);
}

QList<VLGitRepositoryOperationPtr> VLGitOperationManager::allOperationsForType(const QString& type) const
{
    const auto set = m_operationsByType.constFind(type);
    if (set == m_operationsByType.constEnd())
        return {};
    return QList<VLGitRepositoryOperationPtr>(set->begin(), set->end());
}
