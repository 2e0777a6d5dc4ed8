/*
 * Tries the application folder first and the libexec folder second, and returns the first
 * executable file found.
 */
#include "HelperProgramLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::optional<QString> HelperProgramLocator::pathOfHelperProgram(const QString& name)
{
    return pathOfHelperProgram(name, QCoreApplication::applicationDirPath());
}

std::optional<QString> HelperProgramLocator::pathOfHelperProgram(const QString& name,
                                                                 const QString& applicationFolder)
{
    const QDir folder(applicationFolder);
    // From "/opt/v/bin" the second candidate is "/opt/v/bin/../libexec/velto/" plus the name,
    // which cleanPath shortens to "/opt/v/libexec/velto/" plus the name.
    for (const QString& candidate :
         {folder.filePath(name), folder.filePath(QStringLiteral("../libexec/velto/") + name)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return QDir::cleanPath(info.absoluteFilePath());
    }
    return std::nullopt;
}
