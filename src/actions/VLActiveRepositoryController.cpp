/*
 * Hands out one companion object per repository uuid from a process-wide registry, so callers
 * holding different repository objects with the same uuid share one undo controller and one set of
 * controllers.
 */
#include "VLActiveRepositoryController.h"

#include "Assert.h"
#include "VLGitRepository.h"

VLActiveRepositoryController& VLActiveRepositoryController::sharedController()
{
    static VLActiveRepositoryController controller;
    return controller;
}

std::shared_ptr<VLActiveRepository> VLActiveRepositoryController::activeRepositoryForRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    if (!repository)
        return nullptr;
    // An unknown uuid gets a null entry here, which the next lines fill in place through the
    // reference.
    auto& activeRepository = m_activeRepositoriesByUUID[repository->uuid()];
    if (!activeRepository)
        activeRepository = std::make_shared<VLActiveRepository>(repository);
    return activeRepository;
}

void VLActiveRepositoryController::removeActiveRepositoryForRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    // Drops only the registry's reference: holders keep the old companion, while a later request
    // makes a new one with its own undo controller.
    if (repository)
        m_activeRepositoriesByUUID.remove(repository->uuid());
}
