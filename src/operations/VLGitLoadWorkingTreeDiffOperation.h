#pragma once

#include "VLGitRepositoryOperation.h"
#include "ZODivDiff.h"

#include <mutex>
#include <optional>

class VLGitDiffOptions;

// Loads one file's unstaged diff (working tree against index; an untracked file as new) or its
// staged diff (index against HEAD). A background read: it never takes index.lock. A renamed
// file's original path goes with it, or git would show the new path as an added file.
class VLGitLoadWorkingTreeDiffOperation : public VLGitRepositoryOperation {
public:
    enum class Comparison { WorkingTreeToIndex = 1, IndexToBase = 2 };

    VLGitLoadWorkingTreeDiffOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      Comparison comparison, QByteArray filePath, QByteArray originalFilePath,
                                      bool isUntracked, std::shared_ptr<const VLGitDiffOptions> diffOptions);

    // None when the file has no changes of that kind.
    std::optional<ZODivDiff> loadedDiff() const;

protected:
    void execute() override;

private:
    const Comparison m_comparison;
    const QByteArray m_filePath;
    const QByteArray m_originalFilePath;
    const bool m_isUntracked;
    const std::shared_ptr<const VLGitDiffOptions> m_diffOptions;
    mutable std::mutex m_diffMutex;
    std::optional<ZODivDiff> m_loadedDiff;
};
