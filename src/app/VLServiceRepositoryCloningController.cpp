#include "VLServiceRepositoryCloningController.h"

#include "VLApplicationController.h"
#include "VLCloneDirectoryManager.h"
#include "VLGitCloneController.h"
#include "VLServiceRepository.h"

#include <QDir>

namespace {

// A repository name becomes a folder name only when it stays one folder of the clone folder.
bool isSafeFolderName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.startsWith(QLatin1Char('-')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return false;
    return std::none_of(name.cbegin(), name.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

void VLServiceRepositoryCloningController::cloneServiceRepository(
    const std::shared_ptr<VLServiceRepository>& repository, QWidget* window)
{
    VLGitCloneController::sharedController().cloneRepositoryAtURL(repository->defaultUserCloneURLString(),
                                                                  window);
}

void VLServiceRepositoryCloningController::quickCloneServiceRepository(
    const std::shared_ptr<VLServiceRepository>& repository, QWidget* window)
{
    // Pending(accounts): the clone without dialogue of service repositories comes with their clone
    // dialogues; until then the dialogue opens, with the default folder proposed.
    cloneServiceRepository(repository, window);
}

void VLServiceRepositoryCloningController::openClonedServiceRepository(
    const std::shared_ptr<VLServiceRepository>& repository)
{
    const QString name = repository->name();
    if (!isSafeFolderName(name))
        return;
    const QDir folder(VLCloneDirectoryManager().defaultCloneDirectoryURL().toLocalFile());
    VLApplicationController::sharedController().openFileURLs({QUrl::fromLocalFile(folder.filePath(name))});
}

QStringList VLServiceRepositoryCloningController::cloneDirectoryFolderNames()
{
    const QUrl url = VLCloneDirectoryManager().defaultCloneDirectoryURL();
    if (!url.isLocalFile())
        return {};
    return QDir(url.toLocalFile()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}
