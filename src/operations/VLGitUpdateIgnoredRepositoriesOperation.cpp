/*
 * Brings the ignored flag of every repository record in line with a fixed list of paths, in a
 * single context edit. Each record's folder is tested against the list, and records whose flag
 * already matches are neither written nor reported.
 */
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
    // An empty path names no folder, so such a record counts as not ignored and loses the flag if
    // it had it.
    if (path.isEmpty())
        return false;
    // Equality makes the listed folder itself count, the second test what lies below it: with /a/b
    // listed, both /a/b and /a/b/c are ignored.
    for (const QString& ignoredPath : m_ignoredFilePaths)
        if (KDNormalizedPath(ignoredPath) == path || VLGitPathHelpers::isDescendantOfPath(path, ignoredPath))
            return true;
    return false;
}

void VLGitUpdateIgnoredRepositoriesOperation::execute()
{
    ErrorPtr error;
    const bool saved = saveContextEdit(
        [this](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
            const auto repositories =
                VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(context, editError);
            if (!repositories)
                return false;
            for (const auto& repository : *repositories) {
                const bool isIgnored = isIgnoredFileURL(repository->fileURL());
                // This works both ways: a record is also unmarked once no listed path covers its
                // folder any more.
                if (isIgnored == repository->isIgnored())
                    continue;
                repository->setIgnored(isIgnored);
                changeset.addUpdatedObject(*repository);
            }
            return true;
        },
        &error);
    if (!saved)
        finishWithError(error);
}
