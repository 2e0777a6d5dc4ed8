/*
 * Looks up two helper programs by name when constructed and keeps their locations as file URLs, or
 * nothing for a helper not found.
 */
#include "VLGitExecutables.h"

#include "HelperProgramLocator.h"

#include <QCoreApplication>

namespace {

std::optional<QUrl> executableInFolder(const QString& folderPath, const QString& name)
{
    const std::optional<QString> path = HelperProgramLocator::pathOfHelperProgram(name, folderPath);
    if (!path)
        return std::nullopt;
    return QUrl::fromLocalFile(*path);
}

} // namespace

VLGitExecutables& VLGitExecutables::sharedInstance()
{
    // Needs the QCoreApplication to exist before the first call, since the folder is read then and
    // not again.
    static VLGitExecutables executables(QCoreApplication::applicationDirPath());
    return executables;
}

VLGitExecutables::VLGitExecutables(const QString& folderPath)
    : m_askpassURL(executableInFolder(folderPath, QStringLiteral("VeltoAskpass")))
    , m_sshWrapperScriptURL(executableInFolder(folderPath, QStringLiteral("VeltoSSH")))
{
}
