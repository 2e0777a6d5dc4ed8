#pragma once

#include "VLGitAction.h"

#include <QList>
#include <QString>
#include <utility>

// Writes back the git-flow sections as they were before a set or an unset, entry by entry;
// afterwards the repository information is reloaded, which the views' git-flow state follows.
class VLGitFlowRestoreConfigurationAction : public VLGitAction {
public:
    VLGitFlowRestoreConfigurationAction(const std::shared_ptr<VLGitRepository>& repository,
                                        QList<std::pair<QString, QString>> entries,
                                        QList<std::pair<QString, QString>> createdBranches = {});

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const QList<std::pair<QString, QString>> m_entries;
    const QList<std::pair<QString, QString>> m_createdBranches;
};
