/*
 * Keeps one factory for the whole process, replaced by the setter and called by make() for a new
 * view controller.
 */
#include "VLWorkingCopySubmoduleDiffViewController.h"

#include "Assert.h"

namespace {

VLWorkingCopySubmoduleDiffViewController::Factory& installedFactory()
{
    // Constructed on first use, so it is ready however early the setter runs.
    static VLWorkingCopySubmoduleDiffViewController::Factory factory;
    return factory;
}

} // namespace

void VLWorkingCopySubmoduleDiffViewController::setFactory(Factory factory)
{
    VL_ASSERT_MAIN_THREAD();
    installedFactory() = std::move(factory);
}

std::unique_ptr<VLWorkingCopySubmoduleDiffViewController> VLWorkingCopySubmoduleDiffViewController::make()
{
    VL_ASSERT_MAIN_THREAD();
    // An empty std::function tests false; calling it would throw.
    return installedFactory() ? installedFactory()() : nullptr;
}
