/*
 * Keeps one process-wide factory, replaced by setFactory() and called afresh by each make() once
 * set.
 */
#include "VLWorkingCopyConflictViewController.h"

#include "Assert.h"

namespace {

VLWorkingCopyConflictViewController::Factory& installedFactory()
{
    // Built on first use, so installing one does not depend on static initialization order.
    static VLWorkingCopyConflictViewController::Factory factory;
    return factory;
}

} // namespace

void VLWorkingCopyConflictViewController::setFactory(Factory factory)
{
    VL_ASSERT_MAIN_THREAD();
    installedFactory() = std::move(factory);
}

std::unique_ptr<VLWorkingCopyConflictViewController> VLWorkingCopyConflictViewController::make()
{
    VL_ASSERT_MAIN_THREAD();
    return installedFactory() ? installedFactory()() : nullptr;
}
