/*
 * Turns a revision into the rows of a commit's changed files in up to two asynchronous steps:
 * resolving the revision to a commit hash, then loading that commit's changeset. A full hash skips
 * the first step, and a kept one skips both. Each reload restarts the background session and adds
 * one task that travels through both steps; the answers hop to the main queue and are dropped
 * there when their task is no longer valid. A cached and a freshly loaded changeset both end in
 * showChangeset, which sets hash and items before the delegate is told.
 */
#include "VLCommitChangesetItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLCommitChangesetItemControllerDelegate.h"
#include "VLGitChangeset.h"
#include "VLGitCommit.h"
#include "VLGitCommitHelpers.h"
#include "VLGitDiffOptions.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"

VLCommitChangesetItemController::VLCommitChangesetItemController(
    const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
}

VLCommitChangesetItemController::~VLCommitChangesetItemController() = default;

std::shared_ptr<VLCommitChangesetItemController>
VLCommitChangesetItemController::controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // Shared ownership is required: for an object without a shared_ptr, weak_from_this() is empty
    // and no asynchronous answer would reach it.
    return std::make_shared<VLCommitChangesetItemController>(repository);
}

VLGitHistoryManager& VLCommitChangesetItemController::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    return *m_historyManager;
}

void VLCommitChangesetItemController::setDiffOptions(
    const std::shared_ptr<const VLGitDiffOptions>& diffOptions)
{
    m_diffOptions = diffOptions;
    // The cache key is the commit hash without the options, so an entry made under others would
    // otherwise be served as a match.
    m_loadedChangesets.clear();
}

std::shared_ptr<VLGitChangeset> VLCommitChangesetItemController::loadedChangeset() const
{
    for (const auto& [commitHash, changeset] : m_loadedChangesets)
        if (commitHash == m_commitHash)
            return changeset;
    return nullptr;
}

void VLCommitChangesetItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    // Checked before the clearing and the restart, so the former items stay and a running load
    // goes on.
    if (m_revision.isEmpty())
        return;
    m_items.clear();
    // The restart must come before addTask: done afterwards it would drop the new load together
    // with the old one.
    m_backgroundSession.restartSession();
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("loadChangeset"));
    m_backgroundSession.addTask(task);
    // A full hash names one commit for good, so its kept changeset is served at once; any other
    // revision is resolved first, since a branch may have moved since it was kept.
    if (VLGitCommitHelpers::isCommitHash(m_revision)) {
        // Cache keys are compared letter by letter, so a hash typed as "ABC…" has to become "abc…"
        // to find its entry.
        const QString commitHash = m_revision.toLower();
        if (const auto changeset = cachedChangesetForCommitHash(commitHash)) {
            // Removed before the delegate is called, so that isLoading() is already false in its
            // callback.
            m_backgroundSession.removeTask(task);
            showChangeset(commitHash, changeset);
            return;
        }
        // Nothing to resolve: the changeset's own query refuses a hash that names no commit.
        loadChangesetForCommitHash(commitHash, task);
        return;
    }
    const std::weak_ptr<VLCommitChangesetItemController> weakSelf = weak_from_this();
    historyManager().loadCommitForRevision(
        m_revision, false, [weakSelf, task](const VLGitCommit& commit, const ErrorPtr& error) {
            MainQueue::async([weakSelf, task, commit, error] {
                if (const auto self = weakSelf.lock())
                    self->didResolveCommit(task, commit, error);
            });
        });
}

void VLCommitChangesetItemController::cancel()
{
    m_backgroundSession.restartSession();
}

void VLCommitChangesetItemController::didResolveCommit(const std::shared_ptr<VLBackgroundTask>& task,
                                                       const VLGitCommit& commit, const ErrorPtr& error)
{
    if (!m_backgroundSession.validateTask(task))
        return;
    if (error || commit.isNull()) {
        // A null commit may come without an error; didLoadChangeset then puts the unknown revision
        // error in its place.
        didLoadChangeset(task, QString(), nullptr, error);
        return;
    }
    const QString commitHash = commit.commitHash();
    if (const auto changeset = cachedChangesetForCommitHash(commitHash)) {
        m_backgroundSession.removeTask(task);
        showChangeset(commitHash, changeset);
        return;
    }
    loadChangesetForCommitHash(commitHash, task);
}

void VLCommitChangesetItemController::loadChangesetForCommitHash(
    const QString& commitHash, const std::shared_ptr<VLBackgroundTask>& task)
{
    const std::weak_ptr<VLCommitChangesetItemController> weakSelf = weak_from_this();
    // "^{commit}": a tree's hash would otherwise read as a commit without changes.
    historyManager().loadChangesetForRevision(
        commitHash + QStringLiteral("^{commit}"), {}, m_diffOptions ? m_diffOptions : std::make_shared<VLGitDiffOptions>(),
        [weakSelf, task, commitHash](const std::shared_ptr<VLGitChangeset>& changeset,
                                     const ErrorPtr& error) {
            MainQueue::async([weakSelf, task, commitHash, changeset, error] {
                if (const auto self = weakSelf.lock())
                    self->didLoadChangeset(task, commitHash, changeset, error);
            });
        });
}

void VLCommitChangesetItemController::didLoadChangeset(const std::shared_ptr<VLBackgroundTask>& task,
                                                       const QString& commitHash,
                                                       const std::shared_ptr<VLGitChangeset>& changeset,
                                                       const ErrorPtr& error)
{
    if (!m_backgroundSession.validateTask(task))
        return;
    m_backgroundSession.removeTask(task);
    if (!changeset) {
        // With no hash loadedChangeset() finds nothing, which matches the items that reload()
        // emptied.
        m_commitHash.clear();
        if (m_delegate)
            m_delegate->commitChangesetItemControllerDidFailReloading(
                *this, error ? error : VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitUnknownRevisionError));
        return;
    }
    // No duplicate can arise: this hash missed in the cache before the load, and a reload since
    // then would have made the task invalid.
    m_loadedChangesets.prepend({commitHash, changeset});
    while (m_loadedChangesets.size() > MaximumCachedChangesets)
        m_loadedChangesets.removeLast();
    showChangeset(commitHash, changeset);
}

void VLCommitChangesetItemController::showChangeset(const QString& commitHash,
                                                    const std::shared_ptr<VLGitChangeset>& changeset)
{
    m_commitHash = commitHash;
    // The file path filters here and not in the load, so one kept changeset serves any path.
    m_items = itemsWithChangeset(*changeset);
    if (m_delegate)
        m_delegate->commitChangesetItemControllerDidReloadItems(*this);
}

std::shared_ptr<VLGitChangeset>
VLCommitChangesetItemController::cachedChangesetForCommitHash(const QString& commitHash)
{
    for (qsizetype index = 0; index < m_loadedChangesets.size(); ++index) {
        if (m_loadedChangesets[index].first == commitHash) {
            // Looking up C in A, B, C leaves C, A, B. The move shifts the indexes, so the loop
            // must end here.
            m_loadedChangesets.move(index, 0);
            return m_loadedChangesets.first().second;
        }
    }
    return nullptr;
}

QList<VLCommitChangesetItem>
VLCommitChangesetItemController::itemsWithChangeset(const VLGitChangeset& changeset) const
{
    QList<VLCommitChangesetItem> items;
    for (const VLGitChangesetEntry& entry : changeset.entries())
        if (m_filePath.isEmpty() || entry.filePath == m_filePath)
            items.append(VLCommitChangesetItem::itemWithChangesetEntry(entry));
    // The list is never empty: a commit without changes and a file path it does not touch both
    // give the single marker row.
    if (items.isEmpty())
        items.append(VLCommitChangesetItem::emptyItem());
    return items;
}
