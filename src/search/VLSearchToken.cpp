/*
 * Gives each new token its own UUID, so two searches for one text stay distinct.
 */
#include "VLSearchToken.h"

#include "KDStringAdditions.h"

VLSearchToken VLSearchToken::tokenWithFilter(const QString& filterName, const QString& searchText,
                                             const QVariant& representedObject)
{
    return {KDUUIDString(), filterName, searchText, representedObject};
}
