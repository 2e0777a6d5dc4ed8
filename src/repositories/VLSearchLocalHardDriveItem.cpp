/*
 * Builds a list row from a repository path and converts that path back to a URL.
 */
#include "VLSearchLocalHardDriveItem.h"

#include "Assert.h"
#include "VLGitRepository.h"

// The name is whatever follows the last slash: /home/u/app gives "app", and a trailing slash would
// give an empty name.
VLSearchLocalHardDriveItem::VLSearchLocalHardDriveItem(const QString& filePath)
    : m_repositoryName(filePath.section(QLatin1Char('/'), -1))
    , m_repositoryPath(filePath)
{
    VL_PARAMETER_ASSERT(!filePath.isEmpty(), "filePath");
}

VLSearchLocalHardDriveItem VLSearchLocalHardDriveItem::itemWithRepository(const VLGitRepository& repository)
{
    return VLSearchLocalHardDriveItem(repository.fileURL().toLocalFile());
}

QUrl VLSearchLocalHardDriveItem::repositoryURL() const
{
    return m_repositoryPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_repositoryPath);
}
