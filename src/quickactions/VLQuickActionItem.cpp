/*
 * Gives a row its own identifier or, where it has none, a UUID made on first request.
 */
#include "VLQuickActionItem.h"

#include "Assert.h"
#include "KDStringAdditions.h"

namespace {

const QString& sharedIdentifier()
{
    static const QString identifier = KDUUIDString();
    return identifier;
}

} // namespace

VLQuickActionItem::VLQuickActionItem() = default;

VLQuickActionItem::VLQuickActionItem(QString identifier)
    : m_identifier(std::move(identifier))
{
    // Null marks the shared identifier; an empty string passes.
    VL_PARAMETER_ASSERT(!m_identifier.isNull(), "identifier");
}

QString VLQuickActionItem::identifier() const
{
    return m_identifier.isNull() ? sharedIdentifier() : m_identifier;
}
