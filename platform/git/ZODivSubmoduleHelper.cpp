/*
 * Maps submodule names to folders below the Git directory and works out the full URL behind a
 * relative one. The functions share no state, and only removeEmptyGitDirectoryFolders changes
 * anything on disk. A name is checked before a path is built from it, while the removal takes its
 * path and name as given and relies on the two belonging together.
 */
#include "ZODivSubmoduleHelper.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QFileInfo>

// Two dots are refused anywhere in the name, so "a..b" fails as well as "../b".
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
    // The name is checked first, so a bad name in an invalid repository reports InvalidArgument.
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

// The name decides how far up the removal may go: "libs/zlib" has two parts, so
// "modules/libs/zlib" and then "modules/libs" are tried, and "modules" itself stays.
void ZODivSubmoduleHelper::removeEmptyGitDirectoryFolders(const QString& gitDirectoryPath, const QString& name)
{
    QString folder = QDir::cleanPath(gitDirectoryPath);
    // One folder per part of the name; rmdir takes only an empty folder and never follows a link.
    for (qsizetype parts = QDir::cleanPath(name).count(u'/') + 1; parts > 0; --parts) {
        const QFileInfo info(folder);
        // A folder that is already missing does not end the loop, so its empty parents still go.
        if (info.isSymLink() || (info.exists() && !QDir().rmdir(folder)))
            return;
        folder = info.path();
    }
}

bool ZODivSubmoduleHelper::isRelativeURL(const QString& url)
{
    return url.startsWith(QLatin1String("./")) || url.startsWith(QLatin1String("../"));
}

QString ZODivSubmoduleHelper::resolvedRelativeURL(const QString& url, const QString& baseURL,
                                                  const QString& workingTreePath)
{
    if (!isRelativeURL(url) || baseURL.isEmpty())
        return {};
    QString base = baseURL;
    // A trailing slash would make the first "../" take off nothing but that slash. The size check
    // keeps "/" from becoming empty.
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    // A path without a scheme or host part is a folder: relative to the parent's when not absolute.
    const bool isLocalPath = !base.contains(QLatin1String("://")) && !base.contains(u':');
    // Made absolute and cleaned so that each "../" takes off a real folder: "../app" seen from
    // "/work/main" becomes "/work/app".
    if (isLocalPath && !QDir::isAbsolutePath(base))
        base = QDir::cleanPath(QDir(workingTreePath).absoluteFilePath(base));
    QString rest = url;
    bool separatedByColon = false;
    while (true) {
        if (rest.startsWith(QLatin1String("../"))) {
            rest.remove(0, 3);
            const qsizetype slash = base.lastIndexOf(u'/');
            const qsizetype colon = base.lastIndexOf(u':');
            if (slash > 0 && slash > colon) {
                base.truncate(slash);
            } else if (colon > 0 && !base.mid(colon).startsWith(QLatin1String("://"))) {
                base.truncate(colon);
                separatedByColon = true;
            } else {
                return {};
            }
        } else if (rest.startsWith(QLatin1String("./"))) {
            rest.remove(0, 2);
        } else {
            break;
        }
    }
    while (rest.endsWith(u'/'))
        rest.chop(1);
    return base + (separatedByColon ? QStringLiteral(":") : QStringLiteral("/")) + rest;
}
