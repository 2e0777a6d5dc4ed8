/*
 * Builds the popup rows through named factories that all end in itemWithType(). What differs
 * between them is the identifier, which alone decides equality: a digest of the title for group
 * and info rows, a fresh UUID for the others.
 */
#include "VLAutocompleteItem.h"

#include <QCryptographicHash>
#include <QUuid>

namespace {

// The same title always gives the same 32 hex digits. The row type is not part of it, so a group
// and an info row with one title compare equal.
QString digestOf(const QString& title)
{
    return QString::fromLatin1(QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

VLAutocompleteItem::VLAutocompleteItem(QString identifier)
    : m_identifier(std::move(identifier))
{
}

VLAutocompleteItem::~VLAutocompleteItem() = default;

// The source filter name and represented object stay empty; whoever creates the row sets them
// before sharing it as a const pointer.
std::shared_ptr<VLAutocompleteItem> VLAutocompleteItem::itemWithType(VLAutocompleteItemType type,
                                                                     QString identifier, const QString& title,
                                                                     const QString& suggestion)
{
    auto item = std::make_shared<VLAutocompleteItem>(std::move(identifier));
    item->m_type = type;
    item->m_title = title;
    item->m_suggestion = suggestion;
    return item;
}

std::shared_ptr<VLAutocompleteItem> VLAutocompleteItem::groupItemWithTitle(const QString& title)
{
    return itemWithType(VLAutocompleteItemType::Group, digestOf(title), title, {});
}

std::shared_ptr<VLAutocompleteItem> VLAutocompleteItem::infoItemWithTitle(const QString& title)
{
    return itemWithType(VLAutocompleteItemType::Info, digestOf(title), title, {});
}

std::shared_ptr<VLAutocompleteItem> VLAutocompleteItem::separatorItem()
{
    return itemWithType(VLAutocompleteItemType::Separator, newIdentifier(), {}, {});
}

std::shared_ptr<VLAutocompleteItem> VLAutocompleteItem::loadingItem()
{
    return itemWithType(VLAutocompleteItemType::Loading, newIdentifier(), {}, {});
}

std::shared_ptr<VLAutocompleteItem> VLAutocompleteItem::suggestionItemWithTitle(const QString& title,
                                                                                const QString& suggestion)
{
    return itemWithType(VLAutocompleteItemType::Suggestion, newIdentifier(), title, suggestion);
}

// The text serves as both title and suggestion, so the row shows exactly what accepting it
// inserts.
std::shared_ptr<VLAutocompleteItem>
VLAutocompleteItem::suggestionItemWithSuggestion(const QString& suggestion)
{
    return itemWithType(VLAutocompleteItemType::Suggestion, newIdentifier(), suggestion, suggestion);
}
