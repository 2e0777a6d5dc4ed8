/*
 * Hands out the lines of a record file in the Git directory and deletes it in the same call, so a
 * second call returns nothing new; blank lines, such as the one after the last newline, are
 * skipped.
 */
#include "ZODivEndedAloneRecord.h"

#include <QDir>
#include <QFile>

QString ZODivEndedAloneRecord::pathIn(const QString& gitDirectoryPath)
{
    return QDir(gitDirectoryPath).absoluteFilePath(QStringLiteral("velto-ended-unfinished"));
}

QStringList ZODivEndedAloneRecord::take(const QString& gitDirectoryPath)
{
    QFile record(pathIn(gitDirectoryPath));
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QByteArray& line : record.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            lines.append(QString::fromUtf8(line.trimmed()));
    record.close();
    record.remove();
    return lines;
}
