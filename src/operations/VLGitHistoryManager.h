#pragma once

#include "VLGitContribution.h"
#include "VLGitManager.h"
#include "ZODivDiff.h"

#include <QList>
#include <functional>
#include <optional>

class VLGitDiffOptions;
class VLGitLoadDiffsOperation;
class VLGitRevisionRange;

// The history commands of one repository, run on its queue.
class VLGitHistoryManager : public VLGitManager {
public:
    using DiffsHandler = std::function<void(const QList<ZODivDiff>& diffs, const ErrorPtr& error)>;
    using ContributionsHandler =
        std::function<void(const QList<VLGitContribution>& contributions, const ErrorPtr& error)>;

    explicit VLGitHistoryManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitHistoryManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Who authored the commits up to the revision that touch the file (every commit without a
    // file path), at most `limit` commits (0: all); waits for the operation.
    std::optional<QList<VLGitContribution>>
    loadContributionsForRevision(const QString& revision, const std::optional<QString>& filePath,
                                 unsigned limit, ErrorPtr* error);
    // The same in the background; the handler runs on the worker thread that ended the operation.
    void loadContributionsForRevision(const QString& revision, const std::optional<QString>& filePath,
                                      unsigned limit, ContributionsHandler completionHandler);

    // File diffs on the repository's queue; the handler runs on the worker thread that ended the
    // operation, with no diffs on failure. A commit against its parent:
    void loadDiffsForRevision(const QString& revision, const QStringList& filePaths,
                              const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                              DiffsHandler completionHandler);
    void diffsByComparingRevision(const QString& revision, const QString& toRevision,
                                  const QStringList& filePaths,
                                  const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                  DiffsHandler completionHandler);
    // The range "from...to".
    void loadDiffsForRevisionRange(const VLGitRevisionRange& revisionRange, const QStringList& filePaths,
                                   const std::shared_ptr<const VLGitDiffOptions>& diffOptions,
                                   DiffsHandler completionHandler);

private:
    void enqueueLoadDiffsOperation(const std::shared_ptr<VLGitLoadDiffsOperation>& operation,
                                   DiffsHandler completionHandler);
};
