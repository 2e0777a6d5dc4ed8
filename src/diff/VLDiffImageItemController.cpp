/*
 * Works out which two versions of an image file to read and loads them in the background. reload()
 * picks the sources from the file status and passes them to loadSides(), by way of
 * loadSidesWithRenameSource() when the status is unknown. Each load restarts the shared background
 * session and adds a task to it; results hop to the main thread and count only if their task still
 * validates. didLoad() then stores the data or the error and tells the delegate.
 */
#include "VLDiffImageItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitChangeset.h"
#include "VLGitDiffOptions.h"
#include "VLGitHistoryManager.h"
#include "VLGitManager.h"

VLDiffImageItemController::VLDiffImageItemController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

VLDiffImageItemController::~VLDiffImageItemController() = default;

std::shared_ptr<VLDiffImageItemController>
VLDiffImageItemController::controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // Loads need a shared owner: their callbacks hold weak_from_this(), which is empty for an
    // object no shared_ptr owns, and the result would then be dropped.
    return std::make_shared<VLDiffImageItemController>(repository);
}

void VLDiffImageItemController::reload()
{
    if (!m_fileRevision || m_fileRevision->filePath().isEmpty())
        return loadSides({}, {});
    const QString revision = m_fileRevision->revision();
    // Git reads a trailing ^ as the first parent, so "abc" gives "abc^".
    const QString parent = revision + QLatin1Char('^');
    const VLGitFileStatus status = m_fileRevision->fileStatus();
    if (status == VLGitFileStatus::None)
        return loadSidesWithRenameSource(revision, m_fileRevision->filePath());
    Source added;
    // Modified reads both abc and abc^, Deleted reads abc^ alone; a source left at its default is
    // an absent side.
    if (status != VLGitFileStatus::Deleted)
        added = Source{.kind = Source::Kind::Revision,
                       .revision = revision,
                       .filePath = m_fileRevision->filePath(),
                       .identifier = revision};
    Source deleted;
    if (status == VLGitFileStatus::Modified || status == VLGitFileStatus::Deleted)
        deleted = Source{.kind = Source::Kind::Revision,
                         .revision = parent,
                         .filePath = m_fileRevision->filePath(),
                         .identifier = parent};
    loadSides(added, deleted);
}

void VLDiffImageItemController::loadSidesWithRenameSource(const QString& revision, const QString& filePath)
{
    m_backgroundSession.restartSession();
    m_diffImageData.reset();
    m_error.reset();
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("findRenameSource"));
    m_backgroundSession.addTask(task);
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    const std::weak_ptr<VLDiffImageItemController> weakSelf = weak_from_this();
    m_historyManager->loadChangesetForRevision(
        revision, {}, std::make_shared<VLGitDiffOptions>(),
        [weakSelf, task, revision, filePath](const std::shared_ptr<VLGitChangeset>& changeset,
                                             const ErrorPtr&) {
            // Changes that cannot be read leave the parent's side under the file's own name.
            QString parentPath = filePath;
            // A file renamed from a.png to b.png in abc is read as b.png at abc and a.png at abc^.
            if (changeset)
                for (const VLGitChangesetEntry& entry : changeset->entries())
                    if (entry.filePath == filePath && entry.fileStatus == VLGitFileStatus::Renamed &&
                        entry.oldFilePath)
                        parentPath = *entry.oldFilePath;
            MainQueue::async([weakSelf, task, revision, filePath, parentPath] {
                const auto self = weakSelf.lock();
                if (!self || !self->m_backgroundSession.validateTask(task))
                    return;
                // The lookup's task ends here; loadSides() adds its own in the same main-thread
                // call, so loading goes on without the delegate being told.
                self->m_backgroundSession.removeTask(task);
                const QString parent = revision + QLatin1Char('^');
                self->loadSides(Source{.kind = Source::Kind::Revision,
                                       .revision = revision,
                                       .filePath = filePath,
                                       .identifier = revision,
                                       .missingIsAbsent = true},
                                Source{.kind = Source::Kind::Revision,
                                       .revision = parent,
                                       .filePath = parentPath,
                                       .identifier = parent,
                                       .missingIsAbsent = true});
            });
        });
}

void VLDiffImageItemController::loadSides(const Source& added, const Source& deleted)
{
    VL_ASSERT_MAIN_THREAD();
    // Results still under way for earlier tasks must no longer validate, or an older picture could
    // replace the newer one.
    m_backgroundSession.restartSession();
    m_diffImageData.reset();
    m_error.reset();
    if (added.kind == Source::Kind::None && deleted.kind == Source::Kind::None) {
        // This call comes before reload() returns, so the delegate must be ready for it.
        if (m_delegate)
            m_delegate->diffImageItemControllerDidReload(this);
        return;
    }
    if (!m_manager)
        m_manager = std::make_shared<VLGitManager>(m_repository);
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("loadImageDiff"));
    m_backgroundSession.addTask(task);
    const auto operation = std::make_shared<VLLoadDiffImageDataOperation>(m_manager->backgroundContext(),
                                                                          m_repository, added, deleted);
    const std::weak_ptr<VLDiffImageItemController> weakSelf = weak_from_this();
    // Weak, so the completion does not itself keep the operation alive; if it is already gone the
    // data is null, as on an error.
    const std::weak_ptr<VLLoadDiffImageDataOperation> weakOperation = operation;
    m_manager->enqueueOperation(operation, [weakSelf, weakOperation, task](const ErrorPtr& error) {
        const auto finished = weakOperation.lock();
        const VLDiffImageDataPtr data = finished && !error ? finished->diffImageData() : nullptr;
        MainQueue::async([weakSelf, task, data, error] {
            if (const auto self = weakSelf.lock())
                self->didLoad(task, data, error);
        });
    });
}

// Drops the running load without telling the delegate, which therefore gets no callback for it.
void VLDiffImageItemController::cancel()
{
    m_backgroundSession.restartSession();
}

void VLDiffImageItemController::didLoad(const std::shared_ptr<VLBackgroundTask>& task,
                                        const VLDiffImageDataPtr& data, const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // Also covers a cancel() or reload() made after the result was queued for the main thread.
    if (!m_backgroundSession.validateTask(task))
        return;
    // Removed before the delegate is called, so that isLoading() already reads false there.
    m_backgroundSession.removeTask(task);
    m_diffImageData = data;
    m_error = error;
    if (m_delegate)
        m_delegate->diffImageItemControllerDidReload(this);
}
