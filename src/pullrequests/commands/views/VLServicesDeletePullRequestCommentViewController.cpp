#include "VLServicesDeletePullRequestCommentViewController.h"

#include "VLServicePullRequestComment.h"

VLServicesDeletePullRequestCommentViewController::VLServicesDeletePullRequestCommentViewController(
    const VLServicePullRequestComment& comment, QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Delete Comment"));
    // The text is an argument, never part of the pattern.
    setMessageText(tr("This deletes the comment “%1” on the service. This cannot be undone.")
                       .arg(comment.body().section(QLatin1Char('\n'), 0, 0).left(80)));
    setSubmitButtonTitle(tr("Delete Comment"));
}
