/*
 * Lets publishing start only when the store holds at least one configured user service account. A
 * missing main context or a fetch without a result is refused just like an empty list.
 */
#include "VLGitPublishRepositoryActionValidator.h"

#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"

#include <QCoreApplication>

bool VLGitPublishRepositoryActionValidator::validateBefore(ErrorPtr* error)
{
    const auto context = ManagedObjectContext::mainContext();
    const auto accounts =
        context ? VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*context, nullptr) : std::nullopt;
    if (accounts && !accounts->isEmpty())
        return true;
    setError(error, makeValidationErrorWithMessage(QCoreApplication::translate(
                        "VLGitPublishRepositoryActionValidator", "No configured service accounts")));
    return false;
}
