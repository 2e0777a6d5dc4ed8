#include "VLServiceAction.h"

#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccountManager.h"
#include "VLServiceManager.h"

VLServiceAction::VLServiceAction(std::shared_ptr<ManagedObjectContext> context)
    : m_context(context ? std::move(context) : ManagedObjectContext::mainContext())
{
}

VLServiceAction::~VLServiceAction() = default;

VLServiceManager& VLServiceAction::serviceManager()
{
    if (!m_serviceManager)
        m_serviceManager = std::make_unique<VLServiceManager>(m_context);
    return *m_serviceManager;
}

VLServiceAccountManager& VLServiceAction::serviceAccountManager()
{
    if (!m_serviceAccountManager)
        m_serviceAccountManager = std::make_unique<VLServiceAccountManager>(m_context);
    return *m_serviceAccountManager;
}

std::function<void(const ErrorPtr&)> VLServiceAction::mainQueueEndingHandler()
{
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    return [weakSelf](const ErrorPtr& error) {
        MainQueue::async([weakSelf, error] {
            const auto self = std::static_pointer_cast<VLServiceAction>(weakSelf.lock());
            if (!self)
                return;
            if (error)
                self->actionDidFailWithError(error);
            else
                self->actionDidFinish();
        });
    };
}
