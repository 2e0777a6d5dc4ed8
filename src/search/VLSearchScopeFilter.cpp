#include "VLSearchScopeFilter.h"

VLSearchScopeFilter::VLSearchScopeFilter(QString name, QString displayName, QString pluralizedDisplayName,
                                         QString placeholder)
    : m_name(std::move(name))
    , m_displayName(std::move(displayName))
    , m_pluralizedDisplayName(std::move(pluralizedDisplayName))
    , m_placeholder(std::move(placeholder))
{
}
