/*
 * Turns a list of folders into git executables in two steps: candidatePaths() lists the existing
 * files named git without duplicates, and the find methods validate them in folder order. One
 * collects everything that passes, the other stops at the first. Nothing is cached, so a new call
 * looks at the folders afresh.
 */
#include "VLGitBinaryFinder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

VLGitBinaryFinder::VLGitBinaryFinder(const QStringList& searchPaths)
    : m_searchPaths(searchPaths)
{
}

QList<VLGitBinaryPtr> VLGitBinaryFinder::findAllGitBinaries() const
{
    QList<VLGitBinaryPtr> binaries;
    for (const QString& path : candidatePaths()) {
        const QUrl fileURL = QUrl::fromLocalFile(path);
        if (VLGitBinary::validateGitBinaryAtURL(fileURL, nullptr))
            binaries.append(std::make_shared<const VLGitBinary>(fileURL));
    }
    return binaries;
}

VLGitBinaryPtr VLGitBinaryFinder::findFirstGitBinary() const
{
    for (const QString& path : candidatePaths()) {
        const QUrl fileURL = QUrl::fromLocalFile(path);
        if (VLGitBinary::validateGitBinaryAtURL(fileURL, nullptr))
            return std::make_shared<const VLGitBinary>(fileURL);
    }
    return nullptr;
}

QStringList VLGitBinaryFinder::candidatePaths() const
{
    QStringList paths;
    QSet<QString> files;
    for (const QString& folder : m_searchPaths) {
        const QString path = QDir(folder).filePath(QStringLiteral("git"));
        // Missing files have no canonical path; they could not validate anyway.
        const QString file = QFileInfo(path).canonicalFilePath();
        // The canonical path serves only to detect duplicates. With /bin linked to /usr/bin and
        // both searched in that order, /bin/git is listed and /usr/bin/git is dropped as the same
        // file.
        if (!file.isEmpty() && !files.contains(file)) {
            files.insert(file);
            paths.append(path);
        }
    }
    return paths;
}
