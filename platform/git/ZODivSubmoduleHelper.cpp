#include "ZODivSubmoduleHelper.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QFileInfo>

bool ZODivSubmoduleHelper::isAcceptableSubmoduleName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(u'/') && !name.contains(QLatin1String("..")) &&
           !name.contains(QChar(u'\0')) && !name.contains(u'\\') && !name.contains(u'\n');
}

QString ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(const QString& name,
                                                                       const ZODivRepository& repository,
                                                                       ErrorPtr* error)
{
    const QString domain = QString::fromLatin1(ZODivErrorDomain);
    if (!isAcceptableSubmoduleName(name)) {
        setError(error, Error::make(domain, int(ZODivErrorCode::InvalidArgument),
                                    {{QString::fromLatin1(ZODivSubmoduleNameErrorKey), name}}));
        return {};
    }
    if (!repository.isValid()) {
        setError(error, Error::make(domain, int(ZODivErrorCode::InvalidRepository),
                                    {{QString::fromLatin1(ZODivRepositoryPathErrorKey), repository.path()}}));
        return {};
    }
    return QDir::cleanPath(repository.gitDirectoryPath() + QStringLiteral("/modules/") + name);
}

void ZODivSubmoduleHelper::removeEmptyGitDirectoryFolders(const QString& gitDirectoryPath, const QString& name)
{
    QString folder = QDir::cleanPath(gitDirectoryPath);
    // One folder per part of the name; rmdir takes only an empty folder and never follows a link.
    for (qsizetype parts = QDir::cleanPath(name).count(u'/') + 1; parts > 0; --parts) {
        const QFileInfo info(folder);
        if (info.isSymLink() || (info.exists() && !QDir().rmdir(folder)))
            return;
        folder = info.path();
    }
}
