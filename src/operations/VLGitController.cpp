/*
 * Keeps a repository and a managed object context behind one mutex, so that both can be read and
 * replaced from different threads. The context is first taken from the repository given at
 * construction.
 */
#include "VLGitController.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

VLGitController::VLGitController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
    , m_managedObjectContext(repository ? repository->managedObjectContext() : nullptr)
{
}

VLGitController::~VLGitController() = default;

std::shared_ptr<VLGitRepository> VLGitController::repository() const
{
    std::lock_guard lock(m_mutex);
    return m_repository;
}

void VLGitController::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    std::lock_guard lock(m_mutex);
    // Only the repository changes; the context stays as it was.
    m_repository = repository;
}

std::shared_ptr<ManagedObjectContext> VLGitController::managedObjectContext() const
{
    std::lock_guard lock(m_mutex);
    // Chosen on first need and then kept, which is why the member is mutable. Setting a null
    // context brings this choice back at the next read.
    if (!m_managedObjectContext)
        m_managedObjectContext = ManagedObjectContext::mainContext();
    return m_managedObjectContext;
}

void VLGitController::setManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context)
{
    std::lock_guard lock(m_mutex);
    m_managedObjectContext = context;
}
