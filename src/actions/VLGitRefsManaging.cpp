/*
 * Holds one process-wide factory and makes a repository's refs object through it on each request,
 * with nothing cached; callers must handle null while no factory is set.
 */
#include "VLGitRefsManaging.h"

#include "Assert.h"

namespace {

VLGitRefsManaging::Factory& installedFactory()
{
    static VLGitRefsManaging::Factory factory;
    return factory;
}

} // namespace

void VLGitRefsManaging::setFactory(Factory factory)
{
    VL_ASSERT_MAIN_THREAD();
    installedFactory() = std::move(factory);
}

std::shared_ptr<VLGitRefsManaging>
VLGitRefsManaging::refsForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    const Factory& factory = installedFactory();
    return factory ? factory(repository) : nullptr;
}
