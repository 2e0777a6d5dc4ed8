/*
 * Passes the question which remotes have certain tags to a finder installed from outside, kept in
 * one process-wide slot.
 */
#include "VLGitTagsOnRemotes.h"

#include "Assert.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"

namespace {

VLGitTagsOnRemotes::Finder& installedFinder()
{
    // Built on first use, so installing works however early it happens.
    static VLGitTagsOnRemotes::Finder finder;
    return finder;
}

} // namespace

void VLGitTagsOnRemotes::install(Finder finder)
{
    installedFinder() = std::move(finder);
}

bool VLGitTagsOnRemotes::hasRemotesToAsk(const VLGitRepository& repository)
{
    // git-svn keeps its tags as remote branches: there is nothing to ask it.
    const auto remotes = repository.allRemotes();
    // False for a repository without remotes as well.
    return std::any_of(remotes.cbegin(), remotes.cend(),
                       [](const auto& remote) { return !remote->isSVNRemote(); });
}

VLGitTagsOnRemotes::Stop VLGitTagsOnRemotes::findTags(const std::shared_ptr<VLGitRepository>& repository,
                                                      const QStringList& tagNames, Completion completion)
{
    VL_ASSERT(installedFinder(), QStringLiteral("Expecting the remotes area installed"));
    // Without a finder the completion never runs, but the caller still gets a stop function it can
    // call.
    if (!installedFinder())
        return [] {};
    return installedFinder()(repository, tagNames, std::move(completion));
}
