/*
 * Builds the placeholder from a fixed identifier and no pull request.
 */
#include "VLPullRequestsEmptyItem.h"

VLPullRequestsEmptyItem::VLPullRequestsEmptyItem()
    : VLPullRequestsItem(QStringLiteral("VLPullRequestsEmptyItem"))
{
}
