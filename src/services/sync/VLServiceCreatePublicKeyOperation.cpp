#include "VLServiceCreatePublicKeyOperation.h"

#include "GitHubAPIPublicKeyRequests.h"
#include "GitLabAPIPublicKeyRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLValidator.h"

#include <QCoreApplication>

VLServiceCreatePublicKeyOperation::VLServiceCreatePublicKeyOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID, QString title,
    QString contents)
    : VLServicePublicKeyOperation(std::move(context), serviceAccountID)
    , m_keyTitle(std::move(title))
    , m_contents(std::move(contents))
{
}

QString VLServiceCreatePublicKeyOperation::title() const
{
    return QCoreApplication::translate("VLServiceCreatePublicKeyOperation",
                                       "Create Service Account Public Key");
}

QVariantMap VLServiceCreatePublicKeyOperation::parameters() const
{
    QVariantMap parameters = VLServiceAccountOperation::parameters();
    parameters.insert(QStringLiteral("title"), m_keyTitle);
    return parameters;
}

void VLServiceCreatePublicKeyOperation::execute()
{
    if (!validateServiceAccount()) {
        finishWithError(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLServiceCreatePublicKeyOperation", "Invalid service account")));
        return;
    }
    if (isGitHubAccount()) {
        const GitHubAPIClient client =
            VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(&VLServiceCreatePublicKeyOperation::gitHubDidReceiveResponse);
        startRequest([&] {
            return GitHubAPIPublicKeyRequests(client).createPublicKey(m_keyTitle, m_contents, completion);
        });
    } else {
        const GitLabAPIClient client =
            VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(&VLServiceCreatePublicKeyOperation::gitLabDidReceiveResponse);
        startRequest([&] {
            return GitLabAPIPublicKeyRequests(client).createPublicKey(m_keyTitle, m_contents, completion);
        });
    }
    waitUntilLoaded();
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    if (!isCancelled())
        appendProgressOutput(QCoreApplication::translate("VLServiceCreatePublicKeyOperation",
                                                         "Successfully added public key"));
}

void VLServiceCreatePublicKeyOperation::gitHubDidReceiveResponse(
    const HostingAPIResponse<GitHubAPIPublicKey>* response)
{
    if (response && response->hasError())
        setResponseError(VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error));
    if (response)
        appendAnswerProgress(response->statusCode);
    setLoaded();
}

void VLServiceCreatePublicKeyOperation::gitLabDidReceiveResponse(
    const HostingAPIResponse<GitLabAPIPublicKey>* response)
{
    if (response && response->hasError())
        setResponseError(VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error));
    if (response)
        appendAnswerProgress(response->statusCode);
    setLoaded();
}
