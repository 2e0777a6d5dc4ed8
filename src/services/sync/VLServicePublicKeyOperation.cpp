/*
 * Decides whether an account may use public keys and copies what the requests need out of its
 * record. validateServiceAccount has to succeed first: it fills the family, user number and user
 * name that apiErrorMapper and the accessors later return without going back to the record.
 */
#include "VLServicePublicKeyOperation.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"

bool VLServicePublicKeyOperation::supportsServiceType(VLServiceType type)
{
    switch (apiFamily(type)) {
    case VLServiceAPIFamily::GitHub:
    case VLServiceAPIFamily::GitLab:
    case VLServiceAPIFamily::Beanstalk:
        return true;
    default:
        return false;
    }
}

bool VLServicePublicKeyOperation::validateServiceAccount()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    // Waits for the block, so the captured local is set by the time it is returned; an early
    // return inside leaves it false.
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        const auto service = account ? account->service() : nullptr;
        if (!service || !account->isInitialized() || !account->isValid() ||
            account->isOrganizationAccountType())
            return;
        switch (apiFamily(service->type())) {
        case VLServiceAPIFamily::GitHub:
            m_family = Family::GitHub;
            break;
        case VLServiceAPIFamily::Beanstalk:
            m_family = Family::Beanstalk;
            break;
        // Unsupported families land here too, but supportsServiceType then refuses them.
        default:
            m_family = Family::GitLab;
        }
        // An empty or non-numeric ID becomes 0, which stops a Beanstalk account below but not a
        // GitHub or GitLab one.
        m_accountUserID = account->accountID().toLongLong();
        m_accountUsername = account->username();
        // Beanstalk lists keys by the user's number: an account without one has nothing to ask for.
        valid =
            supportsServiceType(service->type()) && (m_family != Family::Beanstalk || m_accountUserID > 0);
    });
    return valid;
}

VLServiceAPIErrorMapper VLServicePublicKeyOperation::apiErrorMapper() const
{
    switch (m_family) {
    case Family::GitHub:
        return VLServiceAPIErrorMapper::gitHubAPIErrorMapper();
    case Family::Beanstalk:
        return VLServiceAPIErrorMapper::beanstalkAPIErrorMapper();
    case Family::GitLab:
        break;
    }
    return VLServiceAPIErrorMapper::gitLabAPIErrorMapper();
}
