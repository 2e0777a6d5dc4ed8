#include "VLGitReloadRepositoryAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"
#include "VLGitRemoteManager.h"
#include "VLGitStashManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitTagManager.h"
#include "VLLog.h"

namespace {

constexpr char RepositoryInfoTaskName[] = "reloadRepositoryInfo";
constexpr char SignpostName[] = "User Action";

// Pending(submodules): parts without a manager report at once, without error.
void reportNothingToReload(const std::function<void(const ErrorPtr&)>& completion)
{
    completion(nullptr);
}

VLGitReloadRepositoryAction::WorkingTreeStatusReloader& workingTreeStatusReloader()
{
    static VLGitReloadRepositoryAction::WorkingTreeStatusReloader reloader;
    return reloader;
}

} // namespace

void VLGitReloadRepositoryAction::setWorkingTreeStatusReloader(WorkingTreeStatusReloader reloader)
{
    VL_ASSERT_MAIN_THREAD();
    workingTreeStatusReloader() = std::move(reloader);
}

VLGitReloadRepositoryAction::VLGitReloadRepositoryAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitAction(repository)
{
}

void VLGitReloadRepositoryAction::main()
{
    using Option = VLGitReloadRepositoryOption;
    const auto has = [this](Option option) { return (m_options & qint64(option)) != 0; };
    if (has(Option::RepositoryInfo))
        reloadRepositoryInfo();
    if (has(Option::Remotes))
        reloadRemotes();
    if (has(Option::Branches))
        reloadBranches();
    if (has(Option::Tags))
        reloadTags();
    // A bare repository has no stashes, submodules or working tree.
    if (!repository()->isBare()) {
        if (has(Option::Stashes))
            reloadStashes();
        if (has(Option::Submodules))
            reloadSubmodules();
        if (has(Option::WorkingTreeStatus))
            reloadWorkingTreeStatus();
    }
    if (!m_backgroundSession.hasActiveTasks())
        actionDidFinishAllBackgroundTasks();
}

void VLGitReloadRepositoryAction::reloadRepositoryInfo()
{
    startPart({RepositoryInfoTaskName, "Reload Repository Info"}, [this](PartCompletion completion) {
        repositoryManager().reloadRepository(repository(), std::move(completion));
    });
}

void VLGitReloadRepositoryAction::reloadBranches()
{
    startPart({"reloadBranches", "Reload Branches"}, [this](PartCompletion completion) {
        branchManager().reloadWithCompletionHandler(std::move(completion));
    });
}

void VLGitReloadRepositoryAction::reloadTags()
{
    startPart({"reloadTags", "Reload Tags"}, [this](PartCompletion completion) {
        tagManager().reloadWithCompletionHandler(std::move(completion));
    });
}

void VLGitReloadRepositoryAction::reloadRemotes()
{
    // Pending(remotes): URLs, refspecs and connection settings; this part brings the remotes and
    // remote branches that upstreams name.
    startPart({"reloadRemotes", "Reload Remotes"}, [this](PartCompletion completion) {
        remoteManager().reloadWithCompletionHandler(std::move(completion));
    });
}

void VLGitReloadRepositoryAction::reloadStashes()
{
    startPart({"reloadStashes", "Reload Stashes"}, [this](PartCompletion completion) {
        stashManager().reloadWithCompletionHandler(std::move(completion));
    });
}

void VLGitReloadRepositoryAction::reloadSubmodules()
{
    startPart({"reloadSubmodules", "Reload Submodules"}, reportNothingToReload);
}

void VLGitReloadRepositoryAction::reloadWorkingTreeStatus()
{
    const WorkingTreeStatusReloader& reloader = workingTreeStatusReloader();
    if (!reloader) {
        startPart({"reloadWorkingTreeStatus", "Reload Working Tree Status"}, reportNothingToReload);
        return;
    }
    startPart({"reloadWorkingTreeStatus", "Reload Working Tree Status"},
              [this, reloader](PartCompletion completion) { reloader(repository(), std::move(completion)); });
}

void VLGitReloadRepositoryAction::startPart(const Part& part,
                                            const std::function<void(PartCompletion)>& start)
{
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(part.taskName));
    m_backgroundSession.addTask(task);
    const QDateTime startDate = QDateTime::currentDateTime();
    const QString title = QString::fromLatin1(part.title);
    VLLog::signpostBegin(VLLog::Category::Action, QString::fromLatin1(SignpostName), quintptr(task.get()),
                         title);
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    start([weakSelf, task, startDate, title](const ErrorPtr& error) {
        VLLog::signpostEnd(VLLog::Category::Action, QString::fromLatin1(SignpostName), quintptr(task.get()),
                           QStringLiteral("Finished ") + title);
        MainQueue::async([weakSelf, task, startDate, title, error] {
            const auto self = std::static_pointer_cast<VLGitReloadRepositoryAction>(weakSelf.lock());
            if (!self)
                return;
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
    if (error && task->name() == QLatin1String(RepositoryInfoTaskName))
        m_backgroundTaskErrors.append(error);
    m_backgroundSession.removeTask(task);
    if (!m_backgroundSession.hasActiveTasks())
        actionDidFinishAllBackgroundTasks();
}

void VLGitReloadRepositoryAction::actionDidFinishAllBackgroundTasks()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_backgroundTaskErrors.isEmpty())
        actionDidFinish();
    else
        actionDidFailWithError(m_backgroundTaskErrors.first());
}
