/*
 * Supplies the public-key search scope and its filter to the base class. Free functions build
 * both, so they can be used before any part of the object exists.
 */
#include "VLServicePublicKeysSearchScopeConfiguration.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLServicePublicKeysSearchScopeConfiguration", source);
}

VLSearchScopeFilter publicKeyFilter()
{
    // The identifier bypasses text(), so it is the same in every language.
    return {QString::fromLatin1(VLServicePublicKeysSearchFilterAll), text("Public Key"), text("Public Keys"),
            text("Search for Public Keys")};
}

VLSearchScope publicKeysScope()
{
    VLSearchScope scope;
    scope.setName(text("Service Public Keys"));
    scope.setFilters({publicKeyFilter()});
    return scope;
}

} // namespace

VLServicePublicKeysSearchScopeConfiguration::VLServicePublicKeysSearchScopeConfiguration(
    VLSearchControllerDelegate* owner)
    : VLSearchScopeConfiguration(publicKeysScope(), publicKeyFilter(), owner)
{
}
