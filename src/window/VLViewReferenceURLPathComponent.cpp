/*
 * Classifies a pattern component by its first character alone, so ":revision" is dynamic with the
 * argument "revision", and an empty name is static.
 */
#include "VLViewReferenceURLPathComponent.h"

VLViewReferenceURLPathComponent::VLViewReferenceURLPathComponent(const QString& name)
    : m_name(name)
    , m_type(name.startsWith(QLatin1Char(':'))   ? Type::Dynamic
             : name.startsWith(QLatin1Char('*')) ? Type::Globbing
                                                 : Type::Static)
{
}

QString VLViewReferenceURLPathComponent::argumentName() const
{
    return isStaticPathComponent() ? QString() : m_name.mid(1);
}
