/*
 * Holds the row building that loaders share, so that object, title and sub-content flag are set
 * the same way on each row.
 */
#include "VLQuickActionObjectItemLoader.h"

#include "VLGitRepository.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectItemLoaderDelegate.h"

VLQuickActionObjectItemLoader::VLQuickActionObjectItemLoader(VLQuickActionObjectType objectType)
    : m_objectType(objectType)
{
}

VLQuickActionObjectItemLoader::~VLQuickActionObjectItemLoader() = default;

VLQuickActionObjectItemPtr
VLQuickActionObjectItemLoader::makeObjectItem(const std::shared_ptr<VLQuickActionObject>& object,
                                              const QString& title) const
{
    auto item = std::make_shared<VLQuickActionObjectItem>(object ? object->name() + title : title);
    item->setObject(object);
    item->setTitle(title);
    // Without a delegate or an object the flag stays false, so the delegate has to be set before
    // the rows are made.
    if (m_delegate && object)
        item->setHasSubContent(m_delegate->quickActionObjectHasSubcontent(object));
    return item;
}
