/*
 * Resolves the given program to an executable first, so a name or path that no longer resolves
 * falls through to the fixed folders just as an empty one does.
 */
#include "VLExecutableOpenPanelFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QUrl executableOpenPanelFolder(const QString& currentProgram)
{
    const QString program =
        currentProgram.isEmpty() ? QString() : QStandardPaths::findExecutable(currentProgram);
    // “/usr/local/bin/git” gives “/usr/local/bin”.
    if (!program.isEmpty())
        return QUrl::fromLocalFile(QFileInfo(program).absolutePath());
    const QString programsFolder = QStringLiteral("/usr/bin");
    if (QFileInfo(programsFolder).isDir())
        return QUrl::fromLocalFile(programsFolder);
    return QUrl::fromLocalFile(QDir::homePath());
}
