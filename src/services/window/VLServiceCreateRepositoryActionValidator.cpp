#include "VLServiceCreateRepositoryActionValidator.h"

#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLValidator.h"

#include <QCoreApplication>

namespace {

bool isAzureDevOpsUserAccount(const VLServiceAccount& account)
{
    const auto service = account.service();
    return service && apiFamily(service->type()) == VLServiceAPIFamily::AzureDevOps &&
           !account.isOrganizationAccountType();
}

} // namespace

bool VLServiceCreateRepositoryActionValidator::isRepositoryOwner(const VLServiceAccount& account)
{
    const auto service = account.service();
    return service && service->type() != VLServiceType::Custom && !isAzureDevOpsUserAccount(account);
}

bool VLServiceCreateRepositoryActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLServiceAccountActionValidator::validateBefore(error) || !validateServiceAccount(error) ||
        !validateServiceAccountIsNotOffline(error))
        return false;
    if (isRepositoryOwner(*serviceAccount()))
        return true;
    // The service would refuse it only after the form was filled in.
    setError(
        error,
        VLValidator::makeValidationErrorWithMessage(
            isAzureDevOpsUserAccount(*serviceAccount())
                ? QCoreApplication::translate("VLServiceCreateRepositoryActionValidator",
                                              "Azure DevOps keeps repositories in projects: "
                                              "choose a project of \u201c%1\u201d to create one in.")
                      .arg(serviceAccount()->username())
                : QCoreApplication::translate("VLServiceCreateRepositoryActionValidator",
                                              "Repositories cannot be created on a custom Git server.")));
    return false;
}
