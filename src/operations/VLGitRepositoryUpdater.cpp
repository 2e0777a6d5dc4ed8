/*
 * Brings a record in line with its Git repository. The description is compared on each update,
 * while validity and folders are rewritten only after a check finds them stale. That check goes
 * from validity to the folder URL to the git directory, and the first mismatch settles it.
 */
#include "VLGitRepositoryUpdater.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "KDURLAdditions.h"
#include "VLGitRepository.h"

#include <QFileInfo>

VLGitRepositoryUpdater::VLGitRepositoryUpdater(std::shared_ptr<VLGitRepository> repository,
                                               ZODivRepository gitRepository)
    : m_repository(std::move(repository))
    , m_gitRepository(std::move(gitRepository))
{
    // The members are checked because the parameters have already been moved from.
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
    VL_PARAMETER_ASSERT(!m_gitRepository.path().isEmpty(), "gitRepository");
}

bool VLGitRepositoryUpdater::update(ErrorPtr* error)
{
    Q_UNUSED(error)
    if (!m_repository)
        return true;
    // A missing description counts as an empty one, so it clears the record's text.
    const QString description = m_gitRepository.description(nullptr).value_or(QString());
    if (!KDEqualStrings(description, m_repository->userDescription()))
        m_repository->setUserDescription(description);
    // At the record's own folder: git would find a repository that the folder merely lies in.
    if (needsUpdateRepository())
        m_repository->updateWithGitRepository(ZODivRepository::repositoryAtPath(m_gitRepository.path()));
    return true;
}

bool VLGitRepositoryUpdater::needsUpdateRepository() const
{
    if (m_repository->isValid() != m_gitRepository.isValid())
        return true;
    const QUrl gitFileURL = normalizedRepositoryURL(KDFileURL(m_gitRepository.path()));
    if (m_repository->fileURL().toString() != gitFileURL.toString())
        return true;
    // Catches a git directory that was moved or deleted while validity and path still match.
    return !QFileInfo(m_repository->gitDirectoryURL().toLocalFile()).isDir();
}
