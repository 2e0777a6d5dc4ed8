#pragma once

#include "VLGitAction.h"
#include "VLGitStashInfo.h"

#include <QList>

// Stores dropped stashes back on top of the list; the stashes are reloaded afterwards.
class VLGitRestoreStashesAction : public VLGitAction {
public:
    VLGitRestoreStashesAction(const std::shared_ptr<VLGitRepository>& repository,
                              QList<VLGitStashInfo> stashInfos);

    // Those that are back, once it ended: a failure may have stored some.
    const QList<VLGitStashInfo>& restoredStashInfos() const { return m_restoredStashInfos; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QList<VLGitStashInfo> m_stashInfos;
    QList<VLGitStashInfo> m_restoredStashInfos;
};
