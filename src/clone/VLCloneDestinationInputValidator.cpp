/*
 * Refuses a destination at the first check that fails: the URL itself, then the clones under way,
 * then the file system. validate() hands the path on to the static validateDestinationPath(),
 * which asks no activity manager and ends with the walk up through the parent folders. Each
 * refusal goes through fail(), which fills the error if the caller wants one.
 */
#include "VLCloneDestinationInputValidator.h"

#include "ManagedObjectContext.h"
#include "VLAppErrors.h"
#include "VLGitCloneActivityManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLCloneDestinationInputValidator", source);
}

// A file named HEAD alone is not enough; the folders "objects" and "refs" must lie beside it.
bool isBareRepositoryFolder(const QDir& folder)
{
    return folder.exists(QStringLiteral("HEAD")) &&
           QFileInfo(folder.filePath(QStringLiteral("objects"))).isDir() &&
           QFileInfo(folder.filePath(QStringLiteral("refs"))).isDir();
}

QString tildeAbbreviated(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    // The slash keeps siblings out: with the home "/home/ann", "/home/ann/src" becomes "~/src"
    // while "/home/annex" stays whole.
    if (path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLAppErrors::appValidationErrorWithMessage(message);
    return false;
}

} // namespace

QString VLCloneDestinationInputValidator::enclosingRepositoryPath(const QString& path)
{
    // As git would find it from the destination: a ".git" entry in the folder or an ancestor, or a
    // bare repository that is the folder or an ancestor.
    for (QString current = QDir::cleanPath(path); !current.isEmpty();) {
        const QDir folder(current);
        if (QFileInfo::exists(folder.filePath(QStringLiteral(".git"))))
            return current;
        if (isBareRepositoryFolder(folder))
            return current;
        if (current == QDir::rootPath())
            break;
        // From "/a/b/c" the walk goes on to "/a/b", "/a" and the root; a folder that does not
        // exist yet matches nothing and is passed over.
        current = QFileInfo(current).path();
    }
    return {};
}

bool VLCloneDestinationInputValidator::validate(ErrorPtr* error) const
{
    if (destinationURL.isEmpty() || !destinationURL.isLocalFile() || destinationURL.toLocalFile().isEmpty())
        return fail(error, text("Invalid destination"));
    // Without a main context the activities are not asked, and only the file system decides.
    if (ManagedObjectContext::mainContext() && !VLGitCloneActivityManager::mainManager()
                                                    .allActiveCloneActivitiesForDestinationURL(destinationURL)
                                                    .isEmpty())
        return fail(error, text("Another repository is being cloned to the selected destination"));
    return validateDestinationPath(destinationURL.toLocalFile(), error);
}

bool VLCloneDestinationInputValidator::validateDestinationPath(const QString& destinationPath, ErrorPtr* error)
{
    const QString path = QDir::cleanPath(destinationPath);
    const QFileInfo info(path);
    // exists() follows links, so a dangling link shows only through isSymLink(); being no folder,
    // it is refused as a file.
    if (info.exists() || info.isSymLink()) {
        // Git refuses anything but an empty folder; saying so here keeps the user's file untouched.
        if (!info.isDir())
            return fail(error, text("A file exists at the selected destination"));
        // Hidden entries count, so a folder holding just ".DS_Store" is not empty.
        if (!QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            return fail(error, text("Destination directory must be empty"));
    }
    const QString repositoryPath = enclosingRepositoryPath(path);
    if (!repositoryPath.isEmpty())
        return fail(
            error,
            text("Destination belongs to Git repository at “%1”").arg(tildeAbbreviated(repositoryPath)));
    return true;
}
