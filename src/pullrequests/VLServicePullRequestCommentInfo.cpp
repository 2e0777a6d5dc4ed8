/*
 * Stores a comment's replies and points each back, unowned, at its parent.
 */
#include "VLServicePullRequestCommentInfo.h"

void VLServicePullRequestCommentInfo::setChildComments(Infos childComments)
{
    m_childComments = std::move(childComments);
    for (const auto& child : std::as_const(m_childComments))
        child->m_parentComment = this;
}
