#pragma once

#include "VLPasteboardItem.h"

#include <memory>

class ManagedObject;

// A record on the pasteboard by its object identifier, never a copy: read back, it is the main
// context's object for that identifier. Data of another store, or of a record deleted since, reads
// as an item without a record. Main thread only.
class VLManagedObjectPasteboardItem : public VLPasteboardItem {
public:
    explicit VLManagedObjectPasteboardItem(std::shared_ptr<ManagedObject> managedObject = nullptr);

    const std::shared_ptr<ManagedObject>& managedObject() const { return m_managedObject; }
    void setManagedObject(std::shared_ptr<ManagedObject> managedObject);

    // None when the pasteboard carries no archive of the types.
    static std::optional<VLManagedObjectPasteboardItem>
    managedObjectPasteboardItemForPasteboard(const QMimeData& pasteboard, const QStringList& readableTypes);

protected:
    void encode(QVariantMap& archive) const override;

private:
    std::shared_ptr<ManagedObject> m_managedObject;
};
