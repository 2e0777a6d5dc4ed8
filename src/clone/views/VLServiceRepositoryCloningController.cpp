/*
 * Forwards the clone commands to the shared clone controller and answers two questions about the
 * default clone folder itself: where a repository's clone lies and which clones are there. Opening
 * goes through a function installed from outside; until one is installed, Open does nothing.
 */
#include "VLServiceRepositoryCloningController.h"

#include "VLCloneDirectoryManager.h"
#include "VLGitCloneController.h"
#include "VLServiceRepository.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// One opener for all instances, made on the first call, so installing it does not depend on the
// order in which static objects are set up.
VLServiceRepositoryCloningController::FolderOpener& folderOpener()
{
    static VLServiceRepositoryCloningController::FolderOpener opener;
    return opener;
}

} // namespace

void VLServiceRepositoryCloningController::setFolderOpener(FolderOpener opener)
{
    folderOpener() = std::move(opener);
}

void VLServiceRepositoryCloningController::cloneServiceRepository(
    const std::shared_ptr<VLServiceRepository>& repository, QWidget* window)
{
    VLGitCloneController::sharedController().cloneServiceRepository(repository, window);
}

void VLServiceRepositoryCloningController::quickCloneServiceRepository(
    const std::shared_ptr<VLServiceRepository>& repository, QWidget* window)
{
    VLGitCloneController::sharedController().quickCloneServiceRepository(repository, window);
}

void VLServiceRepositoryCloningController::openClonedServiceRepository(
    const std::shared_ptr<VLServiceRepository>& repository)
{
    const QUrl folder =
        VLCloneDirectoryManager().defaultCloneDirectoryURLForRepositoryWithName(repository->name());
    // Calling an empty std::function throws, hence the test before the call.
    if (!folder.isEmpty() && folderOpener())
        folderOpener()(folder);
}

QStringList VLServiceRepositoryCloningController::cloneDirectoryFolderNames()
{
    const QUrl url = VLCloneDirectoryManager().defaultCloneDirectoryURL();
    // An empty URL is not a local file either, so having no default folder gives an empty list.
    if (!url.isLocalFile())
        return {};
    // Only a clone offers Open: a folder of that name without a repository opened to "not a Git
    // repository".
    const QDir folder(url.toLocalFile());
    QStringList names;
    // Only the folder's direct children are looked at. The test takes .git as a folder or as a
    // file, since a linked working copy has a file there.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(folder.filePath(name) + QStringLiteral("/.git")))
            names.append(name);
    return names;
}
