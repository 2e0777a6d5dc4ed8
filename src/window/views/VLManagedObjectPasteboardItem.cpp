/*
 * Carries a managed object across the pasteboard as the string form of its object identifier.
 * Writing goes through encode(), which the base class calls to fill the archive; reading takes the
 * archive the base class has already checked and looks the identifier up in the main context. A
 * readable archive gives an item even when no record can be found for it.
 */
#include "VLManagedObjectPasteboardItem.h"

#include "Assert.h"
#include "ManagedObject.h"
#include "ManagedObjectContext.h"

namespace {

const QString URIKey = QStringLiteral("managedObjectIDURIRepresentation");

} // namespace

VLManagedObjectPasteboardItem::VLManagedObjectPasteboardItem(std::shared_ptr<ManagedObject> managedObject)
    : m_managedObject(std::move(managedObject))
{
}

void VLManagedObjectPasteboardItem::setManagedObject(std::shared_ptr<ManagedObject> managedObject)
{
    m_managedObject = std::move(managedObject);
}

void VLManagedObjectPasteboardItem::encode(QVariantMap& archive) const
{
    // Without a record the key is left out, and reading such an archive gives an item whose
    // managedObject() is null.
    if (m_managedObject)
        archive.insert(URIKey, m_managedObject->objectID().uriRepresentation().toString());
}

std::optional<VLManagedObjectPasteboardItem>
VLManagedObjectPasteboardItem::managedObjectPasteboardItemForPasteboard(const QMimeData& pasteboard,
                                                                       const QStringList& readableTypes)
{
    VL_ASSERT_MAIN_THREAD();
    const std::optional<QVariantMap> archive = archiveFromPasteboard(pasteboard, readableTypes);
    if (!archive)
        return std::nullopt;
    VLManagedObjectPasteboardItem item;
    const QVariant uri = archive->value(URIKey);
    const auto context = ManagedObjectContext::mainContext();
    // Only a real string is taken, since toString() would also convert a number or another type
    // into text. Without a main context the item stays empty.
    if (uri.metaType() == QMetaType::fromType<QString>() && context) {
        // The context refuses an identifier of another store and a record deleted since.
        const ObjectID objectID = ObjectID::fromURIRepresentation(QUrl(uri.toString(), QUrl::StrictMode));
        item.m_managedObject = context->existingObjectWithID(objectID, nullptr);
    }
    return item;
}
