/*
 * Keeps each operation in an ordered list and in a hash by identifier, both changed together.
 */
#include "VLServiceOperationManager.h"

#include "Assert.h"
#include "VLServiceOperation.h"

void VLServiceOperationManager::addOperation(const std::shared_ptr<VLServiceOperation>& operation)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    m_operations.append(operation);
    m_operationsByIdentifier.insert(operation->identifier(), operation);
}

void VLServiceOperationManager::removeOperation(const VLServiceOperation& operation)
{
    // The hash entry, dropped last, still holds the operation while its identifier is read.
    m_operations.removeIf([&](const auto& registered) { return registered.get() == &operation; });
    m_operationsByIdentifier.remove(operation.identifier());
}

// The identifier must not be empty; an unknown one gives null.
std::shared_ptr<VLServiceOperation>
VLServiceOperationManager::operationForIdentifier(const QString& identifier) const
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifer");
    return m_operationsByIdentifier.value(identifier);
}
