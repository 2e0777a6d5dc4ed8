#include "ZODivSubmoduleHelper.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QDir>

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
