#pragma once

#include "VLGitManager.h"

#include <QStringList>

// Git LFS commands of one repository, each one operation on the repository's queue; handlers run
// on the worker thread that ended it. Tracking changes announce a change of the working tree.
class VLGitLFSManager : public VLGitManager {
public:
    using VLGitManager::VLGitManager;
    static std::shared_ptr<VLGitLFSManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void installWithCompletionHandler(CompletionHandler completionHandler);
    void uninstallWithCompletionHandler(CompletionHandler completionHandler);
    void updateWithCompletionHandler(CompletionHandler completionHandler);
    using AddTrackedFilePatternsHandler =
        std::function<void(const QStringList& addedPatterns, const ErrorPtr& error)>;
    // The handler gets the patterns that were not tracked before.
    void addTrackedFilePatterns(const QStringList& patterns, AddTrackedFilePatternsHandler completionHandler);
    // Fails when git-lfs still tracks one of them afterwards.
    void removeTrackedFilePatterns(const QStringList& patterns, CompletionHandler completionHandler);

private:
    void enqueueTrackingChange(const VLGitRepositoryOperationPtr& operation,
                               CompletionHandler completionHandler);
};
