#pragma once

#include "VLAction.h"

#include <QList>
#include <memory>

class VLGitCloneActivity;

// Removes the chosen activities, whatever their status.
class VLGitRemoveCloneActivitiesAction : public VLAction {
public:
    explicit VLGitRemoveCloneActivitiesAction(QList<std::shared_ptr<VLGitCloneActivity>> cloneActivities);

protected:
    void main() override;

private:
    const QList<std::shared_ptr<VLGitCloneActivity>> m_cloneActivities;
};
