#include "VLQuickActionObjectItem.h"

#include "VLQuickActionObject.h"
#include "VLQuickActionObjectActionDescription.h"

std::shared_ptr<VLQuickActionObjectItem>
VLQuickActionObjectItem::itemWithIdentifier(const QString& identifier)
{
    return std::make_shared<VLQuickActionObjectItem>(identifier);
}

QString VLQuickActionObjectItem::identifier() const
{
    // Parts are joined by a unit separator and a missing part is a record separator, characters no
    // name or title holds, so that "ab"+"c" and "a"+"bc" never give one identifier.
    const QChar separator(0x1f);
    const QString missing(QChar(0x1e));
    return (m_object ? m_object->name() : missing) + separator +
           (m_actionDescription ? m_actionDescription->name() : missing) + separator + m_title + separator +
           m_subTitle.value_or(missing);
}
