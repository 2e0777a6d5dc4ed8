#include "VLBookmarkImporter.h"

#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"

#include <QUuid>

namespace {

// A stored identifier becomes the uuid only when it is one and no other record carries it.
QString usableRepositoryIdentifier(const QString& identifier, ManagedObjectContext& context)
{
    if (identifier.size() != 36 || QUuid::fromString(identifier).isNull())
        return {};
    ErrorPtr error;
    if (VLGitRepository::fetchRepositoryWithUUID(identifier, context, &error) || error)
        return {};
    return identifier;
}

} // namespace

namespace VLBookmarkImporter {

QList<std::shared_ptr<VLBookmark>>
createBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                        const std::shared_ptr<VLBookmark>& parentBookmark,
                                        qsizetype childIndex)
{
    auto& context = *parentBookmark->managedObjectContext();
    QList<std::shared_ptr<VLBookmark>> created;
    auto position = std::min(childIndex, parentBookmark->childBookmarks().size());
    for (const auto& description : descriptions) {
        if (!description.validate())
            continue;
        if (description.type() == int(VLBookmarkType::Folder)) {
            const auto folder = VLBookmark::bookmarkFolderWithTitle(description.title(), context);
            parentBookmark->insertObjectInChildrenAtIndex(folder, position++);
            created.append(folder);
            created.append(createBookmarksFromBookmarkDescriptions(description.children(), folder, 0));
        } else if (description.type() == int(VLBookmarkType::Bookmark)) {
            ErrorPtr lookupError;
            auto repository = VLGitRepository::fetchRepositoryWithFileURL(description.repositoryURL(),
                                                                          context, &lookupError);
            if (!repository)
                repository = VLGitRepository::repositoryWithFileURL(
                    description.repositoryURL(),
                    usableRepositoryIdentifier(description.repositoryIdentifier(), context), context);
            if (!repository || repository->bookmark())
                continue;
            const auto bookmark = VLBookmark::bookmarkWithTitle(description.title(), repository, context);
            parentBookmark->insertObjectInChildrenAtIndex(bookmark, position++);
            created.append(bookmark);
        }
    }
    return created;
}

} // namespace VLBookmarkImporter
