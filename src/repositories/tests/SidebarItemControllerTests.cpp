/*
 * Checks that the sidebar controller keeps one item object per bookmark while the store and the
 * filter change around it. The tests change the store through manager(), process the pending
 * events and call reload(); the controller then updates its items and reports the differences to
 * its delegate. ReportLog turns those reports into short strings, and describeItems() does the
 * same for the tree. The last test takes the list comparison by itself, without a store.
 */
#include "BookmarkStoreFixture.h"

#include "VLBookmarksSidebarItem.h"
#include "VLBookmarksSidebarItemController.h"
#include "VLBookmarksSidebarItemControllerDelegate.h"

#include <QCoreApplication>

namespace {

// Writes the reports down as "-index@parent", "+index@parent" and "~count".
class ReportLog : public VLBookmarksSidebarItemControllerDelegate {
public:
    void bookmarksSidebarItemControllerDidDeleteItems(VLBookmarksSidebarItemController&,
                                                      const QList<qsizetype>& indexes,
                                                      const std::shared_ptr<VLBookmarksSidebarItem>& parent) override
    {
        // One entry is written for each index, in the order reported. A null parent means the top
        // level and is written as "top".
        for (const qsizetype index : indexes)
            entries << QStringLiteral("-%1@%2").arg(index).arg(parent ? parent->title() : QStringLiteral("top"));
    }
    void bookmarksSidebarItemControllerDidInsertItems(VLBookmarksSidebarItemController&,
                                                      const QList<qsizetype>& indexes,
                                                      const std::shared_ptr<VLBookmarksSidebarItem>& parent) override
    {
        for (const qsizetype index : indexes)
            entries << QStringLiteral("+%1@%2").arg(index).arg(parent ? parent->title() : QStringLiteral("top"));
    }
    QStringList entries;
};

QString describeItems(const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items)
{
    QStringList parts;
    // A folder is written as its title, a slash, its children and a closing bracket. In
    // "Repositories/Work/one two) New)" the first bracket closes Work and the last one
    // Repositories, so New is a plain entry beside Work.
    for (const auto& item : items)
        parts << (item->isFolderItem() ? item->title() + QLatin1Char('/') + describeItems(item->childItems()) + QLatin1Char(')')
                                       : item->title());
    return parts.join(QLatin1Char(' '));
}

TEST_F(BookmarkStore, theSidebarItemsStayTheSameObjectsAndChangesArriveAsDeletionsAndInsertions)
{
    ErrorPtr error;
    ASSERT_TRUE(manager().createRootBookmarkIfNeeded(&error));
    ASSERT_TRUE(manager().importBookmarksFromBookmarkDescriptions(sampleTree(), std::nullopt, 0, &error));
    // Lets pending events of the import run before the controller reads the store.
    QCoreApplication::processEvents();
    VLBookmarksSidebarItemController controller(mainContext());
    ReportLog log;
    controller.setDelegate(&log);
    controller.reload();
    EXPECT_EQ(describeItems(controller.items()), QStringLiteral("Repositories/Work/one two) New)"));
    const auto oneItem = controller.itemForBookmark(one->bookmark());
    ASSERT_TRUE(oneItem);

    controller.reload();
    // The log has not been cleared since the delegate was set, so this covers the first reload as
    // well: filling an empty controller is not reported either.
    EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(QLatin1Char(' ')).toStdString();

    ASSERT_TRUE(manager().renameBookmark(one->bookmark()->objectID(), QStringLiteral("uno"), &error));
    QCoreApplication::processEvents();
    controller.reload();
    // A new title alone is no deletion or insertion; the existing item takes it over in place.
    EXPECT_TRUE(log.entries.isEmpty());
    EXPECT_EQ(controller.itemForBookmark(one->bookmark()), oneItem);
    EXPECT_EQ(oneItem->title(), QStringLiteral("uno"));

    const auto root = controller.items().first()->bookmark();
    // Repositories holds Work and New at 0 and 1, so position 2 puts the bookmark at the end.
    ASSERT_TRUE(manager().moveBookmarksWithIDs({one->bookmark()->objectID()}, root->objectID(), 2, &error));
    QCoreApplication::processEvents();
    controller.reload();
    // A move arrives as two reports, with the old index in the old parent first and then the new
    // index in the new parent.
    EXPECT_EQ(log.entries, QStringList({QStringLiteral("-0@Work"), QStringLiteral("+2@Repositories")}));
    EXPECT_EQ(describeItems(controller.items()), QStringLiteral("Repositories/Work/two) New uno)"));
    EXPECT_EQ(controller.itemForIdentifier(oneItem->identifier()), oneItem);

    log.entries.clear();
    controller.setFilter(QStringLiteral("tw"));
    controller.reload();
    // While a filter is set, matches stand directly below Repositories and the groups between are
    // left out.
    EXPECT_EQ(describeItems(controller.items()), QStringLiteral("Repositories/two)"));
    // Work is not in the filtered tree, yet it can still be looked up by its identifier. The last
    // check needs this item to show that the same object comes back.
    const auto workItem = controller.itemForBookmarkWithID(
        controller.itemForBookmark(two->bookmark())->bookmark()->parent()->identifier());
    controller.setFilter({});
    controller.reload();
    EXPECT_EQ(describeItems(controller.items()), QStringLiteral("Repositories/Work/two) New uno)"));
    EXPECT_EQ(controller.items().first()->childItems().first(), workItem);
}

// A filter works on the tree read at the last reload and keeps the items; a reload while filtered
// keeps the hidden groups current, so that clearing the filter shows the store's tree.
TEST_F(BookmarkStore, theFilterKeepsTheItemsAndAReloadWhileFilteredKeepsTheHiddenTreeCurrent)
{
    ErrorPtr error;
    ASSERT_TRUE(manager().createRootBookmarkIfNeeded(&error));
    ASSERT_TRUE(manager().importBookmarksFromBookmarkDescriptions(sampleTree(), std::nullopt, 0, &error));
    QCoreApplication::processEvents();
    VLBookmarksSidebarItemController controller(mainContext());
    ReportLog log;
    controller.setDelegate(&log);
    controller.reload();
    const auto oneItem = controller.itemForBookmark(one->bookmark());
    const auto twoItem = controller.itemForBookmark(two->bookmark());

    controller.setFilter(QStringLiteral("o"));
    // Work contains an "o" too but is not listed: only repositories are matched by title, not the
    // groups inside.
    EXPECT_EQ(describeItems(controller.items()), QStringLiteral("Repositories/one two)"));
    // The filter takes effect without a reload. Work and New go first, then the two matches come
    // in at the same indexes.
    EXPECT_EQ(log.entries, QStringList({QStringLiteral("-0@Repositories"), QStringLiteral("-1@Repositories"),
                                        QStringLiteral("+0@Repositories"), QStringLiteral("+1@Repositories")}));
    EXPECT_EQ(controller.items().first()->childItems(), QList({oneItem, twoItem}));
    log.entries.clear();
    controller.setFilter(QStringLiteral("o"));
    // Setting the same filter again must not report anything.
    EXPECT_TRUE(log.entries.isEmpty());

    const auto root = controller.items().first()->bookmark();
    ASSERT_TRUE(manager().moveBookmarksWithIDs({one->bookmark()->objectID()}, root->objectID(), 2, &error));
    ASSERT_TRUE(manager().renameBookmark(two->bookmark()->objectID(), QStringLiteral("deux"), &error));
    QCoreApplication::processEvents();
    controller.reload();
    // The renamed "deux" has no "o" and drops out, so the filter is applied again to the titles
    // just read.
    EXPECT_EQ(describeItems(controller.items()), QStringLiteral("Repositories/one)"));
    controller.setFilter({});
    EXPECT_EQ(describeItems(controller.items()), QStringLiteral("Repositories/Work/deux) New one)"));
    // Its item was hidden during the reload but must survive it as the same object.
    EXPECT_EQ(controller.itemForBookmark(two->bookmark()), twoItem);
}

TEST(VLBookmarksSidebarItemController, theComparisonTurnsTheOldListIntoTheNewOne)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"abc", "abc"}, {"abc", ""}, {"", "abc"}, {"abc", "acb"}, {"abcdef", "fabcde"},
        {"abcdef", "bcdefa"}, {"abcd", "dcba"}, {"abc", "xaybz"}, {"abcde", "eXcYa"},
    };
    for (const auto& c : cases) {
        QStringList before;
        QStringList after;
        for (const char letter : QByteArray(c.before))
            before << QString(QLatin1Char(letter));
        for (const char letter : QByteArray(c.after))
            after << QString(QLatin1Char(letter));
        // The deleted indexes refer to the old list, the inserted ones to the new list.
        const auto changes = VLBookmarksSidebarItemController::compareIdentifiers(before, after);
        QStringList applied = before;
        // Deleting from the back keeps the indexes still to come valid.
        for (auto it = changes.deleted.rbegin(); it != changes.deleted.rend(); ++it)
            applied.removeAt(*it);
        // Inserting in ascending order puts each item at its final place. For "abc" to "acb",
        // removing index 1 leaves "ac", and inserting "b" at 2 completes it.
        for (const qsizetype index : changes.inserted)
            applied.insert(index, after.at(index));
        EXPECT_EQ(applied, after) << c.before << " -> " << c.after;
        // Only what moved or changed is reported: a rotation by one moves one item.
        if (QByteArray(c.before) == "abcdef" && QByteArray(c.after) == "fabcde") {
            // Only "f" moves, from index 5 to 0. Both lists have six items, so one insertion also
            // means one deletion.
            EXPECT_EQ(changes.inserted.size(), 1);
        }
    }
}

} // namespace
