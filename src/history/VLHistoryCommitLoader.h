#pragma once

#include "Error.h"

#include <QString>
#include <functional>
#include <memory>

class VLBackgroundSession;
class VLGitCommit;
class VLGitHistoryManager;
class VLGitRepository;

// Loads the commit of a revision in the background for a view. Only the latest load answers, on
// the main thread, and never after it was cancelled or the loader went. Main thread.
class VLHistoryCommitLoader {
public:
    using Handler = std::function<void(const VLGitCommit& commit, const ErrorPtr& error)>;

    VLHistoryCommitLoader();
    ~VLHistoryCommitLoader();

    // Loads go to this repository from now on.
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    // Supersedes the load running; does nothing without a repository or a revision.
    void loadCommitForRevision(const QString& revision, bool verifyGPGSignature, Handler handler);
    void cancel();
    bool isLoading() const;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    std::unique_ptr<VLBackgroundSession> m_backgroundSession;
    // Answers check that the loader is still there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
