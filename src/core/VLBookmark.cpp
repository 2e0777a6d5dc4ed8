/*
 * Creates, finds and reorders the tree of bookmark records held in a ManagedObjectContext. New
 * records come from bookmarkWithManagedObjectContext and then get their type and name. The order
 * of siblings lives in a position stored on each child: childBookmarks sorts by it, and the
 * methods that change the order edit that sorted list in memory and hand it to setChildBookmarks,
 * which attaches newcomers and writes the positions from 0 up. The recursive walk and sortingOrder
 * read through childBookmarks as well, so they follow the same order.
 */
#include "VLBookmark.h"

#include "Assert.h"
#include "FetchRequest.h"
#include "ManagedObjectContext.h"
#include "StoreError.h"
#include "VLGitRepository.h"

#include <QCollator>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace {

const QString ChildrenKey = QStringLiteral("children");
const QString PositionKey = QStringLiteral("position");

// Null stands for both a failed fetch and an empty result. The cast is unchecked and relies on the
// request naming this entity.
std::shared_ptr<VLBookmark> fetchFirstBookmark(const Predicate& predicate, ManagedObjectContext& context,
                                               ErrorPtr* error)
{
    FetchRequest request(VLBookmark::entityName(), predicate);
    request.fetchLimit = 1;
    const auto records = context.execute(request, error);
    if (!records || records->isEmpty())
        return nullptr;
    return std::static_pointer_cast<VLBookmark>(records->first());
}

} // namespace

std::shared_ptr<VLBookmark> VLBookmark::fetchBookmarkWithIdentifier(const QString& identifier,
                                                                    ManagedObjectContext& context,
                                                                    ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    return fetchFirstBookmark(Predicate::equal(QStringLiteral("identifier"), identifier), context, error);
}

std::optional<QList<std::shared_ptr<VLBookmark>>>
VLBookmark::fetchAllBookmarksWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.fetch<VLBookmark>(Predicate::all(), {}, error);
}

std::shared_ptr<VLBookmark>
VLBookmark::fetchRootBookmarkWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    ErrorPtr fetchError;
    auto root = fetchFirstBookmark(Predicate::equal(QStringLiteral("type"), int(VLBookmarkType::Root)),
                                   context, &fetchError);
    setError(error, root ? fetchError : ErrorPtr());
    return root;
}

std::shared_ptr<VLBookmark>
VLBookmark::fetchOrCreateRootBookmarkWithManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    if (auto root = fetchRootBookmarkWithManagedObjectContext(context, error))
        return root;
    return rootBookmarkWithManagedObjectContext(context);
}

// Inserts a new root on each call without looking for an existing one;
// fetchOrCreateRootBookmarkWithManagedObjectContext is the entry that looks first. Lookups find
// the root by its type, not by its name.
std::shared_ptr<VLBookmark> VLBookmark::rootBookmarkWithManagedObjectContext(ManagedObjectContext& context)
{
    auto root = bookmarkWithManagedObjectContext(context);
    root->setType(VLBookmarkType::Root);
    root->setName(RootBookmarkName);
    return root;
}

std::shared_ptr<VLBookmark> VLBookmark::bookmarkFolderWithTitle(const QString& title,
                                                                ManagedObjectContext& context)
{
    auto folder = bookmarkWithManagedObjectContext(context);
    folder->setType(VLBookmarkType::Folder);
    folder->setName(title);
    return folder;
}

std::shared_ptr<VLBookmark> VLBookmark::bookmarkWithTitle(const QString& title,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          ManagedObjectContext& context)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    auto bookmark = bookmarkWithManagedObjectContext(context);
    bookmark->setType(VLBookmarkType::Bookmark);
    bookmark->setName(title.isEmpty() && repository ? repository->name() : title);
    bookmark->setRepository(repository);
    return bookmark;
}

std::shared_ptr<VLBookmark> VLBookmark::bookmarkWithID(const ObjectID& bookmarkID,
                                                       ManagedObjectContext& context, ErrorPtr* error)
{
    // The cast is checked here because the lookup goes by ID alone; an object of another class
    // gives null.
    return std::dynamic_pointer_cast<VLBookmark>(context.existingObjectWithID(bookmarkID, error));
}

std::shared_ptr<VLBookmark> VLBookmark::bookmarkWithManagedObjectContext(ManagedObjectContext& context)
{
    return context.insert<VLBookmark>();
}

// One flag serves the whole recursion, so setting it deep in the tree ends the outer loops too. It
// must start as false, since it is read only after a visit.
void VLBookmark::enumerateBookmarksRecursive(const QList<std::shared_ptr<VLBookmark>>& bookmarks, bool* stop,
                                             const Visitor& block)
{
    for (const auto& bookmark : bookmarks) {
        block(bookmark, stop);
        if (*stop)
            return;
        // Children are read after the block has run on their parent, so changes the block makes to
        // them are seen by the walk.
        if (bookmark->hasChildren()) {
            enumerateBookmarksRecursive(bookmark->childBookmarks(), stop, block);
            if (*stop)
                return;
        }
    }
}

std::shared_ptr<VLGitRepository> VLBookmark::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLBookmark::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}

QList<std::shared_ptr<VLBookmark>> VLBookmark::childBookmarks() const
{
    auto children = toManyAs<VLBookmark>(ChildrenKey);
    // Only the relative order of the positions counts, so gaps such as 0, 2, 5 do no harm.
    // Children with equal positions keep the order in which toManyAs returned them.
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        return a->integerValue(PositionKey) < b->integerValue(PositionKey);
    });
    return children;
}

qsizetype VLBookmark::sortingOrder() const
{
    const auto parentBookmark = parent();
    if (!parentBookmark)
        return 0;
    // Counted in the sorted list instead of read from the stored position: with positions 0, 2, 5
    // the last child gives 2.
    const auto siblings = parentBookmark->childBookmarks();
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    return it == siblings.end() ? 0 : it - siblings.begin();
}

qsizetype VLBookmark::level() const
{
    qsizetype level = 0;
    // A child of the root has level 1, and a bookmark in a folder below the root has 2. The loop
    // ends only at a null parent, so the parents must not form a cycle.
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent())
        ++level;
    return level;
}

void VLBookmark::insertObjectInChildrenAtIndex(const std::shared_ptr<VLBookmark>& child, qsizetype index)
{
    VL_PARAMETER_ASSERT(child, "child");
    auto children = childBookmarks();
    // A bookmark that is already a child is taken out first, so the index counts in the list
    // without it. With A, B, C, inserting A at 2 leaves B, C and gives B, C, A.
    children.removeAll(child);
    children.insert(std::clamp<qsizetype>(index, 0, children.size()), child);
    setChildBookmarks(children);
}

void VLBookmark::insertChildBookmarksAtIndex(const QList<std::shared_ptr<VLBookmark>>& children, qsizetype index)
{
    if (children.isEmpty())
        return;
    QSet<const VLBookmark*> inserted;
    inserted.reserve(children.size());
    for (const auto& child : children)
        inserted.insert(child.get());
    auto kept = childBookmarks();
    // Children that are about to be inserted leave their old places before the index is clamped.
    // With A, B, C, D, inserting D, X at 1 keeps A, B, C and gives A, D, X, B, C.
    kept.removeIf([&](const auto& child) { return inserted.contains(child.get()); });
    const qsizetype at = std::clamp<qsizetype>(index, 0, kept.size());
    QList<std::shared_ptr<VLBookmark>> all;
    all.reserve(kept.size() + children.size());
    all.append(kept.mid(0, at));
    all.append(children);
    all.append(kept.mid(at));
    setChildBookmarks(all);
}

void VLBookmark::removeObjectFromChildrenAtIndex(qsizetype index)
{
    auto children = childBookmarks();
    if (index < 0 || index >= children.size())
        return;
    // The relation has to be cut explicitly: setChildBookmarks only attaches and renumbers, so a
    // child merely missing from its list would stay attached.
    removeFromMany(ChildrenKey, children.takeAt(index));
    setChildBookmarks(children);
}

void VLBookmark::addChildrenObject(const std::shared_ptr<VLBookmark>& child)
{
    // For a bookmark that is already a child this count is one too high once it has been taken
    // out; the clamp in the insertion then puts it last.
    insertObjectInChildrenAtIndex(child, childBookmarks().size());
}

void VLBookmark::removeChildrenObject(const std::shared_ptr<VLBookmark>& child)
{
    const auto index = childBookmarks().indexOf(child);
    if (index >= 0)
        removeObjectFromChildrenAtIndex(index);
}

void VLBookmark::moveChildrenAtIndexes(const QList<qsizetype>& indexes, qsizetype toIndex)
{
    auto children = childBookmarks();
    auto sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QList<std::shared_ptr<VLBookmark>> moved;
    // Taking from the highest index down keeps the lower indexes valid, and prepending restores
    // their order. With A, B, C, D, indexes 0 and 2 and target 1, C and then A are taken, B, D
    // remain, and the result is B, A, C, D. Indexes out of range are ignored.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (*it >= 0 && *it < children.size())
            moved.prepend(children.takeAt(*it));
    auto target = std::clamp<qsizetype>(toIndex, 0, children.size());
    for (const auto& child : moved)
        children.insert(target++, child);
    setChildBookmarks(children);
}

void VLBookmark::sortChildBookmarksByName()
{
    auto children = childBookmarks();
    QCollator collator;
    // Names sort as people read them, whatever the locale's case order.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(children.begin(), children.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a->name(), b->name()) < 0;
    });
    // The result is stored as positions, so this sorts once: children added or renamed later are
    // not sorted in.
    setChildBookmarks(children);
}

bool VLBookmark::isDescendantOfBookmark(const std::shared_ptr<VLBookmark>& bookmark) const
{
    bool found = false;
    enumerateChildBookmarksRecursiveUsingBlock([&](const std::shared_ptr<VLBookmark>& candidate, bool* stop) {
        // A match stops the walk at once, so no later candidate can set found back to false.
        found = *stop = candidate == bookmark;
    });
    return found;
}

void VLBookmark::enumerateChildBookmarksRecursiveUsingBlock(const Visitor& block) const
{
    bool stop = false;
    enumerateBookmarksRecursive(childBookmarks(), &stop, block);
}

bool VLBookmark::validateRepository(ErrorPtr* error) const
{
    // Folders and the root pass without a repository.
    if (!isBookmark() || repository())
        return true;
    setError(error,
             Error::make(QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::ValidationFailed),
                         {{QString::fromLatin1(StoreValidationKeyErrorKey), QStringLiteral("repository")}}));
    return false;
}

void VLBookmark::awakeFromInsert()
{
    // A random UUID in upper case without braces, 36 characters long.
    setValue(QStringLiteral("identifier"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

// Expects the complete list of children in the wanted order. One left out stays attached with its
// old position, which may then equal a new one.
void VLBookmark::setChildBookmarks(const QList<std::shared_ptr<VLBookmark>>& children)
{
    const auto self = std::static_pointer_cast<VLBookmark>(shared_from_this());
    for (qsizetype index = 0; index < children.size(); ++index) {
        const auto& child = children.at(index);
        // Children already under this parent skip the attaching and only get their new position.
        if (child->parent() != self)
            addToMany(ChildrenKey, child);
        child->setValue(PositionKey, index);
    }
}
