#include "VLFileDiffItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLFileDiffItemControllerDelegate.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetEntry.h"
#include "VLGitDiffOptions.h"
#include "VLGitHistoryManager.h"

#include <QEventLoop>
#include <QThread>

VLFileDiffItemController::VLFileDiffItemController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
}

std::shared_ptr<VLFileDiffItemController>
VLFileDiffItemController::controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLFileDiffItemController>(repository);
}

VLGitHistoryManager& VLFileDiffItemController::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    return *m_historyManager;
}

void VLFileDiffItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_error.reset();
    // Emptied rows are reported: a table never shows rows its controller no longer has.
    const bool hadItems = !m_items.isEmpty();
    m_items.clear();
    if (hadItems && m_delegate)
        m_delegate->fileDiffItemControllerDidReloadItems(this);
    m_backgroundSession.restartSession();
    // Without a file there is nothing to show, and the load of the one before never shows.
    if (!m_fileRevision)
        return;
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("loadDiff"));
    m_backgroundSession.addTask(task);
    loadDiffs(task, {m_fileRevision->filePath()}, true);
}

void VLFileDiffItemController::loadDiffs(const std::shared_ptr<VLBackgroundTask>& task,
                                         const QStringList& filePaths, bool looksForRenameSource)
{
    const std::weak_ptr<VLFileDiffItemController> weakSelf = weak_from_this();
    historyManager().loadDiffsForRevision(
        m_fileRevision->revision(), filePaths, diffOptions(),
        [weakSelf, task, looksForRenameSource](const QList<ZODivDiff>& diffs, const ErrorPtr& error) {
            MainQueue::async([weakSelf, task, diffs, error, looksForRenameSource] {
                if (const auto self = weakSelf.lock())
                    self->didLoadDiffs(task, diffs, error, looksForRenameSource);
            });
        });
}

// Limited to its new path, a renamed file compares as new: git pairs a rename only when both
// paths are given, and the commit's own changes tell the old one.
void VLFileDiffItemController::loadDiffsWithRenameSource(const std::shared_ptr<VLBackgroundTask>& task,
                                                         const QList<ZODivDiff>& diffs)
{
    const std::weak_ptr<VLFileDiffItemController> weakSelf = weak_from_this();
    historyManager().loadChangesetForRevision(
        m_fileRevision->revision(), {}, diffOptions(),
        [weakSelf, task, diffs](const std::shared_ptr<VLGitChangeset>& changeset, const ErrorPtr& error) {
            MainQueue::async([weakSelf, task, diffs, changeset, error] {
                if (const auto self = weakSelf.lock())
                    self->didLoadChangeset(task, diffs, changeset, error);
            });
        });
}

// A file the commit neither renamed nor copied keeps the diff already read: it is new indeed.
void VLFileDiffItemController::didLoadChangeset(const std::shared_ptr<VLBackgroundTask>& task,
                                                const QList<ZODivDiff>& diffs,
                                                const std::shared_ptr<VLGitChangeset>& changeset,
                                                const ErrorPtr& error)
{
    if (!m_backgroundSession.validateTask(task))
        return;
    if (!error && changeset) {
        for (const VLGitChangesetEntry& entry : changeset->entries()) {
            QStringList filePaths = entry.comparedFilePaths();
            // git pairs a copy with its source on the same terms as a rename with its old name.
            if (entry.fileStatus == VLGitFileStatus::Copied && entry.oldFilePath &&
                *entry.oldFilePath != entry.filePath)
                filePaths = {*entry.oldFilePath, entry.filePath};
            if (entry.filePath == m_fileRevision->filePath() && filePaths.size() > 1) {
                loadDiffs(task, filePaths, false);
                return;
            }
        }
    }
    didLoadDiffs(task, diffs, nullptr, false);
}

std::shared_ptr<const VLGitDiffOptions> VLFileDiffItemController::diffOptions() const
{
    return m_diffOptions ? m_diffOptions : std::make_shared<VLGitDiffOptions>();
}

void VLFileDiffItemController::didLoadDiffs(const std::shared_ptr<VLBackgroundTask>& task,
                                            const QList<ZODivDiff>& diffs, const ErrorPtr& error,
                                            bool looksForRenameSource)
{
    if (!m_backgroundSession.validateTask(task))
        return;
    if (looksForRenameSource && !error) {
        for (const ZODivDiff& diff : diffs) {
            if (diff.filePath() == m_fileRevision->filePath() && diff.isFileStatusAdded() &&
                diff.numberOfParents() > 0) {
                loadDiffsWithRenameSource(task, diffs);
                return;
            }
        }
    }
    m_backgroundSession.removeTask(task);
    if (error) {
        m_error = error;
        if (m_delegate)
            m_delegate->fileDiffItemControllerDidFailReloadingWithError(this, error);
        return;
    }
    QList<VLFileDiffItem> items;
    // A path filter may also match a copy's source: the row is the diff of the file asked for.
    for (const ZODivDiff& diff : diffs) {
        if (diff.filePath() != m_fileRevision->filePath())
            continue;
        items.append(VLFileDiffItem::diffHeaderItemWithDiff(diff));
        for (qsizetype index = 0; index < diff.chunks().size(); ++index) {
            items.append(VLFileDiffItem::diffChunkHeaderItemWithDiff(diff, index));
            items.append(VLFileDiffItem::diffChunkItemWithDiff(diff, index));
        }
        break;
    }
    m_items = std::move(items);
    if (m_delegate)
        m_delegate->fileDiffItemControllerDidReloadItems(this);
}

void VLFileDiffItemController::cancel()
{
    m_backgroundSession.restartSession();
}

void VLFileDiffItemController::waitUntilLoaded()
{
    while (isLoading()) {
        QEventLoop().processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(5);
    }
}
