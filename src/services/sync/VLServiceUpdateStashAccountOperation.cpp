/*
 * Finds the account's own profile by asking the server for users filtered by the credentials'
 * username and keeping the first whose name matches. performFetchRequest blocks until the
 * completion calls setLoaded.
 */
#include "VLServiceUpdateStashAccountOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLStashAPIUserAdapter.h"

void VLServiceUpdateStashAccountOperation::performFetchRequest()
{
    const StashAPIClient client = VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchUsers(
            serviceAccountCredentials().username, {},
            weakCompletion(&VLServiceUpdateStashAccountOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceUpdateStashAccountOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<StashAPIUser>>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode, response->result.size());
        // Equal names in any Unicode spelling and letter case.
        const QString wanted = serviceAccountCredentials().username.normalized(QString::NormalizationForm_C);
        // The filter may return several users, so the name is compared in full: for "anna", a user
        // "Anna" matches and "annabel" does not.
        for (const StashAPIUser& user : response->result)
            if (user.username.normalized(QString::NormalizationForm_C).compare(wanted, Qt::CaseInsensitive) ==
                0) {
                setFetchedAccount(std::make_shared<VLStashAPIUserAdapter>(user));
                break;
            }
    }
    // Reached on every path, with an error, a match, no match or no response, since
    // performFetchRequest waits for it.
    setLoaded();
}
