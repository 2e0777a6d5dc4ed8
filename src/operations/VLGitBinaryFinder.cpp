#include "VLGitBinaryFinder.h"

#include <QDir>

VLGitBinaryFinder::VLGitBinaryFinder(const QStringList& searchPaths)
    : m_searchPaths(searchPaths)
{
}

QList<VLGitBinaryPtr> VLGitBinaryFinder::findAllGitBinaries() const
{
    QList<VLGitBinaryPtr> binaries;
    for (const QString& folder : m_searchPaths) {
        const QUrl fileURL = QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("git")));
        if (VLGitBinary::validateGitBinaryAtURL(fileURL, nullptr))
            binaries.append(std::make_shared<const VLGitBinary>(fileURL));
    }
    return binaries;
}
