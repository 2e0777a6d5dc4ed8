/*
 * Filters a chunk of candidate paths down to validated repositories, going from cheap tests to the
 * costly one: excluded folders by bytes, then the name's encoding, then the repository check on
 * disk.
 */
#include "VLGitRepositoryFinderProcessResultsOperation.h"

#include "VLGitRepository.h"
#include "VLGitRepositoryFolderWalker.h"

#include <QFile>

VLGitRepositoryFinderProcessResultsOperation::VLGitRepositoryFinderProcessResultsOperation(
    QList<QByteArray> candidatePaths)
    : m_candidatePaths(std::move(candidatePaths))
{
}

void VLGitRepositoryFinderProcessResultsOperation::execute()
{
    // Candidates are raw bytes, so the excluded folders are encoded the same way once, before the
    // loop.
    QList<QByteArray> excluded;
    for (const QUrl& url : std::as_const(m_excludedDirectoryURLs))
        excluded.append(QFile::encodeName(url.toLocalFile()));
    for (const QByteArray& path : std::as_const(m_candidatePaths)) {
        // Cancelling takes effect between two candidates; repositories found until then stay in
        // the list.
        if (isCancelled())
            return;
        if (path.isEmpty() || VLGitRepositoryFolderWalker::isPathExcluded(path, excluded))
            continue;
        const QString decoded = QFile::decodeName(path);
        // A name that is no text in the file-name encoding would become another folder's path.
        if (QFile::encodeName(decoded) != path)
            continue;
        const QUrl url = QUrl::fromLocalFile(decoded);
        if (VLGitRepository::validateGitRepositoryAtURL(url, false, nullptr))
            m_repositoryURLs.append(url);
    }
}
