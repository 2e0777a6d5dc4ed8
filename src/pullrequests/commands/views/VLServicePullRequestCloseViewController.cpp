#include "VLServicePullRequestCloseViewController.h"

#include "VLServicePullRequest.h"

VLServicePullRequestCloseViewController::VLServicePullRequestCloseViewController(
    const VLServicePullRequest& pullRequest, QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Close Pull Request #%1").arg(pullRequest.number()));
    // The title is an argument, never part of the pattern.
    setMessageText(tr("This closes “%1” on the service without merging it.").arg(pullRequest.title()));
    setSubmitButtonTitle(tr("Close Pull Request"));
}
