/*
 * Holds the texts, value type and optional check that describe one way to search. The values are
 * set once by the constructor, and the check runs only when a string is to be validated.
 */
#include "VLSearchScopeFilter.h"

VLSearchScopeFilter::VLSearchScopeFilter(QString name, QString displayName, QString pluralizedDisplayName,
                                         QString placeholder, VLSearchScopeFilterValueType valueType,
                                         ValidationBlock validationBlock)
    : m_name(std::move(name))
    , m_displayName(std::move(displayName))
    , m_pluralizedDisplayName(std::move(pluralizedDisplayName))
    , m_placeholder(std::move(placeholder))
    , m_valueType(valueType)
    , m_validationBlock(std::move(validationBlock))
{
}

bool VLSearchScopeFilter::validateSearchString(const QString& searchString) const
{
    // Without a check every string passes, the empty one included; testing for it first keeps an
    // absent block from being called.
    return !m_validationBlock || m_validationBlock(searchString);
}
