/*
 * Reloads the parts of a repository chosen by an option mask, each as a background task of one
 * session. The main method notes the start times, then starts the repository info and the
 * installed reloaders; each of their reports hops to the main queue, takes its task out of the
 * session, and the last one ends the action. The reloaders, the follower and the start times are
 * shared by all actions in the process, while the session and the errors belong to one action.
 */
#include "VLGitReloadRepositoryAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLLog.h"

#include <map>

namespace {

// Also compared when a task reports, to tell the one part whose error fails the action.
constexpr char RepositoryInfoTaskName[] = "reloadRepositoryInfo";
constexpr char SignpostName[] = "User Action";

struct ReloadPart {
    VLGitReloadRepositoryOption option;
    const char* taskName;
    const char* title;
    bool needsWorkingTree;
};

// In the order they start, after the repository info; a bare repository has no stashes,
// submodules or working tree.
constexpr ReloadPart ReloadParts[] = {
    {VLGitReloadRepositoryOption::Remotes, "reloadRemotes", "Reload Remotes", false},
    {VLGitReloadRepositoryOption::Branches, "reloadBranches", "Reload Branches", false},
    {VLGitReloadRepositoryOption::Tags, "reloadTags", "Reload Tags", false},
    {VLGitReloadRepositoryOption::Stashes, "reloadStashes", "Reload Stashes", true},
    {VLGitReloadRepositoryOption::Submodules, "reloadSubmodules", "Reload Submodules", true},
    {VLGitReloadRepositoryOption::WorkingTreeStatus, "reloadWorkingTreeStatus", "Reload Working Tree Status",
     true},
};

std::map<VLGitReloadRepositoryOption, VLGitReloadRepositoryAction::PartReloader>& partReloaders()
{
    static std::map<VLGitReloadRepositoryOption, VLGitReloadRepositoryAction::PartReloader> reloaders;
    return reloaders;
}

// By repository and part.
std::map<std::pair<QString, VLGitReloadRepositoryOption>, std::chrono::steady_clock::time_point>&
partReloadStarts()
{
    static std::map<std::pair<QString, VLGitReloadRepositoryOption>, std::chrono::steady_clock::time_point> starts;
    return starts;
}

VLGitReloadRepositoryAction::Follower& follower()
{
    static VLGitReloadRepositoryAction::Follower follower;
    return follower;
}

// A part no area has installed (tests install only what they need) reports at once, without error.
void reportNothingToReload(const std::function<void(const ErrorPtr&)>& completion)
{
    completion(nullptr);
}

} // namespace

void VLGitReloadRepositoryAction::setFollower(Follower follower)
{
    VL_ASSERT_MAIN_THREAD();
    ::follower() = std::move(follower);
}

void VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption part, PartReloader reloader)
{
    VL_ASSERT_MAIN_THREAD();
    // An empty reloader uninstalls the part: reloadPart then finds no entry, where calling an
    // empty std::function would throw.
    if (reloader)
        partReloaders()[part] = std::move(reloader);
    else
        partReloaders().erase(part);
}

VLGitReloadRepositoryAction::VLGitReloadRepositoryAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitAction(repository)
{
}

std::optional<std::chrono::steady_clock::time_point>
VLGitReloadRepositoryAction::lastPartReloadStart(const ObjectID& repositoryID, VLGitReloadRepositoryOption part)
{
    VL_ASSERT_MAIN_THREAD();
    // The key must be built just as main() builds it, or the lookup finds nothing.
    const auto found = partReloadStarts().find({repositoryID.uriRepresentation().toString(), part});
    if (found == partReloadStarts().end())
        return std::nullopt;
    return found->second;
}

void VLGitReloadRepositoryAction::main()
{
    // The time is taken before the hop and the call waits for the main queue, so it is noted
    // before any part starts reading. A noted start is therefore never later than the read it
    // stands for.
    MainQueue::sync([options = m_options, key = repository()->objectID().uriRepresentation().toString(),
                     start = std::chrono::steady_clock::now()] {
        for (const ReloadPart& part : ReloadParts)
            if (options & qint64(part.option))
                partReloadStarts()[{key, part.option}] = start;
    });
    if (m_options & qint64(VLGitReloadRepositoryOption::RepositoryInfo))
        reloadRepositoryInfo();
    for (const ReloadPart& part : ReloadParts)
        if ((m_options & qint64(part.option)) && !(part.needsWorkingTree && repository()->isBare()))
            reloadPart(part.option, {part.taskName, part.title});
    // With no option set, or only working-tree parts asked of a bare repository, no task was added
    // and no report will come to end the action, so it ends here.
    if (!m_backgroundSession.hasActiveTasks())
        actionDidFinishAllBackgroundTasks();
}

void VLGitReloadRepositoryAction::reloadRepositoryInfo()
{
    startPart({RepositoryInfoTaskName, "Reload Repository Info"}, [this](PartCompletion completion) {
        repositoryManager().reloadRepository(repository(), std::move(completion));
    });
}

void VLGitReloadRepositoryAction::reloadPart(VLGitReloadRepositoryOption option, const Part& part)
{
    const auto installed = partReloaders().find(option);
    if (installed == partReloaders().end()) {
        startPart(part, reportNothingToReload);
        return;
    }
    // The reloader is captured by copy, so this reload keeps its own even if another is installed
    // meanwhile. startPart calls the lambda before it returns, so the plain `this` does not
    // outlive the call.
    startPart(part, [this, reloader = installed->second](PartCompletion completion) {
        reloader(repository(), std::move(completion));
    });
}

void VLGitReloadRepositoryAction::startPart(const Part& part,
                                            const std::function<void(PartCompletion)>& start)
{
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(part.taskName));
    // Added before the reload starts, because a reloader may report before `start` returns, and a
    // report whose task is not in the session is ignored.
    m_backgroundSession.addTask(task);
    const QDateTime startDate = QDateTime::currentDateTime();
    const QString title = QString::fromLatin1(part.title);
    // The task's address pairs this begin with its end below; the handler holds the task, so the
    // address cannot be reused in between.
    VLLog::signpostBegin(VLLog::Category::Action, QString::fromLatin1(SignpostName), quintptr(task.get()),
                         title);
    // A weak reference keeps a slow reload from holding the action alive; a report that arrives
    // after the action is gone is dropped.
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    start([weakSelf, task, startDate, title](const ErrorPtr& error) {
        VLLog::signpostEnd(VLLog::Category::Action, QString::fromLatin1(SignpostName), quintptr(task.get()),
                           QStringLiteral("Finished ") + title);
        // Reports may come from several threads at once; the main queue takes them one at a time,
        // so the session and the error list need no lock.
        MainQueue::async([weakSelf, task, startDate, title, error] {
            const auto self = std::static_pointer_cast<VLGitReloadRepositoryAction>(weakSelf.lock());
            if (!self)
                return;
            // Includes the wait for the main queue. A tags reload of 1250 ms is logged as
            // "Finished Reload Tags: 1.250000".
            const double seconds = double(startDate.msecsTo(QDateTime::currentDateTime())) / 1000.0;
            self->appendToDetailedLog(QStringLiteral("Finished %1: %2").arg(title).arg(seconds, 0, 'f', 6));
            self->actionDidFinishBackgroundTask(task, error);
        });
    });
}

void VLGitReloadRepositoryAction::actionDidFinishBackgroundTask(const std::shared_ptr<VLBackgroundTask>& task,
                                                                const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // A second report of a part finds its task gone.
    if (!m_backgroundSession.validateTask(task))
        return;
    // Errors of the other parts are not kept, so they count as finished parts here.
    if (error && task->name() == QLatin1String(RepositoryInfoTaskName))
        m_backgroundTaskErrors.append(error);
    // Removal comes before the check: with two tasks left, the first report leaves one and
    // returns, the second leaves none and ends the action.
    m_backgroundSession.removeTask(task);
    if (!m_backgroundSession.hasActiveTasks())
        actionDidFinishAllBackgroundTasks();
}

void VLGitReloadRepositoryAction::actionDidFinishAllBackgroundTasks()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_backgroundTaskErrors.isEmpty()) {
        // Runs before actionDidFinish, and not at all when the repository info failed to reload.
        if (follower())
            follower()(repository(), m_options);
        actionDidFinish();
    } else
        actionDidFailWithError(m_backgroundTaskErrors.first());
}
