/*
 * Writes small property lists into a temporary folder and checks what VLBookmarksV1Reader makes of
 * them. In the table test each case takes the same path: nothing is there before loadBookmarks(),
 * then the load result, the optional bookmarks and the description tree are compared. plist()
 * wraps a body in the XML frame on the way in, and describe() flattens the tree into one line on
 * the way out, so that a whole tree is compared as a string. The second test covers the URLs of
 * existing folders and the validity of single items.
 */
#include "VLBookmarkV1Item.h"
#include "VLBookmarksV1Reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The descriptions in short: "title(path)" for a repository, "title[...]" for a folder.
QString describe(const QList<VLBookmarkDescription>& descriptions)
{
    QStringList parts;
    // Siblings keep the order of the list, so a wrong sorting order shows up as a different
    // string.
    for (const auto& description : descriptions) {
        // Type 1 is the folder case. Its children go through the same function, so Work holding b
        // becomes "Work[b(/srv/b)]". A repository without a URL still shows its title, as in
        // "r()".
        if (description.type() == 1)
            parts << description.title() + QLatin1Char('[') + describe(description.children()) + QLatin1Char(']');
        else
            parts << description.title() + QLatin1Char('(') + description.repositoryURL().toLocalFile() +
                         QLatin1Char(')');
    }
    return parts.join(QLatin1Char(' '));
}

QString plist(const char* body)
{
    // arg() does not look again at the text it inserts, so a %1 inside the body survives this call
    // and can be filled by a second arg() on the result. The test of existing folders relies on
    // that.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">%1</plist>")
        .arg(QString::fromUtf8(body));
}

} // namespace

// The first generation's file read as the user left it: folders one level deep in sorting order,
// values of a wrong type taken as absent, nothing asserted whatever the file holds.
TEST(VLBookmarksV1Reader, readsTheFirstGenerationsTreeAndSkipsWhatHasTheWrongShape)
{
    QTemporaryDir folder;
    const QString home = QDir::homePath();
    struct Case {
        const char* title;
        const char* contents; // null: no file
        // Kept apart from the descriptions because a file can load and still give none, as the two
        // folders naming each other do.
        bool loads;
        QString descriptions;
    };
    // An entry named in some folder's childNodes leaves the top level: B shows only inside Work,
    // and P and Q, each named by the other, both vanish. An entry without a usable sortingOrder
    // comes before one with 1 or 5. In the case of wrong types, W loses its title and path and
    // becomes "()", G's dictionary of children counts as none and gives "g[]", and H drops the
    // number and the unknown key and lists K once although it is named twice. S is no dictionary
    // and is skipped.
    const Case cases[] = {
        {"a folder after a top-level repository, holding one",
         "<dict>"
         "<key>F</key><dict><key>type</key><string>GCBookmarkTypeFolder</string><key>title</key><string>Work</string>"
         "<key>UUID</key><string>F</string><key>sortingOrder</key><integer>1</integer>"
         "<key>childNodes</key><array><string>B</string></array><key>isExpanded</key><true/></dict>"
         "<key>A</key><dict><key>type</key><string>GCBookmarkTypeRepository</string><key>title</key><string>a</string>"
         "<key>UUID</key><string>A</string><key>sortingOrder</key><integer>0</integer>"
         "<key>representedObject</key><string>/srv/a</string></dict>"
         "<key>B</key><dict><key>title</key><string>b</string><key>UUID</key><string>B</string>"
         "<key>representedObject</key><string>/srv/x/../b/</string></dict>"
         "</dict>",
         true, QStringLiteral("a(/srv/a) Work[b(/srv/b)]")},
        {"a missing type is a repository; a tilde is the home folder; a relative path names none",
         "<dict><key>T</key><dict><key>title</key><string>t</string>"
         "<key>representedObject</key><string>~/code/t</string></dict>"
         "<key>R</key><dict><key>title</key><string>r</string><key>sortingOrder</key><integer>5</integer>"
         "<key>representedObject</key><string>code/r</string></dict></dict>",
         true, QStringLiteral("t(%1/code/t) r()").arg(home)},
        {"a folder in a folder has no URL, and what it holds is not read",
         "<dict><key>O</key><dict><key>type</key><string>GCBookmarkTypeFolder</string><key>title</key>"
         "<string>outer</string><key>childNodes</key><array><string>I</string></array></dict>"
         "<key>I</key><dict><key>type</key><string>GCBookmarkTypeFolder</string><key>title</key>"
         "<string>inner</string><key>childNodes</key><array><string>D</string></array></dict>"
         "<key>D</key><dict><key>title</key><string>deep</string><key>representedObject</key>"
         "<string>/srv/deep</string></dict></dict>",
         true, QStringLiteral("outer[inner()]")},
        {"values of wrong types: taken as absent",
         "<dict><key>W</key><dict><key>type</key><integer>1</integer><key>title</key><array/>"
         "<key>sortingOrder</key><string>first</string><key>representedObject</key><integer>7</integer></dict>"
         "<key>G</key><dict><key>type</key><string>GCBookmarkTypeFolder</string><key>title</key><string>g</string>"
         "<key>sortingOrder</key><integer>1</integer><key>isExpanded</key><string>yes</string>"
         "<key>childNodes</key><dict/></dict>"
         "<key>H</key><dict><key>type</key><string>GCBookmarkTypeFolder</string><key>title</key><string>h</string>"
         "<key>sortingOrder</key><integer>2</integer>"
         "<key>childNodes</key><array><integer>4</integer><string>nowhere</string><string>K</string>"
         "<string>K</string></array></dict>"
         "<key>K</key><dict><key>title</key><string>k</string><key>representedObject</key><string>/srv/k</string>"
         "<key>sortingOrder</key><real>-2.5</real></dict>"
         "<key>S</key><string>not an entry</string></dict>",
         true, QStringLiteral("() g[] h[k(/srv/k)]")},
        {"folders naming each other", "<dict><key>P</key><dict><key>type</key><string>GCBookmarkTypeFolder</string>"
         "<key>title</key><string>p</string><key>childNodes</key><array><string>Q</string></array></dict>"
         "<key>Q</key><dict><key>type</key><string>GCBookmarkTypeFolder</string><key>title</key><string>q</string>"
         "<key>childNodes</key><array><string>P</string></array></dict></dict>",
         true, QString()},
        {"an array at the top", "<array><dict/></array>", false, QString()},
        {"not a property list", "", false, QString()},
        {"no file", nullptr, false, QString()},
    };
    int index = 0;
    for (const Case& test : cases) {
        // A number in the name gives each case a file of its own. Without it the case with no file
        // would find the one written by the case before.
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Bookmarks-%1.plist").arg(index++));
        if (test.contents) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // This tests the first character, not the pointer: contents that end at once are
            // replaced by text that does not parse. The file is closed at the end of this block,
            // so the data is on disk before the reader loads it.
            file.write(*test.contents ? plist(test.contents).toUtf8() : QByteArray("{ not: a plist"));
        }
        VLBookmarksV1Reader reader{QUrl::fromLocalFile(path)};
        // Constructing the reader must not load anything; both accessors stay empty until
        // loadBookmarks() is called.
        EXPECT_FALSE(reader.allBookmarks()) << test.title;
        EXPECT_TRUE(reader.allBookmarkDescriptions().isEmpty()) << test.title;
        EXPECT_EQ(reader.loadBookmarks(), test.loads) << test.title;
        // The optional tells a failed load from a file that loaded without top-level entries,
        // which the descriptions alone cannot do.
        EXPECT_EQ(reader.allBookmarks().has_value(), test.loads) << test.title;
        EXPECT_EQ(describe(reader.allBookmarkDescriptions()), test.descriptions) << test.title;
    }
}

// Only folders that exist are listed; an item is valid with a title, and a folder with a URL.
TEST(VLBookmarksV1Reader, listsTheBookmarkedFoldersThatExistAndJudgesItems)
{
    QTemporaryDir folder;
    // Only "here" is created; "gone" is bookmarked below but has no folder on disk.
    QDir(folder.path()).mkpath(QStringLiteral("here"));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Bookmarks.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // plist() leaves both %1 in the body alone, and the arg() after it puts the temporary folder's
    // path into both at once.
    file.write(plist("<dict><key>H</key><dict><key>title</key><string>here</string><key>representedObject</key>"
                     "<string>%1/here</string></dict><key>G</key><dict><key>title</key><string>gone</string>"
                     "<key>representedObject</key><string>%1/gone</string></dict></dict>")
                   .arg(folder.path())
                   .toUtf8());
    // The file object lives on to the end of the test, so it is closed here to flush its buffer
    // before the reader opens the same path.
    file.close();
    VLBookmarksV1Reader reader{QUrl::fromLocalFile(path)};
    EXPECT_TRUE(reader.validateFileURL());
    EXPECT_FALSE(reader.allValidBookmarkURLs());
    // The next check dereferences the optional, so the test has to end here if the load fails.
    ASSERT_TRUE(reader.loadBookmarks());
    EXPECT_EQ(*reader.allValidBookmarkURLs(),
              QList<QUrl>{QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("here")))});
    // Only the file name is compared, not the folder it is in.
    EXPECT_EQ(VLBookmarksV1Reader::oldBookmarksURL().fileName(), QStringLiteral("Bookmarks.plist"));

    struct ItemCase {
        QVariantMap dictionary;
        bool valid;
    };
    // A folder passes with a title alone, while an entry that is no folder needs both a title and
    // a representedObject.
    const ItemCase items[] = {
        {{{"type", "GCBookmarkTypeFolder"}, {"title", "Work"}}, true},
        {{{"type", "GCBookmarkTypeFolder"}, {"title", ""}}, false},
        {{{"title", "app"}, {"representedObject", "/srv/app"}}, true},
        {{{"title", "app"}}, false},
        {{{"representedObject", "/srv/app"}}, false},
    };
    for (const ItemCase& item : items)
        EXPECT_EQ(VLBookmarkV1Item::bookmarkItemWithDictionary(item.dictionary)->validate(), item.valid)
            << item.dictionary.value(QStringLiteral("title")).toString().toStdString();
}
