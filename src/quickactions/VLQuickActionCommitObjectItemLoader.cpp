#include "VLQuickActionCommitObjectItemLoader.h"

#include "MainQueue.h"
#include "VLGitHistoryManager.h"
#include "VLGitLogOptions.h"
#include "VLGitRepository.h"
#include "VLHistoryItemLoadingConfiguration.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectManager.h"
#include "ZODivHash.h"

namespace {

constexpr char LoadCommitsTaskName[] = "kQuickActionBackgroundTaskNameLoadCommits";
constexpr unsigned MessageSearchLimit = 100;

} // namespace

VLQuickActionCommitObjectItemLoader::VLQuickActionCommitObjectItemLoader()
    : VLQuickActionObjectItemLoader(VLQuickActionObjectType::Commit)
{
}

bool VLQuickActionCommitObjectItemLoader::isCommitHash(const QString& text)
{
    return ZODivIsHashPrefix(text);
}

void VLQuickActionCommitObjectItemLoader::update()
{
    if (m_managerRepository.lock() != repository())
        m_historyManager.reset();
}

std::shared_ptr<VLGitHistoryManager> VLQuickActionCommitObjectItemLoader::historyManager()
{
    if (!m_historyManager) {
        m_historyManager = VLGitHistoryManager::managerWithRepository(repository());
        m_managerRepository = repository();
    }
    return m_historyManager;
}

void VLQuickActionCommitObjectItemLoader::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    m_commitItems.clear();
    m_backgroundSession.restartSession();
    m_completionHandler = std::move(completionHandler);
    const QString text = searchString();
    if (!repository() || text.isEmpty()) {
        if (m_completionHandler)
            m_completionHandler({}, nullptr);
        return;
    }
    auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadCommitsTaskName));
    m_backgroundSession.addTask(task);
    if (!isCommitHash(text))
        return loadCommitsWithMessage(text, {}, task);
    // Typed digits are a hash, never the ref of that name; an ambiguous prefix lists each commit.
    // A word of such letters ("added", "face") is looked for in the messages too, after them.
    const std::weak_ptr<VLQuickActionObjectItemLoader> weakSelf = weak_from_this();
    historyManager()->loadCommitsWithHashPrefix(
        text, [weakSelf, task, text](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
            const QList<VLGitCommit> found = error ? QList<VLGitCommit>() : commits;
            MainQueue::async([weakSelf, task, text, found] {
                const auto self =
                    std::static_pointer_cast<VLQuickActionCommitObjectItemLoader>(weakSelf.lock());
                if (self && self->m_backgroundSession.validateTask(task))
                    self->loadCommitsWithMessage(text, found, task);
            });
        });
}

void VLQuickActionCommitObjectItemLoader::loadCommitsWithMessage(
    const QString& text, const QList<VLGitCommit>& hashMatches, const std::shared_ptr<VLBackgroundTask>& task)
{
    VLGitLogOptions options;
    options.limit = MessageSearchLimit;
    // Date order alone, git's own: it stops at the hundredth match. Topological order too would have
    // git walk the whole history before it prints one (unless a commit-graph holds generation
    // numbers), for a flat list of subjects that reads the same either way but under clock skew.
    options.sortOptions = VLGitLogSortByDate;
    // Rows show subjects only.
    options.omitsRefNames = true;
    // One --grep argument, whatever the text holds, matched as the history's search matches it.
    options.searchPatterns = QStringList{VLHistoryItemLoadingConfiguration::literalPattern(text)};
    const std::weak_ptr<VLQuickActionObjectItemLoader> weakSelf = weak_from_this();
    auto handler = [weakSelf, task, hashMatches](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
        // A failed query (no HEAD yet) is no commit: the cycle still ends, with no rows.
        QList<VLGitCommit> loaded = hashMatches;
        if (!error)
            for (const VLGitCommit& commit : commits)
                if (!hashMatches.contains(commit))
                    loaded.append(commit);
        MainQueue::async([weakSelf, task, loaded] {
            if (const auto self =
                    std::static_pointer_cast<VLQuickActionCommitObjectItemLoader>(weakSelf.lock()))
                self->loaderDidLoadCommits(loaded, task);
        });
    };
    historyManager()->loadCommitsForRevisions({QStringLiteral("HEAD")}, {}, options, std::move(handler));
}

void VLQuickActionCommitObjectItemLoader::loaderDidLoadCommits(const QList<VLGitCommit>& commits,
                                                               const std::shared_ptr<VLBackgroundTask>& task)
{
    if (!m_backgroundSession.validateTask(task))
        return;
    makeItemsFromCommits(commits);
    if (m_completionHandler)
        m_completionHandler(items(), nullptr);
    m_backgroundSession.removeTask(task);
}

void VLQuickActionCommitObjectItemLoader::makeItemsFromCommits(const QList<VLGitCommit>& commits)
{
    const auto object = VLQuickActionObjectManager::sharedManager().objectWithName(
        QString::fromLatin1(VLQuickActionObjectNameCommit));
    for (const VLGitCommit& commit : commits) {
        auto item = makeObjectItem(object, commit.subject());
        item->setRepresentedObject(commit);
        m_commitItems.append(item);
    }
}
