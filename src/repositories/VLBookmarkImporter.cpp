#include "VLBookmarkImporter.h"

#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryLookup.h"

#include <QUuid>

namespace {

// A stored identifier becomes the uuid only when it is one and no other record carries it.
QString usableRepositoryIdentifier(const QString& identifier, const VLGitRepositoryLookup& lookup)
{
    if (identifier.size() != 36 || QUuid::fromString(identifier).isNull())
        return {};
    return lookup.repositoryWithUUID(identifier) ? QString() : identifier;
}

// A folder named through a symbolic link is the record of the folder it leads to, as git resolves it.
std::shared_ptr<VLGitRepository> repositoryOfFolder(const QUrl& url, const VLGitRepositoryLookup& lookup)
{
    if (auto repository = lookup.repositoryWithFileURL(url))
        return repository;
    const QUrl resolved = VLGitRepository::resolvedFolderURL(url);
    return resolved.isEmpty() ? nullptr : lookup.repositoryWithFileURL(resolved);
}

// The records made for the descriptions go below the parent in one step: one insertion at a time
// rewrites the positions of all the parent's children each time.
void createBookmarks(const QList<VLBookmarkDescription>& descriptions, const std::shared_ptr<VLBookmark>& parentBookmark,
                     qsizetype childIndex, VLGitRepositoryLookup& lookup, QList<std::shared_ptr<VLBookmark>>& created)
{
    auto& context = *parentBookmark->managedObjectContext();
    QList<std::shared_ptr<VLBookmark>> children;
    for (const auto& description : descriptions) {
        if (!description.validate())
            continue;
        if (description.type() == int(VLBookmarkType::Folder)) {
            const auto folder = VLBookmark::bookmarkFolderWithTitle(description.title(), context);
            children.append(folder);
            created.append(folder);
            createBookmarks(description.children(), folder, 0, lookup, created);
        } else if (description.type() == int(VLBookmarkType::Bookmark)) {
            auto repository = repositoryOfFolder(description.repositoryURL(), lookup);
            if (!repository) {
                repository = VLGitRepository::repositoryWithFileURL(
                    description.repositoryURL(), usableRepositoryIdentifier(description.repositoryIdentifier(), lookup),
                    context);
                lookup.addRepository(repository);
            }
            if (repository->bookmark())
                continue;
            const auto bookmark = VLBookmark::bookmarkWithTitle(description.title(), repository, context);
            children.append(bookmark);
            created.append(bookmark);
        }
    }
    parentBookmark->insertChildBookmarksAtIndex(children, childIndex);
}

} // namespace

namespace VLBookmarkImporter {

std::optional<QList<std::shared_ptr<VLBookmark>>>
createBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                        const std::shared_ptr<VLBookmark>& parentBookmark, qsizetype childIndex,
                                        ErrorPtr* error)
{
    // One read of the records for the whole import, not one fetch per bookmark.
    auto lookup = VLGitRepositoryLookup::lookupWithManagedObjectContext(*parentBookmark->managedObjectContext(), error);
    if (!lookup)
        return std::nullopt;
    QList<std::shared_ptr<VLBookmark>> created;
    createBookmarks(descriptions, parentBookmark, childIndex, *lookup, created);
    return created;
}

} // namespace VLBookmarkImporter
