/*
 * Wraps a clone record as a list row, translating the record's status into a row type and using
 * its uuid as the row's identity.
 */
#include "VLCloneActivityItem.h"

#include "Assert.h"
#include "VLGitCloneActivity.h"

VLCloneActivityItem::VLCloneActivityItem(std::shared_ptr<VLGitCloneActivity> cloneActivity)
{
    setCloneActivity(std::move(cloneActivity));
}

void VLCloneActivityItem::setCloneActivity(std::shared_ptr<VLGitCloneActivity> cloneActivity)
{
    // Checked before the move, which empties the parameter; type() and identifier() dereference
    // the stored record without a check of their own.
    VL_PARAMETER_ASSERT(cloneActivity, "cloneActivity");
    m_cloneActivity = std::move(cloneActivity);
}

VLCloneActivityItemType VLCloneActivityItem::type() const
{
    switch (m_cloneActivity->status()) {
    case VLGitCloneActivityStatus::Active:
        return VLCloneActivityItemType::Active;
    case VLGitCloneActivityStatus::Finished:
        return VLCloneActivityItemType::Finished;
    case VLGitCloneActivityStatus::Cancelled:
        return VLCloneActivityItemType::Cancelled;
    case VLGitCloneActivityStatus::Failed:
        return VLCloneActivityItemType::Error;
    }
    // Reached only when the status matches none of the four cases.
    return VLCloneActivityItemType::None;
}

QString VLCloneActivityItem::identifier() const
{
    return m_cloneActivity->uuid();
}
