#pragma once

#include "KDListItem.h"

#include <memory>

class VLGitCloneActivity;

// The kind of row a clone activity shows as, from the record's status when asked.
enum class VLCloneActivityItemType { None = 0, Active = 1, Finished = 2, Cancelled = 3, Error = 4 };

// One row of the clone-activity list: a record, matched across reloads by its uuid.
class VLCloneActivityItem : public KDListItem {
public:
    explicit VLCloneActivityItem(std::shared_ptr<VLGitCloneActivity> cloneActivity);

    const std::shared_ptr<VLGitCloneActivity>& cloneActivity() const { return m_cloneActivity; }
    // A reload hands a kept row the record as it now reads.
    void setCloneActivity(std::shared_ptr<VLGitCloneActivity> cloneActivity);
    VLCloneActivityItemType type() const;
    QString identifier() const override;

private:
    std::shared_ptr<VLGitCloneActivity> m_cloneActivity;
};
