/*
 * Builds small bookmark trees in the main context, changes them and checks names, order, levels
 * and validity. Trees are made of folders with one-letter names, so the order of children can be
 * compared as a string such as "ABCD". Where storage matters, the main context is saved first and
 * a background context then looks the record up by identifier or object ID. The later tests check
 * the tree helpers, the link between a bookmark and its repository, and the rules for
 * descriptions, without saving bookmarks.
 */
#include "ModelFixture.h"

#include "KDCoreDataStore.h"
#include "VLBookmark.h"
#include "VLBookmarkDescription.h"
#include "VLBookmarkHelpers.h"
#include "VLGitRepository.h"

#include <QRegularExpression>

namespace {

using Bookmarks = QList<std::shared_ptr<VLBookmark>>;

class BookmarkRecord : public ModelFixture {
protected:
    // Folders named A, B, C... under a saved root.
    Bookmarks makeChildren(const std::shared_ptr<VLBookmark>& parent, const QString& names)
    {
        // One folder is made per character, and the returned list keeps the order of the
        // characters, so the caller can reach a folder by its index in the string. Nothing is
        // saved here; the test decides when.
        Bookmarks children;
        for (const auto& name : names) {
            children.append(VLBookmark::bookmarkFolderWithTitle(QString(name), mainContext()));
            parent->addChildrenObject(children.last());
        }
        return children;
    }

    static QString namesOf(const Bookmarks& bookmarks)
    {
        // Joining without a separator is unambiguous only because the names are single letters:
        // "AB" and "C" would read the same as "A" and "BC".
        QString names;
        for (const auto& bookmark : bookmarks)
            names += bookmark->name();
        return names;
    }

    void save()
    {
        // A failed assertion leaves this helper but not the test that called it. The message after
        // the assertion is evaluated only on failure, so the null error of a successful save is
        // not dereferenced.
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    }
};

TEST_F(BookmarkRecord, aNewBookmarkGetsAnUpperCaseUUIDThatSurvivesTheStore)
{
    const auto bookmark = VLBookmark::bookmarkWithManagedObjectContext(mainContext());
    // The pattern wants groups of 8, 4, 4, 4 and 12 digits; a lower-case a to f does not match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(bookmark->identifier())
                    .hasMatch());
    save();
    const auto background = backgroundContext();
    // The call returns after the block has run, so capturing the locals by reference is sound. The
    // records are compared by object ID, since they come from two contexts.
    background->performAndWait([&] {
        ErrorPtr error;
        const auto fetched =
            VLBookmark::fetchBookmarkWithIdentifier(bookmark->identifier(), *background, &error);
        ASSERT_TRUE(fetched);
        EXPECT_EQ(fetched->objectID(), bookmark->objectID());
    });
}

TEST_F(BookmarkRecord, theRootIsFetchedOrMadeWithoutAnErrorWhenMissing)
{
    // The error starts out set, so the test shows that a lookup which finds nothing also clears
    // it. A caller can therefore tell a missing root, null without an error, from a failed fetch.
    ErrorPtr error = Error::make(QStringLiteral("stale"), 1);
    EXPECT_FALSE(VLBookmark::fetchRootBookmarkWithManagedObjectContext(mainContext(), &error));
    EXPECT_FALSE(error);
    const auto root = VLBookmark::fetchOrCreateRootBookmarkWithManagedObjectContext(mainContext(), &error);
    ASSERT_TRUE(root);
    // Still marked as inserted: the root has been made in the context but not yet written, which
    // is why the save below comes before the second fetch.
    EXPECT_TRUE(root->isInserted());
    EXPECT_TRUE(root->isRootBookmark());
    EXPECT_EQ(root->name(), QStringLiteral("__ROOT__"));
    EXPECT_EQ(root->level(), 0);
    EXPECT_EQ(root->sortingOrder(), 0);
    save();
    EXPECT_EQ(VLBookmark::fetchRootBookmarkWithManagedObjectContext(mainContext(), &error), root);
}

// Each case starts from the children A, B, C, D of the root.
struct MutatorCase {
    const char* name;
    // Gets the root and its four children; the context is there for cases that make a further
    // folder.
    std::function<void(VLBookmark& root, const Bookmarks& children, ManagedObjectContext& context)> change;
    const char* expected;
};

TEST_F(BookmarkRecord, mutatorsKeepTheOrderOfChildrenAcrossASave)
{
    // A target index counts positions after the moved children are taken out. Moving A to 2 leaves
    // BCD and puts A behind C, giving BCAD; counted before the removal it would be BACD.
    const std::vector<MutatorCase> cases{
        {"move first to 2", [](VLBookmark& p, const Bookmarks&, auto&) { p.moveChildrenAtIndexes({0}, 2); },
         "BCAD"},
        {"move first two to 2",
         [](VLBookmark& p, const Bookmarks&, auto&) {
             // A and B leave together, CD remains, and index 2 is its end: CDAB.
             p.moveChildrenAtIndexes({0, 1}, 2);
         },
         "CDAB"},
        {"move last to 0", [](VLBookmark& p, const Bookmarks&, auto&) { p.moveChildrenAtIndexes({3}, 0); },
         "DABC"},
        {"insert at 1",
         [](VLBookmark& p, const Bookmarks&, ManagedObjectContext& c) {
             p.insertObjectInChildrenAtIndex(VLBookmark::bookmarkFolderWithTitle(QStringLiteral("X"), c), 1);
         },
         "AXBCD"},
        {"insert beyond the end appends",
         [](VLBookmark& p, const Bookmarks&, ManagedObjectContext& c) {
             // With four children, 99 lies past the end, so X lands at 4.
             p.insertObjectInChildrenAtIndex(VLBookmark::bookmarkFolderWithTitle(QStringLiteral("X"), c), 99);
         },
         "ABCDX"},
        {"remove at 2", [](VLBookmark& p, const Bookmarks&, auto&) { p.removeObjectFromChildrenAtIndex(2); },
         "ABD"},
        {"remove object", [](VLBookmark& p, const Bookmarks& c, auto&) { p.removeChildrenObject(c[0]); },
         "BCD"},
        {"remove a stranger changes nothing",
         [](VLBookmark& p, const Bookmarks&, ManagedObjectContext& c) {
             p.removeChildrenObject(VLBookmark::bookmarkFolderWithTitle(QStringLiteral("X"), c));
         },
         "ABCD"},
        {"a child of B taken into the root",
         [](VLBookmark& p, const Bookmarks& c, ManagedObjectContext& context) {
             // X first hangs under B. Inserting it into the root must also take it out of B, or it
             // would have two parents.
             const auto x = VLBookmark::bookmarkFolderWithTitle(QStringLiteral("X"), context);
             c[1]->addChildrenObject(x);
             p.insertObjectInChildrenAtIndex(x, 0);
             EXPECT_FALSE(c[1]->hasChildren());
         },
         "XABCD"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Drops what an earlier case left unsaved, then deletes the stored bookmarks, so that a
        // failed case cannot leak children into the next one.
        mainContext().rollback();
        ErrorPtr error;
        const auto existing = VLBookmark::fetchAllBookmarksWithManagedObjectContext(mainContext(), &error);
        ASSERT_TRUE(existing);
        for (const auto& bookmark : *existing)
            mainContext().deleteObject(bookmark);
        save();
        const auto root = VLBookmark::rootBookmarkWithManagedObjectContext(mainContext());
        // The children are attached while the arguments are evaluated, so the change already sees
        // ABCD under the root.
        testCase.change(*root, makeChildren(root, QStringLiteral("ABCD")), mainContext());
        save();
        EXPECT_EQ(namesOf(root->childBookmarks()), QString::fromLatin1(testCase.expected));
        const auto background = backgroundContext();
        background->performAndWait([&] {
            // Clears pending state of this context before reading, as the stored order is what
            // counts here.
            background->rollback();
            const auto stored = VLBookmark::bookmarkWithID(root->objectID(), *background, &error);
            ASSERT_TRUE(stored);
            EXPECT_EQ(namesOf(stored->childBookmarks()), QString::fromLatin1(testCase.expected));
        });
        const auto moved = root->childBookmarks();
        // After a change the sorting orders run from 0 without gaps or repeats. For XABCD, X has 0
        // and D has 4, and X, which was at level 2 under B, is now at level 1.
        for (qsizetype index = 0; index < moved.size(); ++index) {
            EXPECT_EQ(moved[index]->sortingOrder(), index);
            EXPECT_EQ(moved[index]->level(), 1);
        }
    }
}

TEST_F(BookmarkRecord, sortingByNameIsLocaleAwareAndLeavesGrandchildren)
{
    const auto root = VLBookmark::rootBookmarkWithManagedObjectContext(mainContext());
    const auto children = makeChildren(root, QStringLiteral("cAb"));
    makeChildren(children[0], QStringLiteral("zy"));
    // Sorts one level in place: c, A, b becomes A, b, c, while z and y under c stay as they were.
    root->sortChildBookmarksByName();
    EXPECT_EQ(namesOf(root->childBookmarks()), QStringLiteral("Abc"));
    EXPECT_EQ(namesOf(children[0]->childBookmarks()), QStringLiteral("zy"));
}

TEST_F(BookmarkRecord, treeWalksAndCollectionHelpers)
{
    // The tree is P with a and b, g under b, and Q with c.
    const auto root = VLBookmark::rootBookmarkWithManagedObjectContext(mainContext());
    const auto top = makeChildren(root, QStringLiteral("PQ"));
    const auto p = makeChildren(top[0], QStringLiteral("ab"));
    const auto q = makeChildren(top[1], QStringLiteral("c"));
    const auto grandchild = makeChildren(p[1], QStringLiteral("g"));

    // The receiver is the upper bookmark and the argument the lower one: the call on the root is
    // true for g. A bookmark does not count as below itself.
    EXPECT_TRUE(root->isDescendantOfBookmark(grandchild[0]));
    EXPECT_FALSE(root->isDescendantOfBookmark(root));
    EXPECT_FALSE(p[0]->isDescendantOfBookmark(top[0]));
    EXPECT_EQ(grandchild[0]->level(), 3);

    // The children of a bookmark are listed together before the walk goes down into the first of
    // them: P and Q, then a and b, then g, then c. A walk level by level would put c before g.
    EXPECT_EQ(namesOf(VLBookmarkHelpers::allChildBookmarksRecursiveForBookmark(root)),
              QStringLiteral("PQabgc"));
    // b and g are dropped because P, which holds them, is in the list. c stays, since its parent Q
    // is not.
    EXPECT_EQ(namesOf(VLBookmarkHelpers::normalizeBookmarkCollection({p[1], top[0], q[0], grandchild[0]})),
              QStringLiteral("Pc"));
    // P brings in a, b and g; b is given as well but counted once, so the size is 4.
    EXPECT_EQ(VLBookmarkHelpers::expandBookmarkCollection({top[0], p[1]}).size(), 4);
    // The lower level wins: Q is at 1 and a at 2. On equal levels the sorting order decides, not
    // the place in the argument, so a comes before b.
    EXPECT_EQ(VLBookmarkHelpers::firstTopLevelBookmarkFromBookmarks({p[0], top[1]}), top[1]);
    EXPECT_EQ(VLBookmarkHelpers::firstTopLevelBookmarkFromBookmarks({p[1], p[0]}), p[0]);
    EXPECT_FALSE(VLBookmarkHelpers::firstTopLevelBookmarkFromBookmarks({}));

    QString visited;
    bool stop = false;
    // This walk goes down before it goes sideways: P, a, b, g. Setting the flag at g ends the
    // whole walk, so Q and c are not visited.
    VLBookmark::enumerateBookmarksRecursive(top, &stop,
                                            [&](const std::shared_ptr<VLBookmark>& bookmark, bool* s) {
                                                visited += bookmark->name();
                                                *s = bookmark->name() == QStringLiteral("g");
                                            });
    EXPECT_EQ(visited, QStringLiteral("Pabg"));
}

TEST_F(BookmarkRecord, repositoryBookmarksNeedTheirRepositoryAndAreNamedAfterIt)
{
    const auto repository = makeRepositoryRecord(RepositoryState::NoCommits, QStringLiteral("tools"));
    // With an empty title the name comes from the repository.
    const auto bookmark = VLBookmark::bookmarkWithTitle({}, repository, mainContext());
    EXPECT_EQ(bookmark->name(), repository->name());
    EXPECT_TRUE(bookmark->validateRepository(nullptr));
    EXPECT_EQ(VLBookmarkHelpers::validFileURLsFromBookmarks({bookmark}), QList<QUrl>{repository->fileURL()});

    // Without its repository the bookmark fails validation, and the error's user info names the
    // property at fault. A folder passes without one, and a null error pointer is accepted.
    bookmark->setRepository(nullptr);
    ErrorPtr error;
    EXPECT_FALSE(bookmark->validateRepository(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 1550);
    EXPECT_EQ(error->userInfo().value(QString::fromLatin1(StoreValidationKeyErrorKey)),
              QStringLiteral("repository"));
    EXPECT_TRUE(VLBookmark::bookmarkFolderWithTitle({}, mainContext())->validateRepository(nullptr));
}

TEST_F(BookmarkRecord, descriptionsValidateTheirTypeURLAndTitle)
{
    // A repository URL has to be a local file URL with an absolute path: another scheme, a host in
    // the URL and the relative "file:a" are refused. An empty folder title is valid, but a
    // description made from a bare type is not in the cases here.
    const struct {
        VLBookmarkDescription description;
        bool isValid;
    } cases[] = {
        {VLBookmarkDescription::rootBookmarkDescription(), true},
        {VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(QStringLiteral("")), true},
        {VLBookmarkDescription::bookmarkDescriptionWithType(1), false},
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
             QUrl::fromLocalFile(QStringLiteral("/srv/a"))),
         true},
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(QUrl(QStringLiteral("https://host/a"))),
         false},
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(QUrl(QStringLiteral("file://host/a"))),
         false},
        {VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(QUrl(QStringLiteral("file:a"))), false},
        {VLBookmarkDescription::bookmarkDescriptionWithType(2), false},
        {VLBookmarkDescription(), false},
        {VLBookmarkDescription::bookmarkDescriptionWithType(4), false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.description.type());
        EXPECT_EQ(testCase.description.validate(), testCase.isValid);
    }
}

} // namespace
