#include "VLWorkingCopyDiffImageItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitManager.h"
#include "VLLoadDiffImageDataOperation.h"

VLWorkingCopyDiffImageItemController::VLWorkingCopyDiffImageItemController(
    const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

std::shared_ptr<VLWorkingCopyDiffImageItemController>
VLWorkingCopyDiffImageItemController::controllerWithRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLWorkingCopyDiffImageItemController>(repository);
}

QString VLWorkingCopyDiffImageItemController::revisionIdentifierForSource(const QString& source,
                                                                          const QString& path)
{
    return source + QLatin1Char(':') + path;
}

void VLWorkingCopyDiffImageItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_backgroundSession.restartSession();
    m_diffImageData.reset();
    m_error.reset();
    using Source = VLLoadDiffImageDataOperation::Source;
    const QString path = m_workingTreeEntry ? m_workingTreeEntry->path() : QString();
    if (path.isEmpty()) {
        if (m_delegate)
            m_delegate->diffImageItemControllerDidReload(this);
        return;
    }
    const VLGitFileStatus staged = m_workingTreeEntry->stagedStatus();
    const bool workingTree =
        m_diffMode == VLDiffMode::WorkingTreeToIndex || m_workingTreeEntry->isUntracked();
    const auto source = [&](Source::Kind kind, const char* name) {
        return Source{.kind = kind,
                      .revision = kind == Source::Kind::Revision ? QStringLiteral("HEAD") : QString(),
                      .filePath = path,
                      .identifier = revisionIdentifierForSource(QString::fromLatin1(name), path)};
    };
    Source added;
    Source deleted;
    if (workingTree) {
        added = source(Source::Kind::WorkingTree, "WORKINGTREE");
        deleted = source(Source::Kind::Index, "INDEX");
    } else {
        if (staged != VLGitFileStatus::Deleted)
            added = source(Source::Kind::Index, "INDEX");
        // HEAD itself, read when the load runs: a head-branch hash kept from a status load may be
        // gone, and a repository without commits has none.
        deleted = source(Source::Kind::Revision, "BASE");
    }
    if (staged == VLGitFileStatus::Added || staged == VLGitFileStatus::Untracked ||
        m_workingTreeEntry->isUntracked())
        deleted = Source();
    if (!m_manager)
        m_manager = std::make_shared<VLGitManager>(m_repository);
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("loadImageDiff"));
    m_backgroundSession.addTask(task);
    const auto operation = std::make_shared<VLLoadDiffImageDataOperation>(m_manager->backgroundContext(),
                                                                          m_repository, added, deleted);
    const std::weak_ptr<VLWorkingCopyDiffImageItemController> weakSelf = weak_from_this();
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

void VLWorkingCopyDiffImageItemController::cancel()
{
    m_backgroundSession.restartSession();
}

void VLWorkingCopyDiffImageItemController::didLoad(const std::shared_ptr<VLBackgroundTask>& task,
                                                   const VLDiffImageDataPtr& data, const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    m_backgroundSession.removeTask(task);
    m_diffImageData = data;
    m_error = error;
    if (m_delegate)
        m_delegate->diffImageItemControllerDidReload(this);
}
