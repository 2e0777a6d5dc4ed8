#include "VLGitFileEntry.h"

#include "Assert.h"

VLGitFileEntry::VLGitFileEntry(VLGitRepositoryDescriptor repositoryDescriptor, QString filePath,
                               std::optional<QString> objectHash, VLGitFileMode fileMode)
    : m_repositoryDescriptor(std::move(repositoryDescriptor))
    , m_filePath(std::move(filePath))
    , m_objectHash(std::move(objectHash))
    , m_fileMode(fileMode)
{
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

QString VLGitFileEntry::fileName() const
{
    return m_filePath.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
}

QUrl VLGitFileEntry::absoluteFileURL() const
{
    const QString root = m_repositoryDescriptor.fileURL().toLocalFile();
    if (root.isEmpty())
        return {};
    const QString separator = root.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return QUrl::fromLocalFile(root + separator + m_filePath);
}
