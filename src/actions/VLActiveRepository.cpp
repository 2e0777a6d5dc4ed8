/*
 * Sets up a repository's undo controller at once and its other controllers on demand, from a hash
 * keyed by class name.
 */
#include "VLActiveRepository.h"

#include "Assert.h"
#include "UndoManager.h"
#include "VLGitController.h"

VLActiveRepository::VLActiveRepository(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
    , m_undoController(std::make_shared<UndoManager>())
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

std::shared_ptr<VLGitController> VLActiveRepository::actionControllerForClassName(
    const QString& className, const std::function<std::shared_ptr<VLGitController>()>& makeController)
{
    VL_PARAMETER_ASSERT(!className.isEmpty(), "className");
    // The reference points into the hash, so makeController must not add entries to it. A null
    // result is not final: the next request calls makeController again.
    auto& controller = m_actionControllersByClassName[className];
    if (!controller)
        controller = makeController();
    return controller;
}
