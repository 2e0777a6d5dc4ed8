/*
 * Maps a run's two relations, to its remote and to its repository, onto the managed object's
 * stored relations. Getter and setter of a pair must use the same relation key, or a stored link
 * is not found again.
 */
#include "VLGitRemoteActivity.h"

#include "VLGitRemote.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitRemote> VLGitRemoteActivity::remote() const
{
    return toOneAs<VLGitRemote>(QStringLiteral("remote"));
}

void VLGitRemoteActivity::setRemote(const std::shared_ptr<VLGitRemote>& remote)
{
    setToOne(QStringLiteral("remote"), remote);
}

std::shared_ptr<VLGitRepository> VLGitRemoteActivity::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLGitRemoteActivity::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}
