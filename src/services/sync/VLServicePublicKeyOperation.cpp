#include "VLServicePublicKeyOperation.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"

bool VLServicePublicKeyOperation::supportsServiceType(VLServiceType type)
{
    switch (type) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
    case VLServiceType::GitLab:
    case VLServiceType::GitLabCEEE:
    case VLServiceType::GitSwarm:
        return true;
    default:
        // Pending(hosting API): Beanstalk's keys, once its client has landed.
        return false;
    }
}

bool VLServicePublicKeyOperation::validateServiceAccount()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        const auto service = account ? account->service() : nullptr;
        if (!service || !account->isInitialized() || !account->isValid() ||
            account->isOrganizationAccountType())
            return;
        m_isGitHub =
            service->type() == VLServiceType::GitHub || service->type() == VLServiceType::GitHubEnterprise;
        valid = supportsServiceType(service->type());
    });
    return valid;
}
