#include "VLGitIgnoresManager.h"

#include "GitRunner.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"

VLGitIgnoresManager::VLGitIgnoresManager(ZODivIgnores gitIgnores)
    : m_gitIgnores(std::move(gitIgnores))
{
}

VLGitIgnoresManager VLGitIgnoresManager::ignoresManagerForRepository(const VLGitRepository& repository)
{
    // Pending(workingcopy): the ignore commands and the ignores window find their file on the main
    // thread; they move onto the repository's queue.
    const GitRunner::MainThreadPermission patternFileLookup;
    return VLGitIgnoresManager(ZODivIgnores::defaultIgnoresForRepository(repository.gitRepository()));
}

std::optional<VLGitIgnoresManager> VLGitIgnoresManager::excludesManagerForRepository(const VLGitRepository& repository,
                                                                                     ErrorPtr* error)
{
    // Pending(workingcopy): as above.
    const GitRunner::MainThreadPermission patternFileLookup;
    auto ignores = ZODivIgnores::ignoresWithExcludeFileForRepository(repository.gitRepository(), error);
    if (!ignores)
        return std::nullopt;
    return VLGitIgnoresManager(std::move(*ignores));
}

std::optional<VLGitIgnoresManager> VLGitIgnoresManager::managerForRepository(const VLGitRepository& repository,
                                                                             VLGitIgnoreEntriesMode mode,
                                                                             ErrorPtr* error)
{
    if (mode == VLGitIgnoreEntriesMode::Exclude)
        return excludesManagerForRepository(repository, error);
    // A bare repository has no working tree, so no ".gitignore": its path would be relative, read
    // and made in whatever folder Velto was started from.
    if (repository.isBare()) {
        setError(error, VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitNoWorkingCopyError));
        return std::nullopt;
    }
    return ignoresManagerForRepository(repository);
}

bool VLGitIgnoresManager::addPatterns(const QStringList& patterns, ErrorPtr* error) const
{
    return m_gitIgnores.addIgnorePatterns(normalizePatterns(patterns), error);
}

bool VLGitIgnoresManager::removePatterns(const QStringList& patterns, ErrorPtr* error) const
{
    return m_gitIgnores.removeIgnorePatterns(patterns, error);
}

std::optional<QStringList> VLGitIgnoresManager::loadDefaultPatterns(ErrorPtr* error) const
{
    return m_gitIgnores.allIgnorePatterns(error);
}

QStringList VLGitIgnoresManager::normalizePatterns(const QStringList& patterns)
{
    QStringList normalized;
    for (const QString& pattern : patterns)
        normalized.append(pattern.endsWith(QLatin1Char('\r')) ? pattern + QLatin1Char('\r') : pattern);
    return normalized;
}
