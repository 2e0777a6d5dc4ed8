/*
 * Keeps a path relative to the repository's root and works out the bare name and the absolute URL
 * from it at each call.
 */
#include "VLGitFileEntry.h"

#include "Assert.h"

VLGitFileEntry::VLGitFileEntry(VLGitRepositoryDescriptor repositoryDescriptor, QString filePath,
                               std::optional<QString> objectHash, VLGitFileMode fileMode)
    : m_repositoryDescriptor(std::move(repositoryDescriptor))
    , m_filePath(std::move(filePath))
    , m_objectHash(std::move(objectHash))
    , m_fileMode(fileMode)
{
    // Checks the member, since the parameter has already been moved from.
    VL_PARAMETER_ASSERT(!m_filePath.isEmpty(), "filePath");
}

QString VLGitFileEntry::fileName() const
{
    // The last part that is not empty, found from the end: a listing asks this of every file.
    qsizetype end = m_filePath.size();
    while (end > 0 && m_filePath[end - 1] == QLatin1Char('/'))
        --end;
    if (end == 0)
        return QString();
    // For "src/lib/" end is 7 and slash is 3, which gives "lib"; with no slash the result is -1
    // and the name starts at 0.
    const qsizetype slash = m_filePath.lastIndexOf(QLatin1Char('/'), end - 1);
    return m_filePath.mid(slash + 1, end - slash - 1);
}

QUrl VLGitFileEntry::absoluteFileURL() const
{
    const QString root = m_repositoryDescriptor.fileURL().toLocalFile();
    if (root.isEmpty())
        return {};
    // A root of "/" already ends in the separator, so "a.txt" becomes "/a.txt" and not "//a.txt".
    const QString separator = root.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return QUrl::fromLocalFile(root + separator + m_filePath);
}
