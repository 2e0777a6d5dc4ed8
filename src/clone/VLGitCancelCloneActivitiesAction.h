#pragma once

#include "VLAction.h"

#include <QList>
#include <memory>

class VLGitCloneActivity;

// Cancels the clones of the chosen activities, in their order; each activity turns cancelled when its
// clone has ended. An activity whose clone has ended already stays as it is.
class VLGitCancelCloneActivitiesAction : public VLAction {
public:
    explicit VLGitCancelCloneActivitiesAction(QList<std::shared_ptr<VLGitCloneActivity>> cloneActivities);

protected:
    void main() override;

private:
    const QList<std::shared_ptr<VLGitCloneActivity>> m_cloneActivities;
};
