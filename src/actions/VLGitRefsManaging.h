#pragma once

#include "Error.h"
#include "VLGitStashInfo.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class VLGitRepository;

// The refs of one repository as the shared actions reach them: the lease a branch keeps for a
// later push with lease, and the stash an auto-stash saves and pops. The refs area installs the
// factory at start-up. The handlers run on any thread.
class VLGitRefsManaging {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    using SaveStashCompletionHandler =
        std::function<void(const std::optional<VLGitStashInfo>& stashInfo, const ErrorPtr& error)>;
    using Factory =
        std::function<std::shared_ptr<VLGitRefsManaging>(const std::shared_ptr<VLGitRepository>& repository)>;

    // Main thread only.
    static void setFactory(Factory factory);
    // Made by the installed factory; none before the refs area is installed.
    static std::shared_ptr<VLGitRefsManaging>
    refsForRepository(const std::shared_ptr<VLGitRepository>& repository);

    virtual ~VLGitRefsManaging() = default;
    virtual void setLeaseCommitHash(const QString& leaseCommitHash, const QString& leaseRefName,
                                    const QString& branchRefName, CompletionHandler completionHandler) = 0;
    // Saves the changes of tracked files; with nothing to save it fails with the no-changes error.
    virtual void saveStashWithMessage(const QString& message,
                                      SaveStashCompletionHandler completionHandler) = 0;
    // Applies the stash with its index, what is staged now kept staged, then drops it. An index
    // git cannot restore (a staged change of a file that is gone) is left out: the files come back,
    // that one as a conflict, and the stash stays as their copy.
    virtual void popStash(const VLGitStashInfo& stashInfo, CompletionHandler completionHandler) = 0;
};
