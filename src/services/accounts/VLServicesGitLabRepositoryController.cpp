/*
 * Adapts the shared repository form to GitLab, adding an internal access level, a required title
 * and groups as owners.
 */
#include "VLServicesGitLabRepositoryController.h"

#include "VLServiceAccount.h"

#include <QCoreApplication>

QList<VLServicesRepositoryInputController::AccessType>
VLServicesGitLabRepositoryController::accessTypes() const
{
    return {{QCoreApplication::translate("VLServicesRepositoryInputController", "Private"),
             VLServiceRepositoryAccessType::Private},
            {QCoreApplication::translate("VLServicesRepositoryInputController", "Internal"),
             VLServiceRepositoryAccessType::Internal},
            {QCoreApplication::translate("VLServicesRepositoryInputController", "Public"),
             VLServiceRepositoryAccessType::Public}};
}

bool VLServicesGitLabRepositoryController::validate(ErrorPtr* error)
{
    const QString name = sanitizedRepositoryName();
    // An empty title or name fails with no error set; only a filled-in name that is malformed or
    // taken sets one.
    return validateStringNotEmpty(repositoryTitle()) && validateStringNotEmpty(name) &&
           validateRepositoryNameFormat(name, error) && validateUniqueRepositoryName(name, error);
}

QList<std::shared_ptr<VLServiceAccount>> VLServicesGitLabRepositoryController::makeOwners() const
{
    const auto base = baseAccount();
    // The user account stays first and unsorted, because the first owner is the fallback when the
    // opened account is not listed.
    return QList<std::shared_ptr<VLServiceAccount>>{base} + sortedByUsername(base->allOrganizations()) +
           sortedByUsername(base->allAccessibleGroups());
}
