#include "VLUndoLock.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLActiveRepositoryController.h"

#include <QUuid>
#include <utility>

namespace {

void unlock(const std::weak_ptr<VLActiveRepository>& activeRepository, const QString& identifier)
{
    if (const auto active = activeRepository.lock())
        active->undoController().unlock(identifier);
}

} // namespace

VLUndoLock::VLUndoLock(const std::shared_ptr<VLGitRepository>& repository)
    : m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    VL_ASSERT_MAIN_THREAD();
    if (!repository)
        return;
    const auto active = VLActiveRepositoryController::sharedController().activeRepositoryForRepository(repository);
    m_activeRepository = active;
    active->undoController().lock(m_identifier);
}

VLUndoLock::~VLUndoLock()
{
    // The last holder may be a handler dropped with its action on a worker thread; the undo
    // controller belongs to the main thread.
    if (MainQueue::isMainThread())
        release();
    else
        MainQueue::async([activeRepository = m_activeRepository, identifier = m_identifier] {
            unlock(activeRepository, identifier);
        });
}

void VLUndoLock::release()
{
    VL_ASSERT_MAIN_THREAD();
    unlock(std::exchange(m_activeRepository, {}), m_identifier);
}
