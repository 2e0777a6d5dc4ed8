#include "VLServiceDeletePublicKeyOperation.h"

#include "GitHubAPIPublicKeyRequests.h"
#include "GitLabAPIPublicKeyRequests.h"
#include "ManagedObjectContext.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePublicKey.h"
#include "VLValidator.h"

#include <QCoreApplication>

VLServiceDeletePublicKeyOperation::VLServiceDeletePublicKeyOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& servicePublicKeyID)
    : VLServicePublicKeyOperation(std::move(context), serviceAccountID)
    , m_servicePublicKeyID(servicePublicKeyID)
{
}

QString VLServiceDeletePublicKeyOperation::title() const
{
    return QCoreApplication::translate("VLServiceDeletePublicKeyOperation",
                                       "Delete Service Account Public Key");
}

void VLServiceDeletePublicKeyOperation::execute()
{
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        if (const auto key = std::dynamic_pointer_cast<VLServicePublicKey>(
                context.existingObjectWithID(m_servicePublicKeyID, nullptr)))
            m_publicKeyID = key->publicKeyID().toLongLong();
    });
    if (m_publicKeyID <= 0 || !validateServiceAccount()) {
        finishWithError(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLServiceDeletePublicKeyOperation", "Invalid service account")));
        return;
    }
    const auto completion = weakCompletion(&VLServiceDeletePublicKeyOperation::didReceiveResponse);
    if (isGitHubAccount()) {
        const GitHubAPIClient client =
            VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
        startRequest([&] {
            return GitHubAPIPublicKeyRequests(client).deletePublicKeyWithID(m_publicKeyID, completion);
        });
    } else {
        const GitLabAPIClient client =
            VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
        startRequest([&] {
            return GitLabAPIPublicKeyRequests(client).deletePublicKeyWithID(m_publicKeyID, completion);
        });
    }
    waitUntilLoaded();
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    if (!isCancelled())
        appendProgressOutput(QCoreApplication::translate("VLServiceDeletePublicKeyOperation",
                                                         "Successfully deleted public key"));
}

void VLServiceDeletePublicKeyOperation::didReceiveResponse(const HostingAPIResponse<bool>* response)
{
    if (response && response->hasError()) {
        const auto mapper = isGitHubAccount() ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper()
                                              : VLServiceAPIErrorMapper::gitLabAPIErrorMapper();
        setResponseError(mapper.mapAPIError(response->error));
    }
    if (response)
        appendAnswerProgress(response->statusCode);
    setLoaded();
}
