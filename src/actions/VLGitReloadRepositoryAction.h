#pragma once

#include "ObjectID.h"
#include "VLBackgroundSession.h"
#include "VLGitAction.h"

#include <QDateTime>
#include <QList>
#include <chrono>
#include <functional>
#include <optional>

// Brings the named parts of a repository up to date: starts every part's reload at once and ends
// when the last has reported. Only a failed reload of the repository record itself fails the
// action; the areas report the other parts in their own notifications.
class VLGitReloadRepositoryAction : public VLGitAction {
public:
    // Loads one part of a repository and calls back (on any thread) once the model holds it.
    using PartReloader = std::function<void(const std::shared_ptr<VLGitRepository>& repository,
                                            std::function<void(const ErrorPtr& error)> completion)>;
    // The area that owns a part installs its reloader at start-up; a part without one reports at
    // once. The repository info is this action's own.
    static void setPartReloader(VLGitReloadRepositoryOption part, PartReloader reloader);
    // Runs on the main thread after every reload that succeeded, whoever asked for it (a command,
    // the window, the repository watcher), with its options, before its completion handlers: the
    // remotes area links the remotes to the service repositories they point at. Installed at start.
    using Follower = std::function<void(const std::shared_ptr<VLGitRepository>& repository, qint64 options)>;
    static void setFollower(Follower follower);

    explicit VLGitReloadRepositoryAction(const std::shared_ptr<VLGitRepository>& repository);
    // When that part of the repository last began to reload (main thread): a change written before
    // that is in what the reload reads.
    static std::optional<std::chrono::steady_clock::time_point>
    lastPartReloadStart(const ObjectID& repositoryID, VLGitReloadRepositoryOption part);

    qint64 options() const { return m_options; }
    void setOptions(qint64 options) { m_options = options; }
    const VLBackgroundSession& backgroundSession() const { return m_backgroundSession; }
    const QList<ErrorPtr>& backgroundTaskErrors() const { return m_backgroundTaskErrors; }

protected:
    void main() override;

private:
    using PartCompletion = std::function<void(const ErrorPtr& error)>;
    struct Part {
        const char* taskName;
        const char* title;
    };
    void reloadRepositoryInfo();
    void reloadPart(VLGitReloadRepositoryOption option, const Part& part);
    // Registers the part's task and hands `start` the handler its reloader calls back, on any thread.
    void startPart(const Part& part, const std::function<void(PartCompletion)>& start);
    void actionDidFinishBackgroundTask(const std::shared_ptr<VLBackgroundTask>& task, const ErrorPtr& error);
    void actionDidFinishAllBackgroundTasks();

    qint64 m_options = 0;
    VLBackgroundSession m_backgroundSession;
    QList<ErrorPtr> m_backgroundTaskErrors;
};
