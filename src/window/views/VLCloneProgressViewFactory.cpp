/*
 * Holds one process-wide factory for the clone progress view and calls it on request; setting
 * another replaces it.
 */
#include "VLCloneProgressViewFactory.h"

#include "VLViewController.h"

namespace {

VLCloneProgressViewFactory::Factory& factory()
{
    static VLCloneProgressViewFactory::Factory instance;
    return instance;
}

} // namespace

void VLCloneProgressViewFactory::setFactory(Factory newFactory)
{
    factory() = std::move(newFactory);
}

std::unique_ptr<VLViewController> VLCloneProgressViewFactory::makeCloneProgressViewController(
    const std::shared_ptr<VLGitRepository>& repository)
{
    // Calling an empty std::function would throw, so null is returned until a factory is set.
    return factory() ? factory()(repository) : nullptr;
}
