#include "VLBookmarkDescription.h"

#include <QDir>

VLBookmarkDescription VLBookmarkDescription::rootBookmarkDescription()
{
    return VLBookmarkDescription(3);
}

VLBookmarkDescription VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(const QString& title)
{
    VLBookmarkDescription description(1);
    description.m_title = title;
    return description;
}

VLBookmarkDescription VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
    const QUrl& repositoryURL, const QString& repositoryIdentifier, const QString& title)
{
    VLBookmarkDescription description(2);
    description.m_repositoryURL = repositoryURL;
    description.m_repositoryIdentifier = repositoryIdentifier;
    description.m_title = title;
    return description;
}

bool VLBookmarkDescription::validate() const
{
    switch (m_type) {
    case 1:
        // A folder read without "name" has a null title; an empty one is still a folder.
        return !m_title.isNull();
    case 2:
        // Only a folder of this computer may become a repository record.
        return m_repositoryURL.isValid() && m_repositoryURL.isLocalFile() &&
               m_repositoryURL.host().isEmpty() && QDir::isAbsolutePath(m_repositoryURL.toLocalFile());
    case 3:
        return true;
    default:
        return false;
    }
}
