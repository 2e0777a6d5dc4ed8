/*
 * Derives a row's display texts from its pull request at each call, so they follow updateWithItem
 * without any cached copy. A row without a pull request still answers, with an empty title, a
 * fallback name and number -1.
 */
#include "VLPullRequestsPullRequestItem.h"

#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"

#include <QCoreApplication>

std::shared_ptr<VLPullRequestsPullRequestItem>
VLPullRequestsPullRequestItem::pullRequestItemWithServicePullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    // The pull request must not be null here, as its identifier is read at once.
    return std::make_shared<VLPullRequestsPullRequestItem>(pullRequest->identifier(), pullRequest);
}

QString VLPullRequestsPullRequestItem::title() const
{
    return servicePullRequest() ? servicePullRequest()->title() : QString();
}

QString VLPullRequestsPullRequestItem::userName() const
{
    const auto user = servicePullRequest() ? servicePullRequest()->user() : nullptr;
    if (user && !user->username().isEmpty())
        return user->username();
    if (user && !user->fullName().isEmpty())
        return user->fullName();
    return QStringLiteral("unknown_user");
}

qint64 VLPullRequestsPullRequestItem::number() const
{
    return servicePullRequest() ? servicePullRequest()->number() : -1;
}

QString VLPullRequestsPullRequestItem::info() const
{
    if (number() == -1)
        return QCoreApplication::translate("VLPullRequestsPullRequestItem", "by %1").arg(userName());
    // The number fills %1 before the name is inserted, so a "%1" inside a user name is left as it
    // is.
    return QCoreApplication::translate("VLPullRequestsPullRequestItem", "#%1 by %2").arg(number()).arg(userName());
}
