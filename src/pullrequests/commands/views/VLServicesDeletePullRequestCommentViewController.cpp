#include "VLServicesDeletePullRequestCommentViewController.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequestComment.h"
#include "VLServicesLabelViewHelper.h"

VLServicesDeletePullRequestCommentViewController::VLServicesDeletePullRequestCommentViewController(
    const VLServicePullRequestComment& comment, QObject* parent)
    : VLDialogueViewController(parent)
{
    const auto author = comment.user();
    const auto service = author ? author->service() : nullptr;
    setMessageTitle(tr("Delete %1 Pull Request Comment")
                        .arg(service ? VLServicesLabelViewHelper::displayNameForService(*service) : QString()));
    setMessageText(tr("This will delete the selected pull request comment. This cannot be undone."));
    setSubmitButtonTitle(tr("Delete Comment"));
}
