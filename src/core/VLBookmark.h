#pragma once

#include "Error.h"
#include "ManagedObject.h"

#include <functional>

class ManagedObjectContext;
class VLGitRepository;

enum class VLBookmarkType { Folder = 1, Bookmark = 2, Root = 3 };

// An entry of the repositories manager: a folder, a repository bookmark, or the one root.
// Children keep their order through a stored position, renumbered by every mutator.
class VLBookmark : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLBookmark"); }
    static inline const QString RootBookmarkName = QStringLiteral("__ROOT__");

    static std::shared_ptr<VLBookmark>
    fetchBookmarkWithIdentifier(const QString& identifier, ManagedObjectContext& context, ErrorPtr* error);
    static std::optional<QList<std::shared_ptr<VLBookmark>>>
    fetchAllBookmarksWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error);
    // A missing root is no error: null with the error left empty.
    static std::shared_ptr<VLBookmark>
    fetchRootBookmarkWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLBookmark>
    fetchOrCreateRootBookmarkWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLBookmark> rootBookmarkWithManagedObjectContext(ManagedObjectContext& context);
    static std::shared_ptr<VLBookmark> bookmarkFolderWithTitle(const QString& title,
                                                               ManagedObjectContext& context);
    // Named after the repository when the title is empty.
    static std::shared_ptr<VLBookmark> bookmarkWithTitle(const QString& title,
                                                         const std::shared_ptr<VLGitRepository>& repository,
                                                         ManagedObjectContext& context);
    // The bookmark with that ID in the context; null with the error when it does not exist.
    static std::shared_ptr<VLBookmark> bookmarkWithID(const ObjectID& bookmarkID,
                                                      ManagedObjectContext& context, ErrorPtr* error);
    static std::shared_ptr<VLBookmark> bookmarkWithManagedObjectContext(ManagedObjectContext& context);
    // Depth first, a bookmark before its children; the block sets the flag to end the walk.
    using Visitor = std::function<void(const std::shared_ptr<VLBookmark>&, bool* stop)>;
    static void enumerateBookmarksRecursive(const QList<std::shared_ptr<VLBookmark>>& bookmarks, bool* stop,
                                            const Visitor& block);

    QString identifier() const { return stringValue(QStringLiteral("identifier")); }
    VLBookmarkType type() const { return VLBookmarkType(integerValue(QStringLiteral("type"))); }
    void setType(VLBookmarkType type) { setValue(QStringLiteral("type"), int(type)); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }
    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
    std::shared_ptr<VLBookmark> parent() const { return toOneAs<VLBookmark>(QStringLiteral("parent")); }

    bool isRootBookmark() const { return type() == VLBookmarkType::Root; }
    bool isBookmarkFolder() const { return type() == VLBookmarkType::Folder; }
    bool isBookmark() const { return type() == VLBookmarkType::Bookmark; }
    // The children in display order.
    QList<std::shared_ptr<VLBookmark>> childBookmarks() const;
    bool hasChildren() const { return !toMany(QStringLiteral("children")).isEmpty(); }
    // The index among the parent's children; 0 without a parent.
    qsizetype sortingOrder() const;
    // The number of ancestors.
    qsizetype level() const;

    void insertObjectInChildrenAtIndex(const std::shared_ptr<VLBookmark>& child, qsizetype index);
    // The bookmarks, in their order, as one run from the index on; one of them already a child moves.
    void insertChildBookmarksAtIndex(const QList<std::shared_ptr<VLBookmark>>& children, qsizetype index);
    void removeObjectFromChildrenAtIndex(qsizetype index);
    void addChildrenObject(const std::shared_ptr<VLBookmark>& child);
    // A bookmark that is not a child changes nothing.
    void removeChildrenObject(const std::shared_ptr<VLBookmark>& child);
    // The children at the indexes, in index order, go to one run starting at toIndex, counted
    // in the list after their removal.
    void moveChildrenAtIndexes(const QList<qsizetype>& indexes, qsizetype toIndex);
    // Locale-aware by name; grandchildren keep their order.
    void sortChildBookmarksByName();

    // Whether the bookmark lies anywhere below this one (never this one itself).
    bool isDescendantOfBookmark(const std::shared_ptr<VLBookmark>& bookmark) const;
    void enumerateChildBookmarksRecursiveUsingBlock(const Visitor& block) const;
    // A repository bookmark needs its repository; Cocoa's validation error 1550 for "repository".
    bool validateRepository(ErrorPtr* error) const;

protected:
    void awakeFromInsert() override;

private:
    void setChildBookmarks(const QList<std::shared_ptr<VLBookmark>>& children);
};
