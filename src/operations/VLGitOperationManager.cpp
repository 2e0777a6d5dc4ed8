#include "VLGitOperationManager.h"

#include "VLGitRepositoryOperation.h"

void VLGitOperationManager::addOperation(const VLGitRepositoryOperationPtr& operation)
{
    Registration registration{operation->groups(), operation->isWriteOperation(), operation->group()};
    auto& byGroup = registration.isWrite ? m_writeOperationsByGroup : m_readOperationsByGroup;
    for (const QString& group : registration.groups)
        byGroup[group].insert(operation);
    m_operationsByType[registration.type].insert(operation);
    m_registrations[operation.get()] = std::move(registration);
}

void VLGitOperationManager::removeOperation(const VLGitRepositoryOperationPtr& operation)
{
    const auto found = m_registrations.find(operation.get());
    if (found == m_registrations.end())
        return;
    const Registration& registration = found->second;
    auto& byGroup = registration.isWrite ? m_writeOperationsByGroup : m_readOperationsByGroup;
    for (const QString& group : registration.groups) {
        const auto set = byGroup.find(group);
        if (set != byGroup.end())
            set->erase(operation);
    }
    const auto typeSet = m_operationsByType.find(registration.type);
    if (typeSet != m_operationsByType.end())
        typeSet->erase(operation);
    m_registrations.erase(found);
}

QList<VLGitRepositoryOperationPtr>
VLGitOperationManager::allReadOperationsForGroups(const QStringList& groups) const
{
    return unionOfSets(m_readOperationsByGroup, groups);
}

QList<VLGitRepositoryOperationPtr>
VLGitOperationManager::allWriteOperationsForGroups(const QStringList& groups) const
{
    return unionOfSets(m_writeOperationsByGroup, groups);
}

QList<VLGitRepositoryOperationPtr> VLGitOperationManager::allOperationsForType(const QString& type) const
{
    return unionOfSets(m_operationsByType, {type});
}

QList<VLGitRepositoryOperationPtr> VLGitOperationManager::unionOfSets(const QHash<QString, OperationSet>& map,
                                                                      const QStringList& keys)
{
    QList<VLGitRepositoryOperationPtr> result;
    for (const QString& key : keys) {
        const auto set = map.constFind(key);
        if (set != map.constEnd())
            result.append(QList<VLGitRepositoryOperationPtr>(set->begin(), set->end()));
    }
    return result;
}
