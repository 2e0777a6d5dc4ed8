#pragma once

#include "VLAction.h"

#include <memory>

class ManagedObjectContext;
class VLServiceAccountManager;
class VLServiceManager;

// Base of the hosting-services actions: the context they work in (the main one unless given) and
// its service and account managers, made on first use.
class VLServiceAction : public VLAction {
public:
    explicit VLServiceAction(std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLServiceAction() override;

    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const { return m_context; }
    VLServiceManager& serviceManager();
    VLServiceAccountManager& serviceAccountManager();

protected:
    // Ends the action on the main queue with the error (none: finished), once the action still
    // lives; for the managers' completions, which arrive on any thread.
    std::function<void(const ErrorPtr&)> mainQueueEndingHandler();

private:
    std::shared_ptr<ManagedObjectContext> m_context;
    std::unique_ptr<VLServiceManager> m_serviceManager;
    std::unique_ptr<VLServiceAccountManager> m_serviceAccountManager;
};
