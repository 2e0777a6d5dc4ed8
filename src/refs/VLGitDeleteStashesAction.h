#pragma once

#include "VLGitAction.h"
#include "VLGitStashInfo.h"

#include <QList>

// Drops the stashes and stops at the first that fails; the stashes are reloaded afterwards.
class VLGitDeleteStashesAction : public VLGitAction {
public:
    VLGitDeleteStashesAction(const std::shared_ptr<VLGitRepository>& repository,
                             QList<VLGitStashInfo> stashInfos);

    // The stashes dropped, also after a failure: those stay dropped.
    const QList<VLGitStashInfo>& deletedStashInfos() const { return m_deletedStashInfos; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QList<VLGitStashInfo> m_stashInfos;
    QList<VLGitStashInfo> m_deletedStashInfos;
};
