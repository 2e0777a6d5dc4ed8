/*
 * Hands the path to a website controller made per call.
 */
#include "VLHelpController.h"

#include "VLProductWebsiteController.h"

void VLHelpController::showHelpWithPath(const QString& path) const
{
    VLProductWebsiteController().openHelpWebsiteWithPath(path);
}
