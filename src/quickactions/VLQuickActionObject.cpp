/*
 * Creates palette objects, each with a fresh UUID, so two objects made from equal arguments still
 * have different identifiers.
 */
#include "VLQuickActionObject.h"

#include "Assert.h"
#include "KDStringAdditions.h"

VLQuickActionObject::VLQuickActionObject(VLQuickActionObjectType type, QString name, QString displayName)
    : m_type(type)
    , m_identifier(KDUUIDString())
    , m_name(std::move(name))
    , m_displayName(std::move(displayName))
{
    // Tests the member, because the parameter of that name was moved from above and no longer
    // holds the text reliably.
    VL_PARAMETER_ASSERT(!m_name.isEmpty(), "name");
}

std::shared_ptr<VLQuickActionObject> VLQuickActionObject::objectWithType(VLQuickActionObjectType type,
                                                                         const QString& name,
                                                                         const QString& displayName)
{
    return std::make_shared<VLQuickActionObject>(type, name, displayName);
}
