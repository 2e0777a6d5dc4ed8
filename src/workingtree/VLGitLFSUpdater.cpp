/*
 * Works out whether Git LFS is active from the given configuration values and the pre-push hook,
 * and stores the answer in the repository record.
 */
#include "VLGitLFSUpdater.h"

#include "Assert.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QFile>

VLGitLFSUpdater::VLGitLFSUpdater(std::shared_ptr<VLGitRepository> repository, QVariantMap gitConfigValues)
    : m_repository(std::move(repository))
    , m_gitConfigValues(std::move(gitConfigValues))
{
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
}

bool VLGitLFSUpdater::update(ErrorPtr* error)
{
    Q_UNUSED(error)
    if (!m_repository)
        return true;
    // Only the presence of both keys counts, not their values. The hook is tested last, so git is
    // run only when both are there.
    const bool isEnabled = m_gitConfigValues.contains(QStringLiteral("filter.lfs.clean")) &&
                           m_gitConfigValues.contains(QStringLiteral("filter.lfs.smudge")) &&
                           hasLFSPrePushHook();
    // Writing only on a difference leaves an up-to-date record untouched.
    if (isEnabled != m_repository->isGitLFSEnabled())
        m_repository->setGitLFSEnabled(isEnabled);
    return true;
}

bool VLGitLFSUpdater::hasLFSPrePushHook() const
{
    // The hook git runs: a linked worktree's is its repository's, and core.hooksPath moves them all.
    const std::optional<QStringList> paths = ZODivRepositoryCommand::gitDirectoryFilePaths(
        m_repository->gitRepository(), {QStringLiteral("hooks/pre-push")}, nullptr);
    if (!paths || paths->isEmpty())
        return false;
    QFile hook(paths->first());
    // A hook file that does not exist fails to open too, and counts as no Git LFS hook.
    if (!hook.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(hook.readAll()).contains(QLatin1String("git lfs pre-push"));
}
