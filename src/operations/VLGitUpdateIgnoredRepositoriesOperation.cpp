#include "VLGitUpdateIgnoredRepositoriesOperation.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitPathHelpers.h"
#include "VLGitRepository.h"

VLGitUpdateIgnoredRepositoriesOperation::VLGitUpdateIgnoredRepositoriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, QStringList ignoredFilePaths)
    : VLGitOperation(std::move(managedObjectContext))
    , m_ignoredFilePaths(std::move(ignoredFilePaths))
{
}

bool VLGitUpdateIgnoredRepositoriesOperation::isIgnoredFileURL(const QUrl& fileURL) const
{
    const QString path = KDNormalizedPath(fileURL.toLocalFile());
    if (path.isEmpty())
        return false;
    for (const QString& ignoredPath : m_ignoredFilePaths)
        if (KDNormalizedPath(ignoredPath) == path || VLGitPathHelpers::isDescendantOfPath(path, ignoredPath))
            return true;
    return false;
}

void VLGitUpdateIgnoredRepositoriesOperation::execute()
{
    ManagedObjectContext& context = *managedObjectContext();
    ErrorPtr error;
    VLUpdateChangeset changeset;
    context.performAndWait([&] {
        const auto repositories =
            VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(context, &error);
        if (!repositories)
            return;
        for (const auto& repository : *repositories) {
            const bool isIgnored = isIgnoredFileURL(repository->fileURL());
            if (isIgnored == repository->isIgnored())
                continue;
            repository->setIgnored(isIgnored);
            changeset.addUpdatedObject(*repository);
        }
        if (!context.save(&error))
            context.rollback();
    });
    if (error) {
        finishWithError(error);
        return;
    }
    m_changeset = changeset;
}
