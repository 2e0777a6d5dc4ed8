#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class VLServiceOperation;

// The service operations accepted and not yet finished, in the order they came, and by identifier.
// Not locked: the services queue holds its lock around every call.
class VLServiceOperationManager {
public:
    void addOperation(const std::shared_ptr<VLServiceOperation>& operation);
    void removeOperation(const VLServiceOperation& operation);
    std::shared_ptr<VLServiceOperation> operationForIdentifier(const QString& identifier) const;
    const QList<std::shared_ptr<VLServiceOperation>>& operations() const { return m_operations; }

private:
    QList<std::shared_ptr<VLServiceOperation>> m_operations;
    QHash<QString, std::shared_ptr<VLServiceOperation>> m_operationsByIdentifier;
};
