/*
 * Builds the question asked before a pull request is closed, all of it in the constructor. The
 * service named in the text comes from the repository, while the author's service decides the
 * wording and the logo.
 */
#include "VLServicePullRequestCloseViewController.h"

#include "VLPullRequestOneLineText.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"
#include "VLServicesLabelViewHelper.h"

// The pull request is only read here and not kept, so later changes to it do not reach the text.
VLServicePullRequestCloseViewController::VLServicePullRequestCloseViewController(
    const VLServicePullRequest& pullRequest, QObject* parent)
    : VLDialogueViewController(parent)
{
    const auto repository = pullRequest.repository();
    const auto repositoryService = repository ? repository->service() : nullptr;
    // Empty when the pull request has no repository or the repository no service.
    const QString serviceName =
        repositoryService ? VLServicesLabelViewHelper::displayNameForService(*repositoryService) : QString();
    setMessageTitle(tr("Close %1 Pull Request").arg(serviceName));
    const auto author = pullRequest.user();
    // Null without an author or without the author's service; the text is then the one that offers
    // reopening, and no logo is set.
    const auto authorService = author ? author->service() : nullptr;
    // A number of -1 means none. Number 12 gives "#12"; without one the title is quoted, and an
    // empty title leaves "the selected pull request". Title and service name go into a single arg
    // call, so a "%2" inside a title is not filled in.
    const bool hasNumber = pullRequest.number() != -1;
    // Without a number the title names it: from another row's menu, "the selected" one would be
    // the pull request shown, not the one closed.
    const QString title = VLPullRequestOneLineText(pullRequest.title());
    // Bitbucket has no way back from a declined pull request; the others reopen it on the service.
    if (authorService && authorService->type() == VLServiceType::Bitbucket)
        setMessageText(
            hasNumber
                ? tr("This will close pull request #%1. This cannot be undone.").arg(pullRequest.number())
            : !title.isEmpty() ? tr("This will close pull request “%1”. This cannot be undone.").arg(title)
                               : tr("This will close the selected pull request. This cannot be undone."));
    else
        setMessageText(
            hasNumber ? tr("This will close pull request #%1. You can reopen the pull request on %2.")
                            .arg(QString::number(pullRequest.number()), serviceName)
            : !title.isEmpty()
                ? tr("This will close pull request “%1”. You can reopen the pull request on %2.")
                      .arg(title, serviceName)
                : tr("This will close the selected pull request. You can reopen the pull request on %1.")
                      .arg(serviceName));
    setSubmitButtonTitle(tr("Close Pull Request"));
    if (authorService)
        if (const QIcon logo = VLServicesImageViewHelpers::serviceLogoImageForService(*authorService);
            !logo.isNull())
            setIcon(logo);
}
