#include "ShippedHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void ShippedHelpers::linkBesideExecutable(const QString& builtFolder)
{
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    // A test built beside the helpers finds them there.
    if (executableFolder == QDir(builtFolder))
        return;
    for (const char* helper : {"VeltoAskpass", "VeltoSSH"}) {
        const QString link = executableFolder.filePath(QString::fromLatin1(helper));
        const QString target = QDir(builtFolder).filePath(QString::fromLatin1(helper));
        // Left alone when it is right: a shard of the same tests running beside may look for it now.
        if (QFileInfo(link).symLinkTarget() == QFileInfo(target).absoluteFilePath())
            continue;
        QFile::remove(link);
        QFile::link(target, link);
    }
}
