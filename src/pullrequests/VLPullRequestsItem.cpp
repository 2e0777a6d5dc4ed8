#include "VLPullRequestsItem.h"

#include "Assert.h"

VLPullRequestsItem::VLPullRequestsItem(QString identifier, std::shared_ptr<VLServicePullRequest> representedObject)
    : m_identifier(std::move(identifier))
    , m_representedObject(std::move(representedObject))
{
    // Tests the member, because the parameter has already been moved from. Rows are matched by
    // this identifier.
    VL_ASSERT(!m_identifier.isEmpty(), "Invalid parameter not satisfying: identifier");
}
