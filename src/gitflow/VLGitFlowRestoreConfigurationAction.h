#pragma once

#include "VLGitAction.h"

#include <QList>
#include <QString>
#include <utility>

// Writes back the git-flow configuration that turning git-flow off removed, entry by entry;
// afterwards the repository information is reloaded, which turns git-flow on again for the views.
class VLGitFlowRestoreConfigurationAction : public VLGitAction {
public:
    VLGitFlowRestoreConfigurationAction(const std::shared_ptr<VLGitRepository>& repository,
                                        QList<std::pair<QString, QString>> entries);

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const QList<std::pair<QString, QString>> m_entries;
};
