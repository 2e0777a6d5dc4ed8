#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class VLGitMergeProcessInfo;
class VLGitRepository;

// The merge-process records of every repository, a stack each, keyed by the repository's
// identifier: a merge-like command pushes its record, its undo pops it, its redo pushes it back.
// Records live for the application's run only. Main thread only.
class VLGitMergeProcessInfoManager {
public:
    static VLGitMergeProcessInfoManager& sharedManager();

    void pushMergeProcessInfo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                              const VLGitRepository& repository);
    // The top record, taken off; null when there is none.
    std::shared_ptr<VLGitMergeProcessInfo>
    popMergeProcessInfoForRepository(const VLGitRepository& repository);
    // The top record, left on the stack; null when there is none.
    std::shared_ptr<VLGitMergeProcessInfo>
    mergeProcessInfoForRepository(const VLGitRepository& repository) const;
    // Takes exactly this record off, wherever it is on the stack; whether it was there.
    bool removeMergeProcessInfo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                const VLGitRepository& repository);

private:
    QHash<QString, QList<std::shared_ptr<VLGitMergeProcessInfo>>> m_repositoryStacks;
};
