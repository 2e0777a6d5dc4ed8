#include "GitDirectoryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString GitDirectoryFiles::gitDirectoryNamedByGitFile(const QString& gitFilePath)
{
    QFile gitFile(gitFilePath);
    if (!gitFile.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = gitFile.readLine(4096).trimmed();
    if (!line.startsWith("gitdir: "))
        return {};
    return QFileInfo(gitFilePath).dir().absoluteFilePath(QFile::decodeName(line.mid(8)));
}

QString GitDirectoryFiles::commonDirectoryOf(const QString& gitDirectory)
{
    const QDir folder(gitDirectory);
    QFile commonDirectory(folder.filePath(QStringLiteral("commondir")));
    if (!commonDirectory.open(QIODevice::ReadOnly))
        return gitDirectory;
    const QString named = QFile::decodeName(commonDirectory.readAll().trimmed());
    return named.isEmpty() ? gitDirectory : folder.absoluteFilePath(named);
}
