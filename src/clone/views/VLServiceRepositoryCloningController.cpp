#include "VLServiceRepositoryCloningController.h"

#include "VLCloneDirectoryManager.h"
#include "VLGitCloneController.h"
#include "VLServiceRepository.h"

#include <QDir>
#include <QUrl>

namespace {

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
    if (!folder.isEmpty() && folderOpener())
        folderOpener()(folder);
}

QStringList VLServiceRepositoryCloningController::cloneDirectoryFolderNames()
{
    const QUrl url = VLCloneDirectoryManager().defaultCloneDirectoryURL();
    if (!url.isLocalFile())
        return {};
    return QDir(url.toLocalFile()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}
