#pragma once

#include "VLGitAction.h"

#include <QList>

// Gives a local branch back the upstream settings that unsetting its upstream removed, as they
// were: also those of an upstream whose ref is gone.
class VLGitRestoreUpstreamBranchAction : public VLGitAction {
public:
    VLGitRestoreUpstreamBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                     QString branchRefName, QList<std::pair<QString, QString>> entries);

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const QString m_branchRefName;
    const QList<std::pair<QString, QString>> m_entries;
};
