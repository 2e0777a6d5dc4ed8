#include "VLGitExecutables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

std::optional<QUrl> executableInFolder(const QString& folderPath, const QString& name)
{
    const QFileInfo info(QDir(folderPath).filePath(name));
    if (!info.isFile() || !info.isExecutable())
        return std::nullopt;
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

} // namespace

VLGitExecutables& VLGitExecutables::sharedInstance()
{
    static VLGitExecutables executables(QCoreApplication::applicationDirPath());
    return executables;
}

VLGitExecutables::VLGitExecutables(const QString& folderPath)
    : m_askpassURL(executableInFolder(folderPath, QStringLiteral("VeltoAskpass")))
    , m_sshWrapperScriptURL(executableInFolder(folderPath, QStringLiteral("VeltoSSH")))
{
}
