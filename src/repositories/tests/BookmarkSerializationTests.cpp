/*
 * Checks the bookmark file format in both directions. One test writes a tree from the store, looks
 * at the raw property list and reads it back as a description; the others feed handwritten
 * property lists to the reader. They separate two kinds of bad input: a wrong entry is left out
 * and the rest is still read, while data without a usable top level gives an error and no tree.
 */
#include "ModelFixture.h"

#include "PropertyList.h"
#include "VLBookmark.h"
#include "VLBookmarkSerialization.h"
#include "VLGitRepository.h"

namespace {

class BookmarkSerialization : public ModelFixture {};

// Puts the entries into a top dictionary that has nothing but children, which the reader takes as
// a root without type or name. The text is inserted as it is, so it has to be valid XML.
QByteArray plist(const QString& children)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                          "<key>children</key><array>%1</array></dict></plist>")
        .arg(children)
        .toUtf8();
}

TEST_F(BookmarkSerialization, aTreeWrittenAndReadBackKeepsTypesTitlesURLsIdentifiersAndNesting)
{
    auto& context = mainContext();
    const auto tools = makeRepositoryRecord(RepositoryState::NoCommits, QStringLiteral("tools"));
    const auto web = makeRepositoryRecord(RepositoryState::NoCommits, QStringLiteral("web site"));
    const auto root = VLBookmark::rootBookmarkWithManagedObjectContext(context);
    const auto folder = VLBookmark::bookmarkFolderWithTitle(QStringLiteral("Work"), context);
    root->addChildrenObject(folder);
    folder->addChildrenObject(VLBookmark::bookmarkWithTitle(QStringLiteral("Tools"), tools, context));
    // No title is given here, so the written entry is expected to carry the bookmark's own name,
    // as web->name() in the comparison below shows.
    root->addChildrenObject(VLBookmark::bookmarkWithTitle({}, web, context));

    ErrorPtr error;
    const auto data = VLBookmarkSerialization::dataWithRootBookmark(root, &error);
    ASSERT_FALSE(data.isEmpty());
    // The raw keys are checked before the reader is used, since a mistake made alike in writing
    // and reading would not show in a round trip.
    const auto written = PropertyList::deserialize(data, &error)->toMap();
    EXPECT_EQ(written.value(QStringLiteral("name")), QStringLiteral("Repositories"));
    EXPECT_EQ(written.value(QStringLiteral("expanded")), true);
    const auto folderEntry = written.value(QStringLiteral("children")).toList().value(0).toMap();
    EXPECT_EQ(folderEntry.value(QStringLiteral("expanded")), false);
    const auto toolsEntry = folderEntry.value(QStringLiteral("children")).toList().value(0).toMap();
    EXPECT_EQ(toolsEntry.value(QStringLiteral("lastOpenedDate")).typeId(), QMetaType::Double);
    EXPECT_EQ(toolsEntry.value(QStringLiteral("lastOpenedDate")).toDouble(), 0.0);
    EXPECT_EQ(toolsEntry.value(QStringLiteral("repositoryIdentifier")), tools->uuid());

    const auto description = VLBookmarkSerialization::rootBookmarkDescriptionWithData(data, &error);
    ASSERT_TRUE(description);
    auto expectedFolder = VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(QStringLiteral("Work"));
    expectedFolder.setChildren({VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
        tools->fileURL(), tools->uuid(), QStringLiteral("Tools"))});
    auto expected = VLBookmarkDescription::rootBookmarkDescription();
    expected.setChildren({expectedFolder, VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
                                              web->fileURL(), web->uuid(), web->name())});
    EXPECT_EQ(*description, expected);

    // A root without children still writes its children key, with an empty array; a missing key
    // would give an invalid value, which differs from an empty list.
    const auto empty = VLBookmarkSerialization::dataWithRootBookmark(
        VLBookmark::rootBookmarkWithManagedObjectContext(context), &error);
    EXPECT_EQ(PropertyList::deserialize(empty, &error)->toMap().value(QStringLiteral("children")),
              QVariantList());
}

TEST_F(BookmarkSerialization, entriesOfTheWrongShapeAreDroppedWithWhatTheyHold)
{
    const QString repository = QStringLiteral("<dict><key>type</key><integer>2</integer>"
                                              "<key>fileURL</key><string>file:///srv/a</string></dict>");
    // The count is the number of direct children left under the root. In these entries type 1 is a
    // folder, 2 a repository and 3 a root. A folder without a name takes its valid repository with
    // it, so 0 remain and nothing moves up. A nested root is dissolved instead: its two members,
    // /srv/a and /srv/b, take its place and give 2.
    const struct {
        const char* name;
        QString children;
        qsizetype count;
    } cases[] = {
        {"repository", repository, 1},
        {"no fileURL", QStringLiteral("<dict><key>type</key><integer>2</integer></dict>"), 0},
        {"network URL",
         QStringLiteral("<dict><key>type</key><integer>2</integer><key>fileURL</key><string>https://h/a</"
                        "string></dict>"),
         0},
        {"relative file URL",
         QStringLiteral(
             "<dict><key>type</key><integer>2</integer><key>fileURL</key><string>file:a</string></dict>"),
         0},
        {"fileURL of the wrong type",
         QStringLiteral(
             "<dict><key>type</key><integer>2</integer><key>fileURL</key><integer>1</integer></dict>"),
         0},
        {"type as text",
         QStringLiteral(
             "<dict><key>type</key><string>2</string><key>fileURL</key><string>file:///a</string></dict>"),
         0},
        {"folder without name",
         QStringLiteral(
             "<dict><key>type</key><integer>1</integer><key>children</key><array>%1</array></dict>")
             .arg(repository),
         0},
        {"type 4", QStringLiteral("<dict><key>type</key><integer>4</integer></dict>"), 0},
        {"second root without members", QStringLiteral("<dict><key>type</key><integer>3</integer></dict>"),
         0},
        {"second root gives its members in its place",
         QStringLiteral(
             "<dict><key>type</key><integer>3</integer><key>children</key><array>%1%2</array></dict>")
             .arg(repository,
                  QString(repository).replace(QStringLiteral("/srv/a"), QStringLiteral("/srv/b"))),
         2},
        {"not a dictionary", QStringLiteral("<string>x</string>"), 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ErrorPtr error;
        const auto root =
            VLBookmarkSerialization::rootBookmarkDescriptionWithData(plist(testCase.children), &error);
        // A bad entry does not make the whole read fail: a root comes back in every row, if need
        // be without children.
        ASSERT_TRUE(root);
        EXPECT_EQ(root->children().size(), testCase.count);
    }
}

TEST_F(BookmarkSerialization, dataThatIsNoTreeIsAnError)
{
    // The second case parses well but has an array at the top where a dictionary is needed, so it
    // is refused for its shape. The last one has no bytes at all.
    const QByteArray cases[] = {
        QByteArrayLiteral("not a property list"),
        QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"),
        QByteArray(),
    };
    for (const auto& data : cases) {
        SCOPED_TRACE(data.toStdString());
        ErrorPtr error;
        EXPECT_FALSE(VLBookmarkSerialization::rootBookmarkDescriptionWithData(data, &error));
        EXPECT_TRUE(error);
    }
}

} // namespace
