/*
 * Writes a repository record to mime data and reads it back through the pasteboard item classes,
 * then feeds the reader data of other kinds. The payload is a JSON object in a one-element list,
 * with a version and the record's identifier as a URI. Two outcomes are kept apart: no item, when
 * the type or form is not accepted, and an item whose managedObject() is null, when the form is
 * accepted but leads to no record.
 */
#include "ModelFixture.h"
#include "VLGitRepository.h"
#include "VLManagedObjectPasteboardItem.h"

#include <QMimeData>
#include <gtest/gtest.h>

namespace {

const QStringList StashTypes{QString::fromLatin1(VLGitStashPasteboardType)};

// A carrier as the dragging areas make them: one type of its own.
class StashPasteboardItem : public VLManagedObjectPasteboardItem {
public:
    using VLManagedObjectPasteboardItem::VLManagedObjectPasteboardItem;
    QStringList writableTypes() const override { return StashTypes; }
};

class PasteboardItems : public ModelFixture {};

} // namespace

TEST_F(PasteboardItems, aRecordTravelsByItsIdentifierAndComesBackAsTheSameObject)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto record = makeRecord(QStringLiteral("shop"));
    QMimeData pasteboard;
    StashPasteboardItem(record).writeToPasteboard(pasteboard);
    EXPECT_TRUE(VLPasteboardItem::partOfPasteboard(pasteboard, StashTypes));
    EXPECT_FALSE(VLPasteboardItem::partOfPasteboard(pasteboard, {QString::fromLatin1(VLSidebarPasteboardType)}));

    const auto item = VLManagedObjectPasteboardItem::managedObjectPasteboardItemForPasteboard(pasteboard, StashTypes);
    ASSERT_TRUE(item);
    // Compares pointers, so the context must hand back the very object it already holds and not a
    // second one for the same record.
    EXPECT_EQ(item->managedObject(), record);

    mainContext().deleteObject(record);
    ASSERT_TRUE(mainContext().save(nullptr));
    // The mime data still holds the deleted record's URI, so it is accepted by its form and gives
    // an item without an object.
    const auto deleted =
        VLManagedObjectPasteboardItem::managedObjectPasteboardItemForPasteboard(pasteboard, StashTypes);
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->managedObject());
}

TEST_F(PasteboardItems, dataOfAnotherFormOrStoreGivesNoRecord)
{
    folders.makeRepository(QStringLiteral("shop"));
    const auto record = makeRecord(QStringLiteral("shop"));
    const QByteArray uri = record->objectID().uriRepresentation().toString().toUtf8();
    QByteArray otherStore = uri;
    otherStore.replace(record->objectID().storeIdentifier().toUtf8(), "00000000-0000-0000-0000-000000000000");
    // The padded row has version 1 and no identifier, just like the row after it that does give an
    // item, so its length is what turns it down.
    const struct {
        const char* name;
        QByteArray data;
        bool givesItem;
    } cases[] = {
        {"not JSON", "\x80\x81 binary", false},
        {"a list", "[[1, 2]]", false},
        {"no version", "{\"managedObjectIDURIRepresentation\": \"" + uri + "\"}", false},
        {"a later version", "{\"version\": 2, \"managedObjectIDURIRepresentation\": \"" + uri + "\"}", false},
        {"too large", "{\"version\": 1, \"pad\": \"" + QByteArray(70000, 'x') + "\"}", false},
        {"no identifier", "{\"version\": 1}", true},
        {"a number for the identifier", "{\"version\": 1, \"managedObjectIDURIRepresentation\": 7}", true},
        {"another store's record",
         "{\"version\": 1, \"managedObjectIDURIRepresentation\": \"" + otherStore + "\"}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData pasteboard;
        // Our archives travel wrapped in a one-element list.
        const QByteArray data = c.data.startsWith('[') || c.data.startsWith('\x80') ? c.data : "[" + c.data + "]";
        // Data that begins with a bracket or the byte 0x80 goes in as it stands; the rest is
        // wrapped, so that the row without an identifier becomes [{"version": 1}].
        pasteboard.setData(QString::fromLatin1(VLGitStashPasteboardType), data);
        const auto item =
            VLManagedObjectPasteboardItem::managedObjectPasteboardItemForPasteboard(pasteboard, StashTypes);
        EXPECT_EQ(bool(item), c.givesItem);
        if (item) {
            EXPECT_FALSE(item->managedObject());
        }
    }
    QMimeData foreign;
    foreign.setText(QStringLiteral("text of another program"));
    EXPECT_FALSE(VLPasteboardItem::partOfPasteboard(foreign, StashTypes));
    EXPECT_FALSE(VLManagedObjectPasteboardItem::managedObjectPasteboardItemForPasteboard(foreign, StashTypes));
}
