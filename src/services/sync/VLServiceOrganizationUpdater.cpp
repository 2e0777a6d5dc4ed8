/*
 * Writes the fetched values onto the record through its setters, marks it as a valid organisation
 * that is not offline, and stamps it only if that left a change. The names of the changed
 * attributes go back to the caller.
 */
#include "VLServiceOrganizationUpdater.h"

#include "VLServiceAccount.h"
#include "VLServiceOrganizationAdapter.h"

QStringList
VLServiceOrganizationUpdater::updateServiceOrganization(VLServiceAccount& organization,
                                                        const VLServiceOrganizationAdapter& fetched)
{
    organization.setAccountID(fetched.serviceOrganizationID());
    organization.setAccountName(fetched.serviceOrganizationAccountName());
    organization.setUsername(fetched.serviceOrganizationUsername());
    organization.setSlug(fetched.serviceOrganizationSlug());
    organization.setFullName(fetched.serviceOrganizationFullName());
    organization.setAvatarURL(fetched.serviceOrganizationAvatarURL());
    organization.setWebURL(fetched.serviceOrganizationWebURL());
    organization.setEmail(fetched.serviceOrganizationEmail());
    organization.setValid(true);
    organization.setOffline(false);
    organization.setType(VLServiceAccountType::Organization);
    if (!organization.hasChanges())
        return {};
    // Set only after the check above, because the stamp is itself a change: set earlier, it would
    // make each record look updated.
    organization.setLastAccountUpdateDate(QDateTime::currentDateTimeUtc());
    return organization.changedValues().keys();
}
