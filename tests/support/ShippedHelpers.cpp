#include "ShippedHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

void ShippedHelpers::linkBesideExecutable(const QString& builtFolder)
{
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    // A test built beside the helpers finds them there.
    if (executableFolder == QDir(builtFolder))
        return;
    for (const char* helper : {"VeltoAskpass", "VeltoSSH"}) {
        const QString link = executableFolder.filePath(QString::fromLatin1(helper));
        QFile::remove(link);
        QFile::link(QDir(builtFolder).filePath(QString::fromLatin1(helper)), link);
    }
}
