#pragma once

#include "VLGitAction.h"

// Makes a local branch track nothing, also one whose upstream ref is gone.
class VLGitUnsetUpstreamBranchAction : public VLGitAction {
public:
    VLGitUnsetUpstreamBranchAction(const std::shared_ptr<VLGitRepository>& repository, QString branchRefName);

    const QString& branchRefName() const { return m_branchRefName; }
    // Filled with the settings it removed once it ended; shared so that an undo made before the
    // run reads them.
    const std::shared_ptr<QList<std::pair<QString, QString>>>& removedEntries() const
    {
        return m_removedEntries;
    }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    const QString m_branchRefName;
    const std::shared_ptr<QList<std::pair<QString, QString>>> m_removedEntries =
        std::make_shared<QList<std::pair<QString, QString>>>();
};
