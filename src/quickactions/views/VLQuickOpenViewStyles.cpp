/*
 * Fills both row icons in one pass, so that rows only copy a stored icon.
 */
#include "VLQuickOpenViewStyles.h"

#include "VLImages.h"

void VLQuickOpenViewStyles::loadViewStyles()
{
    bookmarkImage = VLImages::themeIcon(QStringLiteral("bookmarks"), QStringLiteral("sidebar_bookmark"));
    localRepositoryImage = VLImages::themeIcon(QStringLiteral("folder"), QStringLiteral("folder"));
}
