#pragma once

#include "VLAction.h"

#include <QDateTime>
#include <functional>

// Removes the activities created more than seven days ago whose clone has ended; a clone that still
// runs keeps its activity, however old.
class VLGitCleanUpExpiredCloneActivitiesAction : public VLAction {
public:
    static constexpr int ExpiryDays = 7;
    using Clock = std::function<QDateTime()>;
    explicit VLGitCleanUpExpiredCloneActivitiesAction(Clock clock = {});

protected:
    void main() override;

private:
    Clock m_clock;
};
