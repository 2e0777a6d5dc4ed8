/*
 * Lists the files of ~/.ssh in name order and keeps those with a .pub partner: id_rsa counts when
 * id_rsa.pub exists, a lone config does not.
 */
#include "VLPrivateSSHKeyManager.h"

#include <QDir>
#include <QFileInfo>

QStringList VLPrivateSSHKeyManager::privateKeyPaths()
{
    const QDir folder(QDir::home().filePath(QStringLiteral(".ssh")));
    QStringList paths;
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (info.suffix() == QLatin1String("pub"))
            continue;
        if (QFileInfo::exists(info.absoluteFilePath() + QStringLiteral(".pub")))
            paths.append(info.absoluteFilePath());
    }
    return paths;
}
