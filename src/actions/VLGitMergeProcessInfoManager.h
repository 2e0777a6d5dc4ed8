#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class VLGitMergeProcessInfo;
class VLGitRepository;

// The merge-process records of every repository, a stack each, keyed by the repository's
// identifier: a merge-like command pushes its record, its undo pops it, its redo pushes it back.
// Records live for the application's run only. Main thread only.
class VLGitMergeProcessInfoManager {
public:
    static VLGitMergeProcessInfoManager& sharedManager();

    // Makes a record for a process git has in progress that no command here started (a pull, a
    // merge in a terminal), from the repository as last loaded; null when it cannot be run again.
    using Adopter =
        std::function<std::shared_ptr<VLGitMergeProcessInfo>(const std::shared_ptr<VLGitRepository>&)>;
    void setAdopter(Adopter adopter) { m_adopter = std::move(adopter); }

    void pushMergeProcessInfo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                              const VLGitRepository& repository);
    // The top record, taken off; null when there is none.
    std::shared_ptr<VLGitMergeProcessInfo>
    popMergeProcessInfoForRepository(const VLGitRepository& repository);
    // The top record, left on the stack; null when there is none.
    std::shared_ptr<VLGitMergeProcessInfo>
    mergeProcessInfoForRepository(const VLGitRepository& repository) const;
    // The top record while git has its process in progress (a merge: the stop the record was first
    // found at, which it keeps from then on); null otherwise. Adopts none.
    std::shared_ptr<VLGitMergeProcessInfo>
    recordedMergeProcessInfoInProgressForRepository(const VLGitRepository& repository) const;
    // The record of the process in progress: the top one while its process has not ended, else
    // one adopted for what git has in progress and pushed; null when there is neither.
    std::shared_ptr<VLGitMergeProcessInfo>
    mergeProcessInfoInProgressForRepository(const std::shared_ptr<VLGitRepository>& repository);
    // Takes exactly this record off, wherever it is on the stack; whether it was there.
    bool removeMergeProcessInfo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                const VLGitRepository& repository);

private:
    Adopter m_adopter;
    QHash<QString, QList<std::shared_ptr<VLGitMergeProcessInfo>>> m_repositoryStacks;
};
