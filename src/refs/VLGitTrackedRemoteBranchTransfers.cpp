/*
 * Keeps two callbacks for the whole process, one deleting a remote branch and one pushing it back,
 * and forwards requests to them. install fills both slots and has to run before either transfer is
 * asked for. trackedRemoteBranchOfBranch copies what a transfer needs out of the records into
 * plain values, so a caller can take them before the deletion and hand them over later for the
 * undo.
 */
#include "VLGitTrackedRemoteBranchTransfers.h"

#include "Assert.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLValidator.h"

#include <QCoreApplication>

namespace {

// Returns a reference to the slot itself, which is how install assigns through it. The static is
// created on the first call, and an empty std::function tests false, which the transfers use to
// detect that nothing was installed.
VLGitTrackedRemoteBranchTransfers::Deleter& installedDeleter()
{
    static VLGitTrackedRemoteBranchTransfers::Deleter deleter;
    return deleter;
}

VLGitTrackedRemoteBranchTransfers::Publisher& installedPublisher()
{
    static VLGitTrackedRemoteBranchTransfers::Publisher publisher;
    return publisher;
}

ErrorPtr notInstalledError()
{
    return VLValidator::makeValidationErrorWithMessage(QCoreApplication::translate(
        "VLGitTrackedRemoteBranchTransfers", "Remote branches cannot be changed here."));
}

} // namespace

void VLGitTrackedRemoteBranchTransfers::install(Deleter deleter, Publisher publisher)
{
    installedDeleter() = std::move(deleter);
    installedPublisher() = std::move(publisher);
}

std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch>
VLGitTrackedRemoteBranchTransfers::trackedRemoteBranchOfBranch(const VLGitBranch& branch)
{
    // The cast gives null both for a branch that tracks nothing and for one tracking a ref of
    // another type, such as a local branch, so both end as nullopt below, as does a remote branch
    // without a remote.
    const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(branch.trackedRef());
    const auto remote = remoteBranch ? remoteBranch->remote() : nullptr;
    if (!remote)
        return std::nullopt;
    return RemoteBranch{remote->name(), remoteBranch->fullRefName(), remoteBranch->localRefName(),
                        remoteBranch->commitHash()};
}

void VLGitTrackedRemoteBranchTransfers::deleteRemoteBranch(const std::shared_ptr<VLGitRepository>& repository,
                                                           const RemoteBranch& remoteBranch,
                                                           Completion completion)
{
    VL_ASSERT(installedDeleter(), QStringLiteral("Expecting the remotes area installed"));
    // Tested again after the assertion so that, where the assertion does not stop the program, the
    // caller still gets its completion; it then runs before this method returns.
    if (!installedDeleter()) {
        completion(notInstalledError());
        return;
    }
    installedDeleter()(repository, remoteBranch, std::move(completion));
}

void VLGitTrackedRemoteBranchTransfers::publishBranch(const std::shared_ptr<VLGitRepository>& repository,
                                                      const QString& branchName,
                                                      const RemoteBranch& remoteBranch, Completion completion)
{
    VL_ASSERT(installedPublisher(), QStringLiteral("Expecting the remotes area installed"));
    if (!installedPublisher()) {
        completion(notInstalledError());
        return;
    }
    installedPublisher()(repository, branchName, remoteBranch, std::move(completion));
}
